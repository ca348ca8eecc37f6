// The command line: global options are taken before or after the subcommand, and listed in help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/temp_folder.h"

// Runs the program's commands and judges them by exit code and printed text. The first test stores
// one value in a temporary folder and reads it back with --data-dir in three positions, comparing
// the whole output. The help test asks both top-level and nested commands, since a global option
// has to be listed at each depth. The last two expect exit code 64 for bad usage, with a message
// that names the actual mistake.
TEST(CommandLineTest, TheDataFolderMayComeBeforeOrAfterTheCommand) {
  test::TempFolder folder;
  const std::string dir = folder.Path().string();
  // Stored first so that there is a value to find: an order that lost the option would not read
  // this folder and could not be expected to show 2.
  ASSERT_EQ(test::RunCommand({"prefs", "set", "ArmorIdx", "2", "--data-dir", dir}).exit, 0);

  const std::vector<std::vector<std::string>> orders = {
      {"--data-dir", dir, "prefs", "show", "--json"},
      {"prefs", "show", "--json", "--data-dir", dir},
      {"prefs", "--data-dir", dir, "show", "--json"},
  };
  const test::CommandOutcome first = test::RunCommand(orders[0]);
  ASSERT_EQ(first.exit, 0);
  EXPECT_NE(first.out.find("\"ArmorIdx\": {\n    \"value\": 2"), std::string::npos) << first.out;
  // The first order runs again here, which also shows that reading the store twice prints the same
  // text.
  for (const auto& order : orders) {
    const test::CommandOutcome outcome = test::RunCommand(order);
    EXPECT_EQ(outcome.exit, 0) << order.front();
    EXPECT_EQ(outcome.out, first.out) << order.front();
  }
}

TEST(CommandLineTest, EachCommandsHelpListsTheGlobalOptions) {
  for (const char* command :
       {"play", "prefs", "bench", "validate", "screenshot", "demo", "replay", "levels", "report"}) {
    const test::CommandOutcome help = test::RunCommand({command, "--help"});
    EXPECT_EQ(help.exit, 0) << command;
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << command << "\n" << help.out;
  }
  for (std::vector<std::string> nested : {std::vector<std::string>{"prefs", "show", "--help"},
                                          std::vector<std::string>{"demo", "controllers", "--help"},
                                          std::vector<std::string>{"levels", "check", "--help"},
                                          std::vector<std::string>{"report", "balance", "--help"},
                                          std::vector<std::string>{"bench", "render", "--help"}}) {
    const test::CommandOutcome help = test::RunCommand(nested);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << help.out;
  }
}

TEST(CommandLineTest, AnUnknownOptionIsAUsageError) {
  EXPECT_EQ(test::RunCommand({"prefs", "show", "--colour"}).exit, 64) << "sysexits' EX_USAGE";
}

TEST(CommandLineTest, ANumberOptionSaysWhatItsTextIsNotBeforeItsRange) {
  // The cases follow the order of the checks: abc, soon and nan are no numbers, 1.5 and 1e3 are
  // numbers but not written as whole ones, and only 0 and -1 get as far as the range. So 1e3 is
  // refused for its form, although its value is 1000.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"campaign", "--runs", "abc"}, "--runs: 'abc' is not a number"},
      {{"campaign", "--runs", "1.5"}, "--runs: '1.5' is not a whole number"},
      {{"campaign", "--runs", "0"}, "--runs: 0 must be from 1 to 100000"},
      {{"levels", "check", "--seeds", "1e3"}, "--seeds: '1e3' is not a whole number"},
      {{"play", "--max-seconds", "soon"}, "--max-seconds: 'soon' is not a number"},
      {{"play", "--seed", "-1"}, "--seed: -1 must be from 0 to 4294967295"},
      {{"report", "balance", "--runs", "nan", "--out", "x.html"}, "--runs: 'nan' is not a number"},
  };
  for (const auto& c : cases) {
    const test::CommandOutcome outcome = test::RunCommand(c.args);
    EXPECT_EQ(outcome.exit, 64) << c.says;
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
}
