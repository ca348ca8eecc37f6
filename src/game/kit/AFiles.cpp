// Folder creation for the helper library.
#include <filesystem>
#include <system_error>

#include "game/kit/AKit.h"

namespace game::A {

bool CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec && std::filesystem::is_directory(path, ec);
}

}  // namespace game::A
