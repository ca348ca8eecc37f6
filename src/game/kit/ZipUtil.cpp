// Archive writing with libzip: the given files, or a folder's whole tree.
#include "game/kit/ZipUtil.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/log/log.h"
#include "engine/platform/file_io.h"
#include "game/kit/ZipSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;  // ends in '/' for a folder
  fs::path source;   // the file to read; empty for a folder
};

/// libzip drops an archive without entries instead of writing it; an empty archive is only
/// its end-of-directory record.
bool WriteEmptyArchive(const std::string& zipFileName, std::string* error) {
  const std::string record = std::string("PK\x05\x06") + std::string(18, '\0');
  return engine::WriteFileAtomically(zipFileName, record, error);
}

/// Writes the entries into a fresh archive. libzip writes to a temporary file and renames it
/// only when everything succeeded, so a failure leaves the old archive in place.
ZipResult WriteArchive(const std::string& zipFileName, const std::vector<Entry>& entries) {
  ZipResult result;
  if (entries.empty()) {
    std::string error;
    if (!WriteEmptyArchive(zipFileName, &error)) return zip_support::Fail(std::move(result), error);
    result.ok = true;
    return result;
  }
  int code = 0;
  zip_t* archive = zip_open(zipFileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive)
    return zip_support::Fail(std::move(result),
                             "cannot create archive " + zipFileName + ": " + zip_support::CodeText(code));
  for (const Entry& entry : entries) {
    zip_int64_t added = -1;
    if (entry.source.empty()) {
      added = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_GUESS);
    } else if (zip_source_t* source = zip_source_file(archive, entry.source.c_str(), 0, -1)) {
      added = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
      if (added < 0) zip_source_free(source);
    }
    if (added < 0) {
      std::string error = "cannot add " + entry.name + " to " + zipFileName + ": " + zip_strerror(archive);
      zip_discard(archive);
      return zip_support::Fail(std::move(result), error);
    }
    result.names.push_back(entry.name);
  }
  if (zip_close(archive) != 0) {
    std::string error = "cannot write archive " + zipFileName + ": " + zip_strerror(archive);
    zip_discard(archive);
    result.names.clear();
    return zip_support::Fail(std::move(result), error);
  }
  result.ok = true;
  return result;
}

}  // namespace

ZipResult ZipUtil::Zip(const std::string& zipFileName, const std::vector<std::string>& files) {
  std::vector<Entry> entries;
  std::set<std::string> taken;
  for (const std::string& file : files) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
      return zip_support::Fail(ZipResult{}, "cannot archive " + file + ": not a readable file");
    std::string name = fs::path(file).filename().string();
    if (!taken.insert(name).second)
      return zip_support::Fail(ZipResult{},
                               "cannot archive " + file + ": another file is already named " + name);
    entries.push_back({std::move(name), file});
  }
  return WriteArchive(zipFileName, entries);
}

ZipResult ZipUtil::ZipDirectoryContents(const std::string& zipFileName, const std::string& directoryPath) {
  std::error_code ec;
  if (!fs::is_directory(directoryPath, ec))
    return zip_support::Fail(ZipResult{}, "cannot archive " + directoryPath + ": not a folder");
  const fs::path root(directoryPath);
  std::vector<Entry> entries;
  fs::recursive_directory_iterator walk(root, ec), end;
  for (; !ec && walk != end; walk.increment(ec)) {
    const fs::path& path = walk->path();
    // The archive may be written inside the folder it archives.
    if (std::error_code same; fs::equivalent(path, zipFileName, same)) continue;
    const std::string name = path.lexically_relative(root).generic_string();
    const fs::file_status own = walk->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(own)) {
      entries.push_back({name + "/", {}});
    } else if (fs::is_regular_file(walk->status(ec))) {
      entries.push_back({name, path});
    }
    ec.clear();  // other kinds (sockets, links to folders, dangling links) are skipped
  }
  if (ec) return zip_support::Fail(ZipResult{}, "cannot read folder " + directoryPath + ": " + ec.message());
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return WriteArchive(zipFileName, entries);
}

}  // namespace game
