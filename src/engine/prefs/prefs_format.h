// The text form of the preferences file (prefs.json):
//   {"version": 1, "entries": {"Coin": {"type": "int", "value": 30},
//                              "FuelSpeed": {"type": "float", "value": 0.08},
//                              "Name": {"type": "string", "value": "Ann"}}}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_backend.h"

namespace engine {

/// Files larger than this are refused as corrupt, and a store that would encode larger is not written.
inline constexpr std::size_t kMaxPrefsFileBytes = 4u * 1024 * 1024;
inline constexpr int kPrefsFormatVersion = 1;

/// Entries in key order, indented, with a final newline. "int" values are 32-bit integers;
/// "float" values are the shortest decimal that reads back as the same float, or the strings
/// "nan", "inf", "-inf"; "string" values are UTF-8 (invalid bytes are written as U+FFFD).
std::string EncodePrefs(const PrefEntries& entries);

/// Reads the text form into `entries`. False with `error` set when the text as a whole cannot be
/// used: not valid JSON, nested too deeply (see kMaxJsonDepth), of another version, or without its
/// entries object; then `entries` is untouched. A malformed entry is left out and described in
/// `dropped` (when given), and the others are kept. Unknown fields are ignored.
bool DecodePrefs(std::string_view text, PrefEntries* entries, std::vector<std::string>* dropped,
                 std::string* error);

}  // namespace engine
