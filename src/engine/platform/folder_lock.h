// One game at a time on a data folder: an advisory lock (flock) on a lock file in the folder,
// held for as long as the lock object lives and let go by the system when the process dies.
#pragma once

#include <chrono>
#include <filesystem>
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
  /// 1234)") or when the lock file cannot be opened. The lock file keeps the holder's process
  /// id for that message.
  static std::optional<FolderLock> Acquire(const std::filesystem::path& folder,
                                           std::chrono::milliseconds wait, std::string* error);

  static constexpr const char* kFileName = "folder.lock";

 private:
  explicit FolderLock(FileDescriptor fd) : fd_(std::move(fd)) {}

  FileDescriptor fd_;
};

}  // namespace engine
