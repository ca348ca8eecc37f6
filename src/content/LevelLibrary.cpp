// Reading the level files, one file per loading step.
#include "content/LevelLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/log/log.h"

namespace content {

// Reads the level files into static members through a list of steps that the caller runs in order.
// The first step also loads the themes and kinds, and the last one sets loaded_. A failure is kept
// in error_, which makes the remaining steps do nothing until a reset. Changing either folder
// resets everything, so that nothing read from the old one stays.
void LevelLibrary::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  ResetForTests();
}

const std::filesystem::path& LevelLibrary::Folder() {
  if (folder_.empty()) folder_ = game::DefaultLevelFolder();
  return folder_;
}

void LevelLibrary::SetDataFolder(std::filesystem::path folder) {
  dataFolder_ = std::move(folder);
  ResetForTests();
}

const std::filesystem::path& LevelLibrary::DataFolder() {
  if (dataFolder_.empty()) dataFolder_ = game::DefaultDataFolder();
  return dataFolder_;
}

std::vector<std::filesystem::path> LevelLibrary::Files() {
  std::vector<std::filesystem::path> files;
  if (Folder().empty()) {
    error_ = game::NoLevelFolder();
    return files;
  }
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) error_ = fmt::format("levels ({}): cannot read the folder: {}", Folder().string(), ec.message());
  // Directory order is unspecified, and a file's position becomes its level number. The sort
  // compares text, so "10.json" comes before "2.json" unless numbers are padded with zeros.
  std::sort(files.begin(), files.end());
  if (files.empty() && error_.empty()) error_ = fmt::format("levels ({}): no level files", Folder().string());
  return files;
}

std::vector<std::function<void()>> LevelLibrary::LoadSteps() {
  std::vector<std::function<void()>> steps;
  if (loaded_ || !error_.empty()) return steps;
  const auto files = Files();
  if (!error_.empty()) {
    Fail(error_);
    return steps;
  }
  levels_.clear();
  // The first step reads the themes and kinds too, and the names the levels may use are shared
  // by the steps. Files go in at most kLoadSteps steps: a read costs far less than a frame.
  auto words = std::make_shared<game::LevelVocabulary>();
  // Rounds up: 23 files give (23 + 9) / 10 = 3 per step, so 8 steps.
  const size_t perStep = (files.size() + kLoadSteps - 1) / kLoadSteps;
  for (size_t first = 0; first < files.size(); first += perStep) {
    const size_t end = std::min(files.size(), first + perStep);
    steps.push_back([words, files, first, end] {
      // The later steps check their levels against these words, so this step must run first. If
      // the data fails to load, error_ is set and the loop is skipped.
      if (first == 0 && LoadData()) *words = data_.Vocabulary();
      for (size_t i = first; i < end && error_.empty(); ++i) {
        std::string problem;
        auto level = game::LoadLevelFile(files[i], static_cast<int>(i) + 1, &problem, words.get());
        if (!level) {
          // Drops the levels already read, so a failed load leaves no partial list.
          levels_.clear();
          Fail(problem);
          return;
        }
        levels_.push_back(std::move(*level));
      }
      if (end == files.size() && error_.empty()) loaded_ = true;
    });
  }
  return steps;
}

bool LevelLibrary::LoadData() {
  if (dataLoaded_) return true;
  std::string problem;
  auto data = game::LoadGameData(DataFolder(), &problem);
  if (!data) {
    Fail(problem);
    return false;
  }
  data_ = std::move(*data);
  dataLoaded_ = true;
  return true;
}

const game::GameData& LevelLibrary::data() {
  // Testing error_ keeps a failed read from being repeated, and logged again, on every call.
  if (!dataLoaded_ && error_.empty()) LoadData();
  return data_;
}

void LevelLibrary::Fail(std::string problem) {
  error_ = std::move(problem);
  // Logs error_, because problem has been moved from.
  if (logsErrors_) engine::Log().error("{}", error_);
}

bool LevelLibrary::LoadAll() {
  for (auto& step : LoadSteps()) step();
  return loaded_;
}

// Keeps the folders, as the setters call this right after storing a new one.
void LevelLibrary::ResetForTests() {
  levels_.clear();
  data_ = {};
  dataLoaded_ = false;
  error_.clear();
  loaded_ = false;
}

}  // namespace content
