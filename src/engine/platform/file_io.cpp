// Careful file operations for the data folder, on POSIX calls so every step's error is seen.
#include "engine/platform/file_io.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/platform/file_faults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Describe(const char* action, const fs::path& path, int error) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

/// What a file that is not a regular file is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

std::string NotARegularFile(mode_t mode) {
  return std::string("is ") + KindOf(mode) + ", not a regular file";
}

/// A write's open, where tests can make the disk fail.
FileDescriptor OpenForWrite(const fs::path& path, int flags, std::string* error) {
  if (FileFaults::Triggered(FileStep::kOpen)) {
    SetError(error, std::string("cannot open: ") + std::strerror(EIO));
    errno = EIO;
    return FileDescriptor();
  }
  return OpenRegularFile(path, flags, error);
}

/// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
  if (FileFaults::Triggered(FileStep::kWrite)) {
    // A disk that fills up midway: part of the data lands, then the write fails.
    if (::write(fd, bytes.data(), bytes.size() / 2) < 0) return false;
    errno = EIO;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool Sync(int fd, FileStep step) {
  if (FileFaults::Triggered(step)) {
    errno = EIO;
    return false;
  }
  return ::fsync(fd) == 0;
}

bool SyncFolder(const fs::path& folder, std::string* error) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid() || !Sync(fd.get(), FileStep::kSyncFolder)) {
    SetError(error, Describe("syncing folder", folder, errno));
    return false;
  }
  return true;
}

fs::path FolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string TemporaryPrefix(const fs::path& target) {
  return target.filename().string() + ".tmp.";
}

/// Renames without ever replacing `to`: false with errno EEXIST when the name is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system (or C library) without the flag: test first; nothing else renames into a data
  // folder.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

/// `file` + `suffix`, then `file` + ".2" + `suffix`, ...: the numbers only run as far as the
/// copies already kept aside.
fs::path AsideName(const fs::path& file, std::string_view suffix, int attempt) {
  fs::path aside = file;
  if (attempt > 1) aside += fmt::format(".{}", attempt);
  aside += std::string(suffix);
  return aside;
}

