// Archive extraction with libzip, refusing entries that would land outside the target folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/platform/file_io.h"
#include "game/kit/ZipSupport.h"
#include "game/kit/ZipUtil.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

bool IsSymlinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool IsInside(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

/// Why the entry must not be extracted into `root`, or nothing when it is safe.
std::optional<std::string> Unsafe(std::string_view name, const fs::path& root) {
  if (name.empty()) return "an empty name";
  if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
    return "an absolute path";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "a '..' segment";
    start = end + 1;
  }
  // Existing symbolic links on the way are followed as the write would follow them; one that
  // points nowhere cannot be shown to stay inside.
  fs::path current = root;
  for (const fs::path& part : fs::path(name)) {
    current /= part;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(current, ec);
    if (ec || !fs::exists(own)) break;  // the rest does not exist yet and is made by extraction
    if (fs::is_symlink(own)) {
      current = fs::canonical(current, ec);
      if (ec || !IsInside(root, current))
        return "a path leading through a symbolic link out of the target folder";
    }
  }
  return std::nullopt;
}

/// Copies one entry's bytes into `target`, refusing to write more than `budget` bytes (which it
/// lowers by what it wrote); libzip checks the CRC at the end of the data.
std::optional<std::string> ExtractFile(zip_t* archive, zip_uint64_t index, const fs::path& target,
                                       std::uint64_t& budget) {
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry) return std::string(zip_strerror(archive));
  // O_NONBLOCK: a FIFO already in the entry's place fails at once instead of waiting for a reader.
  const int fd =
      ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::string error = std::strerror(errno);
    zip_fclose(entry);
    return error;
  }
  std::optional<std::string> error;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t read = zip_fread(entry, buffer, sizeof buffer);
    if (read < 0) {
      error = zip_file_strerror(entry);
      break;
    }
    if (read == 0) break;
    if (static_cast<std::uint64_t>(read) > budget) {
      error = "the archive expands past its size limit";
      break;
    }
    budget -= static_cast<std::uint64_t>(read);
    for (zip_int64_t written = 0; written < read && !error;) {
      const ssize_t step = ::write(fd, buffer + written, static_cast<size_t>(read - written));
      if (step < 0 && errno != EINTR) error = std::strerror(errno);
      if (step > 0) written += step;
    }
    if (error) break;
  }
  zip_fclose(entry);
  if (::close(fd) != 0 && !error) error = std::strerror(errno);
  if (error) ::unlink(target.c_str());
  return error;
}

}  // namespace

ZipResult ZipUtil::Unzip(const std::string& zipFilePath, const std::string& location,
                         const UnzipLimits& limits) {
  // Opened by hand first: a FIFO in place of the archive would make libzip's own open wait.
  std::string problem;
  engine::FileDescriptor fd = engine::OpenRegularFile(zipFilePath, O_RDONLY, &problem);
  if (!fd.valid()) return zip_support::Fail({}, "cannot open archive " + zipFilePath + ": " + problem);
  int code = 0;
  Archive archive(zip_fdopen(fd.get(), ZIP_CHECKCONS, &code));
  if (!archive)
    return zip_support::Fail({}, "cannot open archive " + zipFilePath + ": " + zip_support::CodeText(code));
  fd.Release();  // the archive owns it now

  std::error_code ec;
  fs::create_directories(location, ec);
  const fs::path root = ec ? fs::path() : fs::canonical(location, ec);
  if (ec) return zip_support::Fail({}, "cannot use folder " + location + ": " + ec.message());

  // Every entry is checked before the first byte is written.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (static_cast<std::uint64_t>(count) > limits.maxEntries)
    return zip_support::Fail({}, "refusing archive " + zipFilePath + ": " + std::to_string(count) +
                                     " entries, more than the limit of " + std::to_string(limits.maxEntries));
  std::uint64_t declared = 0;
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (!name)
      return zip_support::Fail({}, "cannot read archive " + zipFilePath + ": " + zip_strerror(archive.get()));
    std::optional<std::string> unsafe = IsSymlinkEntry(archive.get(), static_cast<zip_uint64_t>(i))
                                            ? std::optional<std::string>("a symbolic link")
                                            : Unsafe(name, root);
    if (unsafe)
      return zip_support::Fail({},
                               "refusing archive " + zipFilePath + ": entry '" + name + "' has " + *unsafe);
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE))
      declared += std::min<std::uint64_t>(stat.size, limits.maxTotalBytes + 1);
    if (declared > limits.maxTotalBytes)
      return zip_support::Fail({}, "refusing archive " + zipFilePath + ": it expands to more than " +
                                       std::to_string(limits.maxTotalBytes) + " bytes");
    names.emplace_back(name);
  }

  // The declared sizes may lie; the bytes actually written are counted too.
  std::uint64_t budget = limits.maxTotalBytes;
  ZipResult result;
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string& name = names[static_cast<size_t>(i)];
    const fs::path target = root / fs::path(name);
    if (name.back() == '/') {
      fs::create_directories(target, ec);
    } else {
      fs::create_directories(target.parent_path(), ec);
      if (!ec) {
        if (std::optional<std::string> error =
                ExtractFile(archive.get(), static_cast<zip_uint64_t>(i), target, budget))
          return zip_support::Fail(std::move(result),
                                   "cannot extract '" + name + "' from " + zipFilePath + ": " + *error);
      }
    }
    if (ec)
      return zip_support::Fail(std::move(result),
                               "cannot extract '" + name + "' from " + zipFilePath + ": " + ec.message());
    result.names.push_back(name);
  }
  result.ok = true;
  return result;
}

}  // namespace game
