// Careful file operations for the data folder: capped reads, atomic replacement, appends,
// and moving a bad file aside. Errors come back as a message; nothing throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadResult { kOk, kMissing, kTooLarge, kError };

/// Reads the whole of `file` into `content` if it holds at most `maxBytes` bytes.
/// kMissing when there is no such file; kTooLarge and kError set `error`.
ReadResult ReadFileCapped(const std::filesystem::path& file, std::size_t maxBytes, std::string* content,
                          std::string* error);

/// The temporary file that WriteFileAtomically uses for `target`: same folder, ".tmp" added.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

/// Replaces `target` with `content` so that a reader (or a restart after a crash) finds either
/// the old file or the new one, whole: temporary file, write, fsync, rename, fsync of the folder.
/// On failure the temporary file is removed and `error` says what failed. A failure while
/// syncing the folder comes after the rename: the new file is in place but may not be durable.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error);

/// Appends `line` and a newline to `file`, creating it. If the file ends in a torn line
/// (no final newline) a newline goes first, so the new line stays readable on its own.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string* error);

/// True when files can be created in `folder` (it creates and removes a probe file).
bool ProbeWritable(const std::filesystem::path& folder, std::string* error);

/// Renames `file` to `file` + `suffix` beside it; if that name is taken, to `file` + ".2" +
/// `suffix`, ".3", and so on, so that an earlier copy is never overwritten.
/// Returns the new path, or an empty path and `error` on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string* error);

}  // namespace engine
