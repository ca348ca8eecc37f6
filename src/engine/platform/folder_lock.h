// One game at a time on a data folder: an advisory lock (flock) on the folder and on its lock
// file, held on open descriptors for as long as the lock object lives and let go by the system
// when the process dies. The lock holds what was opened: a folder moved or deleted and made again
// at the path is another folder, which another game can lock; StillHeld tells the holder so.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/file_io.h"

namespace engine {

class FolderLock {
 public:
  FolderLock(FolderLock&&) = default;
  FolderLock& operator=(FolderLock&&) = default;
  /// Lets go of the lock.
  ~FolderLock() = default;

  /// Takes the lock of `folder`, waiting up to `wait` while another process holds it. Fails
  /// with `error` when it stays taken ("data folder DIR is in use by another game (process
  /// 1234)") or when the folder cannot be opened. The holder's process id goes into the lock
  /// file kFileName for that message; that file is locked too, for older versions that lock only
  /// it. A lock file that is not a regular file (a FIFO, a link, a folder) is replaced.
  static std::optional<FolderLock> Acquire(const std::filesystem::path& folder,
                                           std::chrono::milliseconds wait, std::string* error);

  /// Called each time Acquire finds the lock taken and waits on (null: nothing); a test lets
  /// go of its lock there, to see the wait end.
  static void OnWaitForTests(std::function<void()> hook);

  /// True while the folder and the lock file at the path are the ones held (same device and
  /// inode), and the lock has not been lost.
  bool StillHeld() const;
  /// Called before writing into the folder: true while StillHeld. Otherwise the lock is let go
  /// (one logged warning naming the folder) and taken again on what stands at the path now,
  /// without waiting; false with `error` while that fails, and each later call tries again.
  bool Renew(std::string* error);

  static constexpr const char* kFileName = "folder.lock";

 private:
  FolderLock(std::filesystem::path path, FileDescriptor folder, FileDescriptor file)
      : path_(std::move(path)), folder_(std::move(folder)), file_(std::move(file)) {}

  std::filesystem::path path_;
  FileDescriptor folder_;
  FileDescriptor file_;
  bool lost_ = false;  // let go after the folder at the path changed; not taken again yet
};

}  // namespace engine
