// Reading the level files, one file per loading step.
#include "content/LevelLibrary.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/log/log.h"

namespace content {

void LevelLibrary::SetFolder(std::filesystem::path folder) {
  // Dropping what was read, and any error, makes the next load start afresh from the new folder.
  folder_ = std::move(folder);
  ResetForTests();
}

const std::filesystem::path& LevelLibrary::Folder() {
  // An empty path means "not set", so the default folder is looked up at the first use.
  if (folder_.empty()) folder_ = game::DefaultLevelFolder();
  return folder_;
}

std::vector<std::filesystem::path> LevelLibrary::Files() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overloads report a failure through ec and end the loop instead of throwing.
  for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) error_ = fmt::format("levels ({}): cannot read the folder: {}", Folder().string(), ec.message());
  // Directory order is unspecified, and the position in this list becomes the level number. Paths
  // compare as text, so "10.json" would come before "2.json".
  std::sort(files.begin(), files.end());
  if (files.empty() && error_.empty()) error_ = fmt::format("levels ({}): no level files", Folder().string());
  return files;
}

std::vector<std::function<void()>> LevelLibrary::LoadSteps() {
  std::vector<std::function<void()>> steps;
  // A failure sticks: there are no more steps until SetFolder or ResetForTests clears the error.
  if (loaded_ || !error_.empty()) return steps;
  const auto files = Files();
  if (!error_.empty()) {
    engine::Log().error("{}", error_);
    return steps;
  }
  levels_.clear();
  for (size_t i = 0; i < files.size(); ++i) {
    // Steps must run in order, since each appends its level and only the last marks the library as
    // loaded.
    steps.push_back([file = files[i], number = static_cast<int>(i) + 1, last = i + 1 == files.size()] {
      if (!error_.empty()) return;
      std::string problem;
      auto level = game::LoadLevelFile(file, number, &problem);
      if (!level) {
        error_ = problem;
        levels_.clear();
        engine::Log().error("{}", error_);
        return;
      }
      levels_.push_back(std::move(*level));
      if (last) loaded_ = true;
    });
  }
  return steps;
}

bool LevelLibrary::LoadAll() {
  for (auto& step : LoadSteps()) step();
  return loaded_;
}

void LevelLibrary::ResetForTests() {
  levels_.clear();
  error_.clear();
  loaded_ = false;
}

}  // namespace content
