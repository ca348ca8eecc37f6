// The data file: created empty on the first start, opened and closed on every later one.
#include "game/util/FileManager.h"

#include <fcntl.h>

#include <system_error>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"

namespace game {

std::filesystem::path FileManager::DataFilePath() const {
  const std::filesystem::path folder = engine::DataFolder::Path();
  // Without a data folder the bare "/file.data" would land in the root folder.
  if (folder.empty()) return {};
  return folder.string() + dataPath;
}

void FileManager::Start() {
  std::error_code ec;
  const std::filesystem::path path = DataFilePath();
  if (!path.empty() && std::filesystem::exists(path, ec))
    Load();
  else
    Save();
}

bool FileManager::Save() {
  const std::filesystem::path path = DataFilePath();
  std::string error;
  if (path.empty() || !engine::DataFolder::Ensure(&error)) {
    engine::Log().error("data file not created: {}", path.empty() ? "no data folder" : error);
    return false;
  }
  if (!engine::CreateEmptyFile(path, &error)) {
    engine::Log().error("cannot create data file {}: {}", path.string(), error);
    return false;
  }
  return true;
}

bool FileManager::Load() {
  const std::filesystem::path path = DataFilePath();
  if (path.empty()) {
    engine::Log().error("data file not opened: no data folder");
    return false;
  }
  // Opened without waiting, so that a FIFO in its place cannot hold the game up.
  std::string error;
  if (!engine::OpenRegularFile(path, O_RDONLY, &error).valid()) {
    engine::Log().error("cannot open data file {}: {}", path.string(), error);
    return false;
  }
  return true;
}

bool FileManager::Delete() {
  std::error_code ec;
  return std::filesystem::remove(DataFilePath(), ec) && !ec;
}

}  // namespace game
