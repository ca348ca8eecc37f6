// Makes sure the (always empty) data file exists in the persistent data folder.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"

namespace game {

class FileManager : public engine::Component {
 public:
  /// Loads the data file when it exists, else saves a new one.
  void Start() override;

  /// Creates the file empty, replacing any existing one. A failure is logged; false then.
  bool Save();
  /// Opens the existing file for reading and closes it. A failure is logged; false then.
  bool Load();
  /// Deletes the file; false when it could not be deleted (nothing is logged).
  bool Delete();

  /// The data folder followed directly by the file name; empty when there is no data folder.
  std::filesystem::path DataFilePath() const;

 private:
  std::string dataPath = "/file.data";
};

}  // namespace game