/// Sets `error` for `action` on `path` (from errno), removes `temp` and returns false.
bool RemoveAfter(const char* action, const fs::path& path, const fs::path& temp, std::string* error) {
  SetError(error, Describe(action, path, errno));
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

/// Writes `content` to a new temporary file of this write's own beside `target`, synced and
/// closed: its path, or nothing (the file removed) and `error`.
std::optional<fs::path> WriteTemporary(const fs::path& target, std::string_view content, std::string* error) {
  // A name of this write's own: the process id and a count, and a fresh count for a name left
  // by a dead process that had the same id.
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  FileDescriptor fd;
  std::string problem;
  for (int attempt = 0; attempt < 1000 && !fd.valid(); ++attempt) {
    temp = FolderOf(target) / fmt::format("{}{}.{}", TemporaryPrefix(target), ::getpid(), counter++);
    fd = OpenForWrite(temp, O_WRONLY | O_CREAT | O_EXCL, &problem);
    if (!fd.valid() && errno != EEXIST) break;
  }
  if (!fd.valid()) {
    SetError(error, "creating " + temp.string() + ": " + problem);
    return std::nullopt;
  }
  const char* failed = nullptr;
  if (!WriteAll(fd.get(), content))
    failed = "writing";
  else if (!Sync(fd.get(), FileStep::kSync))
    failed = "syncing";
  else if (fd.Close() != 0)
    failed = "closing";
  if (!failed) return temp;
  RemoveAfter(failed, temp, temp, error);
  return std::nullopt;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

int FileDescriptor::Close() {
  const int result = ::close(fd_);
  fd_ = -1;
  return result;
}

int FileDescriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

FileDescriptor OpenRegularFile(const fs::path& file, int flags, std::string* error, bool* missing) {
  if (missing) *missing = false;
  // O_TRUNC would act before the kind is known; truncation is left to the caller.
  FileDescriptor fd(::open(file.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    const int cause = errno;
    struct stat info {};
    if (cause != ENOENT && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      SetError(error, NotARegularFile(info.st_mode));
    } else {
      if (cause == ENOENT && missing) *missing = true;
      SetError(error, std::string("cannot open: ") + std::strerror(cause));
    }
    errno = cause;
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    SetError(error, std::string("cannot read: ") + std::strerror(errno));
    return FileDescriptor();
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, NotARegularFile(info.st_mode));
    errno = EINVAL;
    return FileDescriptor();
  }
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status >= 0) ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool IsRegularOrMissing(const fs::path& target, std::string* error) {
  if (target.empty()) {
    SetError(error, "is an empty path");
    return false;
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    SetError(error, std::string("cannot look at it: ") + std::strerror(errno));
    return false;
  }
  if (S_ISREG(info.st_mode)) return true;
  SetError(error, NotARegularFile(info.st_mode));
  return false;
}

bool WriteFileAtomically(const fs::path& target, std::string_view content, std::string* error) {
  // The rename would put a regular file in place of a device or a FIFO, for everyone who uses it.
  if (std::string kind; !IsRegularOrMissing(target, &kind)) {
    SetError(error, "replacing " + target.string() + ": " + kind);
    return false;
  }
  const std::optional<fs::path> temp = WriteTemporary(target, content, error);
  if (!temp) return false;
  const bool renameFails = FileFaults::Triggered(FileStep::kRename);
  if (renameFails) errno = EIO;
  if (renameFails || ::rename(temp->c_str(), target.c_str()) != 0)
    return RemoveAfter("replacing", target, *temp, error);
  return SyncFolder(FolderOf(target), error);
}

fs::path WriteAside(const fs::path& file, std::string_view suffix, std::string_view content,
                    std::string* error) {
  const std::optional<fs::path> temp = WriteTemporary(file, content, error);
  if (!temp) return {};
  const bool renameFails = FileFaults::Triggered(FileStep::kRename);
  for (int attempt = 1;; ++attempt) {
    const fs::path aside = AsideName(file, suffix, attempt);
    if (renameFails) errno = EIO;
    if (!renameFails && RenameNoReplace(*temp, aside))
      return SyncFolder(FolderOf(file), error) ? aside : fs::path();
    if (errno != EEXIST) {
      RemoveAfter("keeping a copy as", aside, *temp, error);
      return {};
    }
  }
}

bool IsTemporaryFor(const fs::path& target, const fs::path& candidate) {
  const std::string name = candidate.filename().string();
  const std::string prefix = TemporaryPrefix(target);
  // "NAME.tmp" is the single temporary name that earlier versions used.
  return name.rfind(prefix, 0) == 0 || name == target.filename().string() + ".tmp";
}

void RemoveStaleTemporaries(const fs::path& target) {
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (IsTemporaryFor(target, it->path()) && !fs::is_directory(it->symlink_status(kind))) {
      fs::remove(it->path(), kind);
    }
  }
}

bool AppendLine(const fs::path& file, std::string_view line, std::string* error) {
  std::string problem;
  FileDescriptor fd = OpenForWrite(file, O_RDWR | O_CREAT | O_APPEND, &problem);
  if (!fd.valid()) {
    SetError(error, file.string() + ": " + problem);
    return false;
  }
  std::string text;
  struct stat info {};
  char last = '\n';
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0 &&
      ::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
    text += '\n';
  }
  text.append(line);
  text += '\n';
  if (!WriteAll(fd.get(), text) || fd.Close() != 0) {
    SetError(error, Describe("writing", file, errno));
    return false;
  }
  return true;
}

bool CreateEmptyFile(const fs::path& file, std::string* error) {
  std::string problem;
  FileDescriptor fd = OpenForWrite(file, O_WRONLY | O_CREAT, &problem);
  if (!fd.valid()) {
    SetError(error, problem);
    return false;
  }
  if (::ftruncate(fd.get(), 0) != 0 || fd.Close() != 0) {
    SetError(error, std::string("cannot write: ") + std::strerror(errno));
    return false;
  }
  return true;
}

bool ProbeWritable(const fs::path& folder, std::string* error) {
  const fs::path probe = folder / ".write-probe";
  std::string problem;
  FileDescriptor fd = OpenForWrite(probe, O_WRONLY | O_CREAT, &problem);
  if (!fd.valid()) {
    SetError(error, "cannot create files in " + folder.string() + ": " + problem);
    return false;
  }
  fd.Close();
  std::error_code ignored;
  fs::remove(probe, ignored);
  return true;
}

fs::path MoveAside(const fs::path& file, std::string_view suffix, std::string* error) {
  for (int attempt = 1;; ++attempt) {
    const fs::path aside = AsideName(file, suffix, attempt);
    if (RenameNoReplace(file, aside)) return aside;
    if (errno != EEXIST) {
      SetError(error, Describe("moving aside", file, errno));
      return {};
    }
  }
}

}  // namespace engine
