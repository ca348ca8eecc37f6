// Finding the shipped files from the program's own place, then from the source tree.
#include "engine/platform/asset_folder.h"

#include "engine/platform/program_name.h"

#include <system_error>

namespace engine {

namespace {

/// Each kind's folder below PREFIX/share/<program name> and below the source tree ("": none).
struct Place {
  const char* installed;
  const char* source;
};

Place PlaceOf(AssetKind kind) {
  switch (kind) {
    case AssetKind::Levels:
      return {"levels", "data/levels"};
    case AssetKind::Data:
      return {"data", "data"};
    case AssetKind::Sprites:
      return {"sprites", "assets/sprites"};
    case AssetKind::Sounds:
      return {"sounds", "assets/sounds"};
    case AssetKind::Fonts:
      return {"fonts", ""};
  }
  return {"", ""};
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

/// The folder that holds the running program, or empty when it cannot be told.
std::filesystem::path ProgramFolder() {
#ifdef __EMSCRIPTEN__
  // A page's files are packed as an install below the root of its file system.
  return "/bin";
#endif
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path AssetFolder(AssetKind kind) {
  const std::string& name = ProgramName::Get();
  if (const std::filesystem::path program = ProgramFolder(); !program.empty() && !name.empty()) {
    const std::filesystem::path installed = program.parent_path() / "share" / name / PlaceOf(kind).installed;
    if (IsFolder(installed)) return installed;
  }
#ifdef HORDE_SOURCE_DIR
  if (*PlaceOf(kind).source != '\0') {
    const std::filesystem::path source = std::filesystem::path(HORDE_SOURCE_DIR) / PlaceOf(kind).source;
    if (IsFolder(source)) return source;
  }
#endif
  return {};
}

}  // namespace engine
