// Finding the shipped files from the program's own place, then from the source tree.
#include "engine/platform/asset_folder.h"

#include "engine/platform/program_name.h"

#include <system_error>
#include <vector>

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
    case AssetKind::Locale:
      return {"", ""};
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

/// The places to look, in order: beside the program, what the build made, the source tree.
std::vector<std::filesystem::path> Candidates(AssetKind kind) {
  std::vector<std::filesystem::path> places;
  const std::string& name = ProgramName::Get();
  // The catalogs sit where gettext's tools and packages put them, beside the other programs'.
  const auto below = [&](const std::filesystem::path& share) {
    return kind == AssetKind::Locale ? share / "locale" : share / name / PlaceOf(kind).installed;
  };
  if (const std::filesystem::path program = ProgramFolder(); !program.empty() && !name.empty())
    places.push_back(below(program.parent_path() / "share"));
#if defined(HORDE_BUILD_FONTS_DIR) && defined(HORDE_BUILD_LOCALE_DIR)
  if (kind == AssetKind::Fonts) places.push_back(HORDE_BUILD_FONTS_DIR);
  if (kind == AssetKind::Locale) places.push_back(HORDE_BUILD_LOCALE_DIR);
#endif
#ifdef HORDE_SOURCE_DIR
  if (*PlaceOf(kind).source != '\0')
    places.push_back(std::filesystem::path(HORDE_SOURCE_DIR) / PlaceOf(kind).source);
#endif
  return places;
}

}  // namespace

std::filesystem::path AssetFolder(AssetKind kind) {
  for (const std::filesystem::path& place : Candidates(kind))
    if (IsFolder(place)) return place;
  return {};
}

std::string AssetFolderSearched(AssetKind kind) {
  std::string text;
  for (const std::filesystem::path& place : Candidates(kind)) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(place, ec);
    const char* found = "not found";
    if (std::filesystem::is_directory(status))
      found = "a folder";
    else if (std::filesystem::is_fifo(status))
      found = "is a FIFO, not a folder";
    else if (std::filesystem::exists(status))
      found = "is not a folder";
    text += (text.empty() ? "" : "; ") + place.string() + ": " + found;
  }
  return text.empty() ? "the program's own place is unknown" : text;
}

}  // namespace engine
