// The text form of the preferences file (prefs.json):
//   {"version": 1, "entries": {"Coin": {"type": "int", "value": 30},
//                              "FuelSpeed": {"type": "float", "value": 0.08},
//                              "Name": {"type": "string", "value": "Ann"}}}
#pragma once

#include <cstddef>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace engine {

/// Files larger than this are refused as corrupt, and a store that would encode larger is not written.
inline constexpr std::size_t kMaxPrefsFileBytes = 4u * 1024 * 1024;
/// Objects or arrays nested deeper than this make a file corrupt (the format itself needs 3).
inline constexpr int kMaxPrefsJsonDepth = 16;
inline constexpr int kPrefsFormatVersion = 1;

/// Entries in key order, indented, with a final newline. "int" values are 32-bit integers;
/// "float" values are the shortest decimal that reads back as the same float, or the strings
/// "nan", "inf", "-inf"; "string" values are UTF-8 (invalid bytes are written as U+FFFD).
std::string EncodePrefs(const PrefEntries& entries);

/// Reads the text form into `entries`. False with `error` set when the text is not valid JSON,
/// is nested too deeply, is of another version, or any entry is malformed; then `entries` is untouched.
/// Unknown fields are ignored.
bool DecodePrefs(const std::string& text, PrefEntries* entries, std::string* error);

}  // namespace engine
