// The data folder's lock.
#include "engine/platform/folder_lock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {

namespace {

namespace fs = std::filesystem;

/// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
  char buffer[32] = {};
  const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (got <= 0) return {};
  std::string text(buffer, static_cast<size_t>(got));
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const fs::path& folder, std::chrono::milliseconds wait,
                                              std::string* error) {
  const fs::path file = folder / kFileName;
  std::string problem;
  // O_NOFOLLOW: the holder writes its id into the file, so a link must not lead elsewhere.
  FileDescriptor fd = OpenRegularFile(file, O_RDWR | O_CREAT | O_NOFOLLOW, &problem);
  if (!fd.valid()) {
    if (error) *error = fmt::format("cannot open the lock file {}: {}", file.string(), problem);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      if (error) *error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno));
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string holder = HolderOf(fd.get());
      if (error) {
        *error = fmt::format("data folder {} is in use by another game{}", folder.string(),
                             holder.empty() ? "" : " (process " + holder + ")");
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The id only serves the message another process shows; the lock holds without it.
  const std::string id = std::to_string(::getpid());
  const bool written = ::ftruncate(fd.get(), 0) == 0 && ::pwrite(fd.get(), id.data(), id.size(), 0) > 0;
  static_cast<void>(written);
  return FolderLock(std::move(fd));
}

}  // namespace engine
