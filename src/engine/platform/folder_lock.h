// One game at a time on a data folder: an advisory lock (flock) on the folder itself, held on an
// open descriptor for as long as the lock object lives and let go by the system when the process
// dies. The folder cannot be swapped under it the way a lock file can be deleted.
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

  static constexpr const char* kFileName = "folder.lock";

 private:
  FolderLock(FileDescriptor folder, FileDescriptor file)
      : folder_(std::move(folder)), file_(std::move(file)) {}

  FileDescriptor folder_;
  FileDescriptor file_;
};

}  // namespace engine
