// The one way the game reads its data files (the store, the levels, the event log): a regular
// file read whole up to a size cap, and JSON parsed with a nesting limit into errors that say
// where the text is wrong. Messages never name the file; callers put its name in front.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DataFileStatus { kOk, kMissing, kUnusable };

/// Objects or lists nested deeper than this make a text unusable; no data file needs more than 4.
inline constexpr int kMaxJsonDepth = 16;

/// Reads all of `file` into `content` if it is a regular file of at most `maxBytes` bytes.
/// A FIFO, a device or a folder in its place is refused at once, without waiting on it.
/// kUnusable sets `error` ("is a FIFO, not a regular file", "is larger than 1048576 bytes").
DataFileStatus ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* content,
                            std::string* error);

/// Parses `text` as one JSON value. On failure `error` says where it is wrong: the field for a
/// number too large to hold or a nesting too deep ("gas_cans[2].x: number out of range (1e400)"),
/// otherwise the line and column ("line 3, column 14: not valid JSON (...)").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error);

}  // namespace engine
