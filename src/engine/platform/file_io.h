// Careful file operations for the data folder: opening that never blocks on a FIFO or a device,
// atomic replacement under a temporary name of its own, appends, and keeping a file aside.
// Errors come back as a message; nothing throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Closes the descriptor on every path out of a scope.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now and reports the result; close can report a delayed write error.
  int Close();
  int Release();

 private:
  int fd_ = -1;
};

/// Opens `file` with `flags` (O_RDONLY, O_WRONLY | O_CREAT, ...) without waiting: a FIFO or a
/// device in place of the file would make a plain open block. Anything but a regular file is
/// refused with an `error` that names its kind; the descriptor returned blocks as usual.
/// `missing` (optional) is set when the file does not exist (and O_CREAT was not given).
/// Messages do not name the file: the caller knows which one it opened.
FileDescriptor OpenRegularFile(const std::filesystem::path& file, int flags, std::string* error,
                               bool* missing = nullptr);

/// True when a file may be written at `target`: nothing is there yet, or a regular file is (a
/// link is followed). Otherwise false, with `error` naming what is there ("is a device, not a
/// regular file"): writing there would feed a device or a FIFO, or replace it.
bool IsRegularOrMissing(const std::filesystem::path& target, std::string* error);

/// Replaces `target` with `content` so that a reader (or a restart after a crash) finds either
/// the old file or the new one, whole: a temporary file of this write's own beside the target,
/// write, fsync, rename, fsync of the folder. Writers that run at once never share a temporary
/// file. On failure the temporary file is removed and `error` says what failed. A failure while
/// syncing the folder comes after the rename: the new file is in place but may not be durable.
/// A target that is not a regular file (a device, a FIFO, a socket, a folder) is left alone and
/// refused before anything is written.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error);

/// True when `candidate` is a temporary file that WriteFileAtomically made for `target`.
bool IsTemporaryFor(const std::filesystem::path& target, const std::filesystem::path& candidate);

/// Removes the temporary files of writes to `target` that were killed before their rename.
/// Only the process that holds the folder's lock may call it: another's write may be under way.
void RemoveStaleTemporaries(const std::filesystem::path& target);

/// Appends `line` and a newline to `file`, creating it. If the file ends in a torn line
/// (no final newline) a newline goes first, so the new line stays readable on its own.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string* error);

/// Makes `file` an empty regular file, creating it or cutting an existing one to nothing.
bool CreateEmptyFile(const std::filesystem::path& file, std::string* error);

/// True when files can be created in `folder` (it creates and removes a probe file).
bool ProbeWritable(const std::filesystem::path& folder, std::string* error);

/// Writes `content` beside `file` as `file` + `suffix`, or `file` + ".2" + `suffix`, ".3", and so
/// on, whichever is free first, so that an earlier copy is never replaced; durably (written,
/// synced and renamed into place as WriteFileAtomically does). Returns the copy's path, or an
/// empty path and `error`.
std::filesystem::path WriteAside(const std::filesystem::path& file, std::string_view suffix,
                                 std::string_view content, std::string* error);

/// Renames `file` to `file` + `suffix` beside it; if that name is taken, to `file` + ".2" +
/// `suffix`, ".3", and so on, so that an earlier copy is never overwritten (the rename itself
/// refuses a taken name). Returns the new path, or an empty path and `error` on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string* error);

}  // namespace engine
