// Careful file operations for the data folder, on POSIX calls so every step's error is seen.
#include "engine/platform/file_io.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

/// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now and reports the result; close can report a delayed write error.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int OpenForWrite(const fs::path& path, int flags) {
  if (FileFaults::Triggered(FileStep::kOpen)) {
    errno = EIO;
    return -1;
  }
  return ::open(path.c_str(), flags | O_CLOEXEC, 0644);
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

}  // namespace

ReadResult ReadFileCapped(const fs::path& file, std::size_t maxBytes, std::string* content,
                          std::string* error) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT) return ReadResult::kMissing;
    SetError(error, Describe("opening", file, errno));
    return ReadResult::kError;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    SetError(error, Describe("reading", file, errno));
    return ReadResult::kError;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, file.string() + " is not a regular file");
    return ReadResult::kError;
  }
  const auto tooLarge = [&] {
    SetError(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    return ReadResult::kTooLarge;
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

  // Read at most one byte past the cap: the file may have grown since fstat.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (filled <= maxBytes) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, Describe("reading", file, errno));
      return ReadResult::kError;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > maxBytes) return tooLarge();
  bytes.resize(filled);
  *content = std::move(bytes);
  return ReadResult::kOk;
}

fs::path TemporaryPathFor(const fs::path& target) {
  fs::path temp = target;
  temp += ".tmp";
  return temp;
}

bool WriteFileAtomically(const fs::path& target, std::string_view content, std::string* error) {
  const fs::path temp = TemporaryPathFor(target);
  FileDescriptor fd(OpenForWrite(temp, O_WRONLY | O_CREAT | O_TRUNC));
  if (!fd.valid()) {
    SetError(error, Describe("creating", temp, errno));
    return false;
  }
  const auto fail = [&](const char* action, const fs::path& path) {
    SetError(error, Describe(action, path, errno));
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  };
  if (!WriteAll(fd.get(), content)) return fail("writing", temp);
  if (!Sync(fd.get(), FileStep::kSync)) return fail("syncing", temp);
  if (fd.Close() != 0) return fail("closing", temp);

  const bool renameFails = FileFaults::Triggered(FileStep::kRename);
  if (renameFails) errno = EIO;
  if (renameFails || ::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing", target);
  return SyncFolder(FolderOf(target), error);
}

bool AppendLine(const fs::path& file, std::string_view line, std::string* error) {
  FileDescriptor fd(OpenForWrite(file, O_RDWR | O_CREAT | O_APPEND));
  if (!fd.valid()) {
    SetError(error, Describe("opening", file, errno));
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

bool ProbeWritable(const fs::path& folder, std::string* error) {
  const fs::path probe = folder / ".write-probe";
  FileDescriptor fd(OpenForWrite(probe, O_WRONLY | O_CREAT | O_TRUNC));
  if (!fd.valid()) {
    SetError(error, Describe("cannot create files in", folder, errno));
    return false;
  }
  fd.Close();
  std::error_code ignored;
  fs::remove(probe, ignored);
  return true;
}

fs::path MoveAside(const fs::path& file, std::string_view suffix, std::string* error) {
  fs::path aside;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    aside = file;
    if (attempt > 1) aside += fmt::format(".{}", attempt);
    aside += std::string(suffix);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  // After 100 taken names the last one is reused rather than leaving the bad file in place.
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    SetError(error, Describe("moving aside", file, errno));
    return {};
  }
  return aside;
}

}  // namespace engine
