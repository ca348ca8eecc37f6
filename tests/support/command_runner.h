// Runs the program's command line in the test's process, with its output captured, each time
// as a fresh process would start: the level files read again, the data folder unset after.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "content/LevelLibrary.h"
#include "engine/platform/data_folder.h"
#include "game/core/GameManager.h"

namespace test {

struct CommandOutcome {
  int exit = -1;
  std::string out;
  std::string err;
};

/// `args` without the program's name.
inline CommandOutcome RunCommand(std::vector<std::string> args) {
  game::GameManager::ResetForTests();
  content::LevelLibrary::ResetForTests();
  args.insert(args.begin(), "horde-highway");
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CommandOutcome outcome;
  outcome.exit = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  engine::DataFolder::ResetForTests();
  return outcome;
}

}  // namespace test
