// The data folder: XDG and home fallbacks, the override, and creating the folder.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/program_name.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

/// Sets (or unsets) an environment variable and restores it afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable, which is different from setting it to an empty string; the
  // XDG cases below use both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old text, because the pointer from getenv may stop being valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is removed again instead of being
  // left as an empty string.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Just the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The program name and the override are static state that outlives a test, so both are reset in
// TearDown to keep one test from steering the next.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProgramName::Set("some-game"); }
  void TearDown() override {
    DataFolder::ResetForTests();
    engine::ProgramName::ResetForTests();
  }
};

TEST_F(DataFolderTest, FollowsTheXdgRules) {
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/home/ann", "/xdg/data/some-game"},
      {nullptr, "/home/ann", "/home/ann/.local/share/some-game"},
      {"", "/home/ann", "/home/ann/.local/share/some-game"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/some-game"},  // relative: ignored
  };
  for (const auto& [xdg, home, expected] : cases) {
    SCOPED_TRACE(xdg ? xdg : "(unset)");
    // Both guards live for one pass of the loop, so the environment is back to its former state
    // before the next case.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
    ScopedEnv homeEnv("HOME", home);
    EXPECT_EQ(DataFolder::Path(), fs::path(expected));
  }
}

TEST_F(DataFolderTest, TheOverrideWinsAndIsMadeAbsolute) {
  ScopedEnv xdgEnv("XDG_DATA_HOME", "/xdg/data");
  DataFolder::SetOverride("/custom/place");
  EXPECT_EQ(DataFolder::Path(), fs::path("/custom/place"));
  DataFolder::SetOverride("relative/place");
  // A relative override is resolved against the current working directory.
  EXPECT_EQ(DataFolder::Path(), fs::current_path() / "relative/place");
  DataFolder::ResetForTests();
  // With override and name both gone the path is empty, although XDG_DATA_HOME is still set.
  // Setting the name again is enough to bring the XDG path back.
  engine::ProgramName::ResetForTests();
  EXPECT_EQ(DataFolder::Path(), fs::path()) << "no name, no folder";
  engine::ProgramName::Set("some-game");
  EXPECT_EQ(DataFolder::Path(), fs::path("/xdg/data/some-game"));
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderOrSaysWhyNot) {
  test::TempFolder temp;
  ScopedEnv xdgEnv("XDG_DATA_HOME", temp.Path().c_str());
  std::string error;
  EXPECT_TRUE(DataFolder::Ensure(&error)) << error;
  EXPECT_TRUE(fs::is_directory(temp.Path() / "some-game"));
  EXPECT_TRUE(DataFolder::Ensure(&error)) << "an existing folder is fine";

  // An empty name counts as no name. The error must mention --data-dir, the way to choose a folder
  // without one.
  engine::ProgramName::Set("");
  error.clear();
  EXPECT_FALSE(DataFolder::Ensure(&error)) << "no name";
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;

  test::WriteBytes(temp.Path() / "blocker", "");
  // A regular file blocks both cases: a folder cannot take its place, nor be created beneath it.
  for (const fs::path& bad : {temp.Path() / "blocker", temp.Path() / "blocker" / "data"}) {
    SCOPED_TRACE(bad.string());
    // The name is still empty here, so the override has to suffice by itself, and the error must
    // name the path instead of complaining about the name.
    DataFolder::SetOverride(bad);
    error.clear();
    EXPECT_FALSE(DataFolder::Ensure(&error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
}

}  // namespace
