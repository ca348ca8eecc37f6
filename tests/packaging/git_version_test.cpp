// The version that the build takes from git (cmake/WriteVersion.cmake), on a repository of the
// test's own taken through the states a release goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// Drives a throwaway git repository through a release's life and asks the CMake script for the
// version after each step. Version runs the script and reads what it wrote to out_, while Git and
// Head act on repo_. The steps build on each other, so their order matters: each expected version
// depends on the commits, tags and file contents left by the step before.
class GitVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    repo_ = folder_.Path() / "repo";
    out_ = folder_.Path() / "out";
    std::filesystem::create_directories(repo_);
    std::filesystem::create_directories(out_);
    test::WriteBytes(repo_ / "game.txt", "one\n");
  }

  /// The version the build step writes for the repository as it is now.
  std::string Version() {
    const test::ChildResult run = test::RunProgram(
        {"cmake", "-DSOURCE_DIR=" + repo_.string(), "-DBASE=0.1.0", "-DOUT_DIR=" + out_.string(),
         "-DTEMPLATE=" + Source("src/app/version/program_version.cpp.in"), "-P",
         Source("cmake/WriteVersion.cmake")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string text = test::ReadBytes(out_ / "version.txt");
    // substr drops the newline that ends version.txt; for 0.2.0 the generated source must then
    // contain `return "0.2.0";`, so both files carry the same version.
    EXPECT_NE(
        test::ReadBytes(out_ / "version.cpp").find("return \"" + text.substr(0, text.size() - 1) + "\";"),
        std::string::npos);
    return text.substr(0, text.find('\n'));
  }

  void Git(std::vector<std::string> args) {
    // The identity and the signing switches are passed on each call, so commits and annotated tags
    // work whatever the user's own git configuration says.
    args.insert(args.begin(), {"git", "-c", "user.name=Test", "-c", "user.email=test@example.org", "-c",
                               "commit.gpgsign=false", "-c", "tag.gpgsign=false"});
    const test::ChildResult run = test::RunProgram(args, repo_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  std::string Head() {
    return test::Lines(test::RunProgram({"git", "rev-parse", "--short", "HEAD"}, repo_).out).at(0);
  }

  static std::string Source(const std::string& path) { return std::string(HORDE_SOURCE_DIR) + "/" + path; }

  test::TempFolder folder_;
  std::filesystem::path repo_;
  std::filesystem::path out_;
};

TEST_F(GitVersionTest, FollowsTheReleaseTagsCommitsAndChanges) {
  EXPECT_EQ(Version(), "0.1.0+nogit");

  Git({"init", "-q"});
  Git({"add", "game.txt"});
  Git({"commit", "-qm", "first"});
  EXPECT_EQ(Version(), "0.1.0+untagged.g" + Head());

  Git({"tag", "-a", "v0.2.0", "-m", "release"});
  EXPECT_EQ(Version(), "0.2.0");
  // Changes a tracked file without committing it.
  test::WriteBytes(repo_ / "game.txt", "two\n");
  EXPECT_EQ(Version(), "0.2.0+dirty");

  Git({"commit", "-qam", "second"});
  // Head must be read after the commit, since it names the new one; the 1 counts the commits since
  // v0.2.0.
  const std::string after = "0.2.0+1.g" + Head();
  EXPECT_EQ(Version(), after);
  Git({"tag", "nightly"});  // not a release tag
  EXPECT_EQ(Version(), after);
  // The version already has a "+" part here, so the mark is joined with a dot, unlike
  // "0.2.0+dirty" above.
  test::WriteBytes(repo_ / "game.txt", "three\n");
  EXPECT_EQ(Version(), after + ".dirty");
  test::WriteBytes(repo_ / "untracked.txt", "new\n");  // untracked files leave it clean
  // Restores the tracked file, which leaves the untracked one as the sole difference.
  Git({"checkout", "-q", "game.txt"});
  EXPECT_EQ(Version(), after);
}

// Build tools go by modification times, so rewriting version.cpp with the same text would cause a
// needless recompile.
TEST_F(GitVersionTest, AnUnchangedVersionLeavesItsFilesUntouched) {
  Version();
  const auto txt = std::filesystem::last_write_time(out_ / "version.txt");
  const auto cpp = std::filesystem::last_write_time(out_ / "version.cpp");
  Version();
  EXPECT_EQ(std::filesystem::last_write_time(out_ / "version.txt"), txt);
  EXPECT_EQ(std::filesystem::last_write_time(out_ / "version.cpp"), cpp);
}

}  // namespace
