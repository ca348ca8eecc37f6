// The bash completion that `completion bash` writes, sourced into bash and asked the way bash asks
// it: every command's subcommands and options as its help lists them, the level numbers, the keys
// of prefs set, option values, file and folder names, and values skipped on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/bash_completion.h"
#include "content/LevelLibrary.h"
#include "game/core/PrefsCatalog.h"
#include "support/command_runner.h"
#include "support/command_tree.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<std::string>;

// Sets bash's completion variables for the words (the last one is being typed), calls the
// function, and prints what it offers, one a line.
constexpr const char* kAsk =
    "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
    "_horde_highway; printf '%s\\n' \"${COMPREPLY[@]}\"";

// Loads the script that `completion bash` prints into a real bash and compares what it offers with
// the program's own help, key catalogue and level library. SetUp writes the script to a file;
// Complete puts the program's name first and hands over to CompleteWith, which starts bash on kAsk
// and splits the answer into lines. Lists that can grow, such as commands, keys and levels, are
// read from the program, so a new one needs no change here. The last test builds a small CLI::App
// of its own and sends its script through the same helper.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::CommandOutcome printed = test::RunCommand({"completion", "bash"});
    ASSERT_EQ(printed.exit, 0) << printed.err;
    script_ = folder_.Path() / "horde-highway.bash";
    test::WriteBytes(script_, printed.out);
  }

  /// What the script offers after `words`, the program's name put first.
  Words Complete(Words words, const std::filesystem::path& cwd = {}) {
    return CompleteWith(script_, "horde-highway", std::move(words), cwd);
  }

  static Words CompleteWith(const std::filesystem::path& script, const std::string& program, Words words,
                            const std::filesystem::path& cwd = {}) {
    // After -c and its text, bash takes the next word as $0 and the rest from $1 on: the second
    // "bash" is $0, the script is $1, and after the shift in kAsk the program's name is
    // COMP_WORDS[0]. The two --no options keep the user's start-up files from changing the answer.
    Words args = {"bash", "--norc", "--noprofile", "-c", kAsk, "bash", script.string(), program};
    args.insert(args.end(), words.begin(), words.end());
    const test::ChildResult result = test::RunProgram(args, cwd);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Anything on stderr would land in the middle of the line being typed, so the script has to
    // stay silent there.
    EXPECT_EQ(result.err, "");
    // With nothing to offer, printf still prints one newline; the tests expect that to come back
    // as an empty list.
    return test::Lines(result.out);
  }

  // For lists whose order is not part of the test, namely options and file names. Subcommands,
  // keys and levels are compared in order.
  static Words Sorted(Words words) {
    std::sort(words.begin(), words.end());
    return words;
  }

  test::TempFolder folder_;
  std::filesystem::path script_;
};

TEST_F(CompletionTest, EveryCommandOffersTheSubcommandsAndOptionsItsHelpLists) {
  const std::vector<test::HelpPage> tree = test::ReadCommandTree();
  // An unreadable tree would leave the loop with nothing to do and let the test pass, hence the
  // lower bound.
  ASSERT_GT(tree.size(), 10u);
  for (const test::HelpPage& page : tree) {
    Words words = page.path;
    // One dash asks for options; the same place is then emptied to ask for subcommands. For the
    // page of prefs the words are prefs and "-", then prefs and "".
    words.push_back("-");
    EXPECT_EQ(Sorted(Complete(words)), Sorted(page.options)) << testing::PrintToString(page.path);
    // On a command without subcommands an empty word may ask for a value instead, which the other
    // tests cover.
    if (page.subcommands.empty()) continue;
    words.back() = "";
    EXPECT_EQ(Complete(words), page.subcommands) << testing::PrintToString(page.path);
  }
}

TEST_F(CompletionTest, PrefsSetOffersEveryStoredKeyAndLevelOptionsTheShippedLevels) {
  Words keys;
  for (const auto& entry : game::KnownPrefKeys()) keys.push_back(entry.key);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(Complete({"prefs", "set", ""}), keys);
  // The folder name has to be skipped as the option's value, or it would be taken for the command.
  EXPECT_EQ(Complete({"--data-dir", "somewhere", "prefs", "set", ""}), keys);
  EXPECT_EQ(Complete({"prefs", "set", "Gun"}), Words{"GunIdx"});
  EXPECT_EQ(Complete({"prefs", "set", "GunIdx", ""}), Words{});  // the value: anything may be typed

  ASSERT_TRUE(content::LevelLibrary::LoadAll()) << content::LevelLibrary::error();
  Words levels;
  // Levels are numbered from 1 on the command line, up to and including the library's size.
  for (size_t level = 1; level <= content::LevelLibrary::levels().size(); ++level)
    levels.push_back(std::to_string(level));
  ASSERT_GE(levels.size(), 2u);
  // The last case has "=" as a word of its own, since bash by default splits --level=3 at the
  // equals sign.
  for (const Words& words : {Words{"play", "--level", ""}, Words{"screenshot", "--level", ""},
                             Words{"bench", "render", "--level", ""}, Words{"play", "--level", "=", ""}})
    EXPECT_EQ(Complete(words), levels) << testing::PrintToString(words);
}

