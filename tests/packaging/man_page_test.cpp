// The man page that the build makes with help2man: man renders it without a warning, and it
// names every command with its options.
#include <gtest/gtest.h>

#include <string>

#include "app/version/program_version.h"
#include "support/command_tree.h"
#include "support/run_program.h"

namespace {

// Runs man on the built page twice: once for its warnings, once to get plain text to search. The
// second test walks the program's command tree and looks for each command's options within that
// command's own part of the page.
const std::string kPage = std::string(HORDE_BUILD_DIR) + "/man/horde-highway.6";

TEST(ManPageTest, RendersWithoutWarnings) {
  // As lintian asks man.
  const test::ChildResult checked =
      test::RunProgram({"man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", kPage}, {},
                       {{"LC_ALL", "C.UTF-8"}, {"MANROFFSEQ", ""}, {"MANWIDTH", "80"}});
  EXPECT_EQ(checked.exitCode, 0);
  // man can warn and still exit with 0, so the warnings have to be looked for on stderr.
  EXPECT_EQ(checked.err, "");
}

TEST(ManPageTest, NamesEveryCommandAndItsOptions) {
  // The great width keeps phrases from being broken across lines, which would defeat find; cat
  // stands in for an interactive pager.
  const test::ChildResult shown = test::RunProgram(
      {"man", "-l", kPage}, {}, {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "1000"}, {"MANPAGER", "cat"}});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const std::string& page = shown.out;
  EXPECT_NE(page.find("horde-highway - steer a car up a road through a zombie horde"), std::string::npos);
  EXPECT_NE(page.find(std::string("horde-highway ") + app::ProgramVersion()), std::string::npos);
  for (const test::HelpPage& command : test::ReadCommandTree()) {
    // The root and commands that merely group subcommands are skipped.
    if (command.path.empty() || !command.subcommands.empty()) continue;
    std::string name = "horde-highway";
    for (const auto& word : command.path) name += " " + word;
    const size_t section = page.find(name + ":");
    ASSERT_NE(section, std::string::npos) << name;
    // The next mention of the program bounds the section, so an option found further down doesn't
    // count. For the last command it may be npos, which sets no bound.
    const size_t next = page.find("horde-highway ", section + name.size() + 1);
    for (const std::string& option : command.options) {
      if (option == "-h" || option == "--help" || option == "--data-dir") continue;  // under OPTIONS
      const size_t at = page.find(option, section);
      EXPECT_TRUE(at != std::string::npos && at < next) << name << " " << option;
    }
  }
  for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"})
    EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
}

}  // namespace
