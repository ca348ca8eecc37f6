// The program's version: its form, what --version prints, and the replay header that carries it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>

#include "app/version/program_version.h"
#include "support/command_runner.h"
#include "support/temp_folder.h"

namespace {

TEST(VersionTest, IsAReleaseOrASnapshotOfOneAndAValidDebianVersion) {
  const std::string version = app::ProgramVersion();
  // Accepts, for example, 1.2.3, 1.2.3+dirty, 1.2.3+4.gabcdef0.dirty, 1.2.3+untagged.gabcdef0 and
  // 1.2.3+nogit. regex_match must cover the whole string, so stray text at either end fails.
  static const std::regex form(
      R"(\d+\.\d+\.\d+(\+dirty|\+\d+\.g[0-9a-f]{7,}(\.dirty)?|\+untagged\.g[0-9a-f]{7,}(\.dirty)?|\+nogit)?)");
  EXPECT_TRUE(std::regex_match(version, form)) << version;
  EXPECT_EQ(app::BuiltOutsideGit(), version.ends_with("+nogit"));
}

TEST(VersionTest, VersionPrintsTheProgramsNameAndVersion) {
  const test::CommandOutcome printed = test::RunCommand({"--version"});
  EXPECT_EQ(printed.exit, 0);
  std::string expected = std::string("horde-highway ") + app::ProgramVersion() + "\n";
  // Inserting at size() - 1 puts the note before the final newline, so the output is two lines and
  // still ends in one newline.
  if (app::BuiltOutsideGit())
    expected.insert(expected.size() - 1, "\nbuilt outside a git checkout: the version names no commit");
  EXPECT_EQ(printed.out, expected);
}

// Plays a one-second headless run, with replay and data both kept in the temporary folder, and
// reads the version back from the file.
TEST(VersionTest, ARecordedRunNamesTheVersionInItsHeader) {
  test::TempFolder folder;
  const std::string replay = (folder.Path() / "run.hhr").string();
  const test::CommandOutcome run =
      test::RunCommand({"play", "--headless", "--max-seconds", "1", "--record", replay, "--data-dir",
                        (folder.Path() / "data").string()});
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string bytes = test::ReadBytes(replay);
  // The header is the JSON on the replay's first line; what follows is not passed to the parser.
  const nlohmann::json header = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')));
  EXPECT_EQ(header.at("program"), app::ProgramVersion());
}

}  // namespace
