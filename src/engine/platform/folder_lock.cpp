// The data folder's lock.
#include "engine/platform/folder_lock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::function<void()>& WaitHook() {
  static std::function<void()> hook;
  return hook;
}

/// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(const fs::path& file) {
  std::string ignored;
  FileDescriptor fd = OpenRegularFile(file, O_RDONLY | O_NOFOLLOW, &ignored);
  char buffer[32] = {};
  const ssize_t got = fd.valid() ? ::pread(fd.get(), buffer, sizeof buffer - 1, 0) : 0;
  if (got <= 0) return {};
  std::string text(buffer, static_cast<size_t>(got));
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

/// Takes the flock of `fd`, trying again until `deadline` while another holds it. 0, or the
/// errno of the failure (EWOULDBLOCK: still taken at the deadline).
int LockBefore(int fd, Clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (Clock::now() >= deadline) return EWOULDBLOCK;
    if (WaitHook()) WaitHook()();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

/// True when `fd` is the file at `path` (same device and inode); `follow` follows a link there.
bool SameFile(int fd, const fs::path& path, bool follow) {
  struct stat held {
  }, there{};
  if (::fstat(fd, &held) != 0) return false;
  if ((follow ? ::stat(path.c_str(), &there) : ::lstat(path.c_str(), &there)) != 0) return false;
  return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

/// Removes what stands at `file` when it is not a regular file, which no game leaves there: a
/// FIFO, a socket, a device node, a link (not what it leads to), an empty folder. A folder that
/// holds something stays as it is.
void ReplaceStray(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return;
  const int removed = S_ISDIR(info.st_mode) ? ::rmdir(file.c_str()) : ::unlink(file.c_str());
  if (removed == 0) Log().warn("data folder: {} was not a regular file; it is replaced", file.string());
}

}  // namespace

void FolderLock::OnWaitForTests(std::function<void()> hook) {
  WaitHook() = std::move(hook);
}

std::optional<FolderLock> FolderLock::Acquire(const fs::path& folder, std::chrono::milliseconds wait,
                                              std::string* error) {
  const fs::path file = folder / kFileName;
  const auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const auto inUse = [&] {
    const std::string holder = HolderOf(file);
    return fail(fmt::format("data folder {} is in use by another game{}", folder.string(),
                            holder.empty() ? "" : " (process " + holder + ")"));
  };
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid())
    return fail(fmt::format("cannot open the data folder {}: {}", folder.string(), std::strerror(errno)));
  const Clock::time_point deadline = Clock::now() + wait;
  int failure = LockBefore(dir.get(), deadline);
  if (failure == EWOULDBLOCK) return inUse();
  // A file system that cannot lock a folder (some network ones): the lock file alone holds it.
  if (failure != 0) dir = FileDescriptor();

  // Only the holder of the folder touches the lock file from here on.
  if (dir.valid()) ReplaceStray(file);
  std::string problem;
  // O_NOFOLLOW: the holder writes its id into the file, so a link must not lead elsewhere.
  FileDescriptor note = OpenRegularFile(file, O_RDWR | O_CREAT | O_NOFOLLOW, &problem);
  if (note.valid()) {
    failure = LockBefore(note.get(), deadline);  // held by an older version, which locks only it
    if (failure == EWOULDBLOCK) return inUse();
    if (failure != 0) problem = std::string("cannot lock: ") + std::strerror(failure);
  }
  if (!note.valid() || failure != 0) {
    if (!dir.valid()) return fail(fmt::format("cannot open the lock file {}: {}", file.string(), problem));
    Log().warn("data folder: the lock file {}: {}; the folder is locked all the same", file.string(),
               problem);
    return FolderLock(folder, std::move(dir), FileDescriptor());
  }
  // The id only serves the message another process shows; the lock holds without it.
  const std::string id = std::to_string(::getpid());
  const bool written = ::ftruncate(note.get(), 0) == 0 && ::pwrite(note.get(), id.data(), id.size(), 0) > 0;
  static_cast<void>(written);
  return FolderLock(folder, std::move(dir), std::move(note));
}

bool FolderLock::StillHeld() const {
  if (lost_) return false;
  // The folder is followed as open() followed it (a link to the folder is fine); the lock file
  // was opened without following, so a link in its place is not the file held.
  if (folder_.valid() && !SameFile(folder_.get(), path_, true)) return false;
  return !file_.valid() || SameFile(file_.get(), path_ / kFileName, false);
}

bool FolderLock::Renew(std::string* error) {
  if (StillHeld()) return true;
  if (!lost_) {
    Log().warn(
        "data folder {} is not the one this game locked (it was moved or deleted and made again); "
        "nothing is saved there until this game can lock it",
        path_.string());
    // Let go first: a lock of this process on the same folder would stand in the way.
    folder_ = FileDescriptor();
    file_ = FileDescriptor();
    lost_ = true;
  }
  std::string reason;
  std::optional<FolderLock> again = Acquire(path_, std::chrono::milliseconds(0), &reason);
  if (!again) {
    if (error) *error = fmt::format("not saving into a data folder this game does not hold: {}", reason);
    return false;
  }
  *this = std::move(*again);
  Log().info("data folder {} is locked again; saving there", path_.string());
  return true;
}

}  // namespace engine