TEST_F(CompletionTest, ValuesAreOfferedWhereTheyGoAndSkippedOnTheWay) {
  struct Case {
    Words words;
    Words offered;
  };
  // A word's place decides its meaning: after --data-dir, "prefs" is a folder, so the top-level
  // commands are still to come. An unknown word such as "nonsense" leaves the completion at the
  // top level too.
  const std::vector<Case> cases = {
      {{"play", "--bot", ""}, {"steer", "person", "idle"}},
      {{"screenshot", "--after", "p"}, {"pay-out"}},
      {{"completion", ""}, {"bash"}},
      {{"play", "--seed", ""}, {}},                                       // a number
      {{"--data-dir", "prefs", ""}, test::ReadHelpPage({}).subcommands},  // "prefs" was the folder
      {{"prefs", "--data-dir", "d", "s"}, {"show", "set"}},
      {{"play", "--level", "=", "3", "--j"}, {"--json"}},
      {{"play", "--json", "--le"}, {"--level"}},
      {{"nonsense", ""}, test::ReadHelpPage({}).subcommands},
  };
  for (const Case& c : cases) EXPECT_EQ(Complete(c.words), c.offered) << testing::PrintToString(c.words);
}

TEST_F(CompletionTest, FileValuesOfferFilesAndFolderValuesFolders) {
  test::TempFolder cwd;
  test::WriteBytes(cwd.Path() / "bug.hhr", "");
  std::filesystem::create_directory(cwd.Path() / "saves");
  // A folder is offered among the files because the wanted file may lie inside it. The reverse
  // does not hold: --data-dir offers saves and leaves out bug.hhr.
  EXPECT_EQ(Sorted(Complete({"replay", ""}, cwd.Path())), (Words{"bug.hhr", "saves"}));
  EXPECT_EQ(Complete({"play", "--record", "b"}, cwd.Path()), Words{"bug.hhr"});
  EXPECT_EQ(Complete({"--data-dir", ""}, cwd.Path()), Words{"saves"});
  EXPECT_EQ(Complete({"levels", "check", "--levels", ""}, cwd.Path()), Words{"saves"});
}

TEST_F(CompletionTest, HiddenCommandsAndOptionsStayHiddenAndOddWordsArriveWhole) {
  CLI::App program("test", "odd-program");
  CLI::App* shown = program.add_subcommand("shown", "a command");
  std::string key, hidden, file;
  shown->add_option("key", key, "a key");
  shown->add_option("--open", file, "a file")->type_name("FILE");
  // In CLI11 an empty group name hides an option from help; the same call hides the inner command.
  // Neither may be offered.
  shown->add_option("--secret", hidden, "hidden")->group("");
  program.add_subcommand("inner", "hidden command")->group("");
  app::CompletionWords words;
  // Keys that bash would act on if the script left them unquoted. ${IFS} gives a space without one
  // being typed, so a substitution that ran would create a file named pwned.
  words.prefKeys = {"it's", "$(touch${IFS}pwned)", "`touch${IFS}pwned`", "plain"};
  const std::filesystem::path script = folder_.Path() / "odd.bash";
  test::WriteBytes(script, app::BashCompletion(program, words));

  EXPECT_EQ(CompleteWith(script, "odd-program", {""}), Words{"shown"});
  EXPECT_EQ(Sorted(CompleteWith(script, "odd-program", {"shown", "-"})), (Words{"--help", "--open", "-h"}));
  EXPECT_EQ(CompleteWith(script, "odd-program", {"shown", "p"}, folder_.Path()), Words{"plain"});
  EXPECT_EQ(CompleteWith(script, "odd-program", {"shown", "i"}, folder_.Path()), Words{"it's"});
  EXPECT_EQ(CompleteWith(script, "odd-program", {"shown", "$"}, folder_.Path()),
            Words{"$(touch${IFS}pwned)"});
  EXPECT_EQ(CompleteWith(script, "odd-program", {"shown", "`"}, folder_.Path()), Words{"`touch${IFS}pwned`"});
  // The completions above used this folder as their working directory, so the file would have
  // appeared here.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
  EXPECT_NE(app::BashCompletion(program, words).find("complete -F _horde_highway 'odd-program'"),
            std::string::npos);
}

}  // namespace
