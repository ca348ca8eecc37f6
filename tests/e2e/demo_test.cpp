// The controller demo run headless: the scripted pointer through every scene, and what each
// controller did, printed as JSON and as lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "engine/platform/data_folder.h"
#include "game/controllers/SwipeDetector.h"
#include "game/core/GameManager.h"

namespace {

std::string RunDemo(std::vector<std::string> args) {
  args.insert(args.begin(), {"horde-highway", "demo", "controllers", "--headless"});
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  game::GameManager::ResetForTests();
  game::SwipeDetector::ResetForTests();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int exit = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exit, 0) << log;
  EXPECT_NE(log.find("Swipe in Direction: Right"), std::string::npos) << "the swipe logger writes the log";
  game::GameManager::ResetForTests();
  engine::DataFolder::ResetForTests();
  return out;
}

float At(const nlohmann::json& array, size_t i) {
  return array.at(i).get<float>();
}

TEST(DemoTest, TheHeadlessRunReportsWhatEachControllerDid) {
  const std::string out = RunDemo({"--json"});
  const nlohmann::json report = nlohmann::json::parse(out);
  const nlohmann::json& controllers = report.at("controllers");
  ASSERT_EQ(controllers.size(), 4u) << out;

  // Dragged 0.3 of the screen right and 0.1 of its height down, then on past the square's right edge.
  const nlohmann::json& follow = controllers[0];
  EXPECT_EQ(follow["controller"], "ControllerFollowFinger");
  EXPECT_NEAR(At(follow["indicator"], 0), 5.0f, 1e-3f);
  EXPECT_NEAR(At(follow["indicator"], 2), 2.0f - 0.1f * 1920.0f * 10.0f / 1080.0f, 1e-2f);
  EXPECT_NEAR(At(follow["object"], 0), 5.0f, 0.1f) << "the cube caught up with the marker";
  EXPECT_NEAR(At(follow["object"], 1), 0.5f, 1e-5f) << "at its own height";

  // Right a tenth twice, back three tenths: -1 unit of travel, -45 degrees.
  const nlohmann::json& rotate = controllers[1];
  EXPECT_EQ(rotate["controller"], "ControllerFollowFingerRotate");
  EXPECT_EQ(rotate["mode"], "RotateZ");
  EXPECT_NEAR(rotate["indicator_x"].get<float>(), -1.0f, 1e-3f);
  EXPECT_NEAR(rotate["angle_degrees"].get<float>(), -45.0f, 1e-2f);
  EXPECT_NEAR(glm::length(glm::vec2(At(rotate["object"], 0), At(rotate["object"], 1))), 5.0f, 1e-2f);

  // Pushed up and right, then hard right: the cube drove off to the right and faces that way.
  const nlohmann::json& stick = controllers[2];
  EXPECT_EQ(stick["controller"], "ControllerJoystickSmooth");
  EXPECT_GT(At(stick["object"], 0), 3.0f);
  EXPECT_GT(At(stick["object"], 2), 1.0f);
  EXPECT_NEAR(stick["heading_degrees"].get<float>(), 90.0f, 1.0f);
  EXPECT_NEAR(At(stick["stick_last_held"], 0), 1.0f, 1e-3f);

  // Right, up, left, down; the last nudge is too short.
  const nlohmann::json& swipe = controllers[3];
  EXPECT_EQ(swipe["controller"], "SwipeDetector");
  const std::vector<std::string> directions{"Right", "Up", "Left", "Down"};
  ASSERT_EQ(swipe["swipes"].size(), directions.size());
  for (size_t i = 0; i < directions.size(); ++i) {
    EXPECT_EQ(swipe["swipes"][i]["direction"], directions[i]);
    // The direction is the one from its start point to its end point.
    const glm::vec2 start(At(swipe["swipes"][i]["start"], 0), At(swipe["swipes"][i]["start"], 1));
    const glm::vec2 end(At(swipe["swipes"][i]["end"], 0), At(swipe["swipes"][i]["end"], 1));
    const glm::vec2 motion = end - start;
    const char* along = std::abs(motion.y) > std::abs(motion.x) ? (motion.y > 0 ? "Up" : "Down")
                                                                : (motion.x > 0 ? "Right" : "Left");
    EXPECT_EQ(along, directions[i]) << "swipe " << i;
    EXPECT_NEAR(swipe["swipes"][i]["length"].get<float>(), i % 2 == 0 ? 0.28f * 1080.0f : 0.2f * 1920.0f,
                0.1f);
  }
  EXPECT_NEAR(At(swipe["object"], 0), 0.0f, 0.01f) << "back where it started";

  EXPECT_EQ(RunDemo({"--json"}), out) << "the same every run";
}

TEST(DemoTest, WithoutJsonEachControllerGetsALine) {
  const std::string out = RunDemo({});
  for (const char* name : {"ControllerFollowFinger (", "ControllerFollowFingerRotate (",
                           "ControllerJoystickSmooth (", "SwipeDetector ("})
    EXPECT_NE(out.find(name), std::string::npos) << name << "\n" << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
}

}  // namespace
