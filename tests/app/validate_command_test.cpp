// The level check: the shipped levels read, a bad file stops with exit code 2 and its name.
#include <gtest/gtest.h>

#include "app/cli/validate_command.h"
#include "support/temp_folder.h"

// Default options read the shipped levels; the second half points the same command at a folder
// holding one bad file. Both streams are captured because the command reports success on stdout
// and errors on stderr.
TEST(ValidateCommand, ShippedLevelsReadAndABadFileIsNamed) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::RunValidate({}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("level  1 01.json"), std::string::npos) << out;
  EXPECT_NE(out.find("50 levels read"), std::string::npos) << out;

  test::TempFolder folder;
  // The JSON is well formed, so the failure comes from the type of finish.z, not from parsing.
  test::WriteBytes(folder.Path() / "01.json",
                   R"({"length": 100, "restraint": [-4, 4], "finish": {"z": "end"}})");
  app::ValidateOptions options;
  options.levelsDir = folder.Path().string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunValidate(options), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("01.json): finish.z: expected a number"),
            std::string::npos);
}
