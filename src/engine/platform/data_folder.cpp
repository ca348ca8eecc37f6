// The persistent data folder, following the XDG base-directory rules.
#include "engine/platform/data_folder.h"

#include "engine/platform/program_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The value of an environment variable, or empty when unset.
std::string Environment(const char* name) {
  // An unset variable gives a null pointer, which must not reach the std::string constructor.
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path HomeFolder() {
  if (std::string home = Environment("HOME"); !home.empty()) return home;
  // The password entry of the real user id is the fallback when HOME is unset or empty; the entry,
  // its pointer and its text are checked in that order.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::optional<fs::path>& DataFolder::Override() {
  static std::optional<fs::path> path;
  return path;
}

fs::path DataFolder::Path() {
  // The override is looked at before the program name, so it works even when no name is set.
  if (Override()) return *Override();
  const std::string& name = ProgramName::Get();
  if (name.empty()) return {};
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (fs::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / name;
  if (fs::path home = HomeFolder(); !home.empty()) return home / ".local" / "share" / name;
  return {};
}

void DataFolder::SetOverride(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // A path that cannot be made absolute is kept as it was given.
  Override() = ec ? path : absolute;
}

bool DataFolder::Ensure(std::string* error) {
  const fs::path folder = Path();
  if (folder.empty()) {
    // Path() comes back empty for more than one reason, so the name is tested again to choose the
    // message that fits.
    if (error)
      *error = ProgramName::Get().empty()
                   ? "no data folder: the program has not named one (use --data-dir)"
                   : "no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)";
    return false;
  }
  std::error_code ec;
  // An existing folder is not an error for create_directories, so Ensure can be called repeatedly.
  fs::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot create data folder " + folder.string() + ": " + ec.message();
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    if (error) *error = "data folder " + folder.string() + " is not a folder";
    return false;
  }
  return true;
}

void DataFolder::ResetForTests() {
  Override().reset();
}

}  // namespace engine
