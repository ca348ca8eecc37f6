// Encoding and strict decoding of the preferences file.
#include "engine/prefs/prefs_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/data_file.h"

namespace engine {
namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// JSON has no number for NaN or the infinities, so they become three fixed strings, which
// ReadFloat accepts in exactly these spellings.
ordered_json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The shortest decimal keeps the file readable ("0.12", not "0.11999999731779099"), but only
  // if reading it back as a double and narrowing gives the same float; otherwise the exact double.
  char buffer[32];
  double written = value;
  // Converting the float itself, not its widened double, is what gives the short digits: 0.12f
  // yields "0.12", which is parsed to the double 0.12 and so dumped as 0.12.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = 0;
  if (ec == std::errc() && std::from_chars(buffer, end, parsed).ec == std::errc() &&
      static_cast<float>(parsed) == value) {
    written = parsed;
  }
  return written;
}

// The type tag is what tells an int 3 from a float 3 on reading. The last branch takes whatever is
// neither int nor float, so a fourth alternative in PrefValue would make std::get throw here until
// it gets its own branch and one in ReadEntry.
ordered_json ValueToJson(const PrefValue& value) {
  ordered_json entry;
  if (const int* number = std::get_if<int>(&value)) {
    entry["type"] = "int";
    entry["value"] = *number;
  } else if (const float* real = std::get_if<float>(&value)) {
    entry["type"] = "float";
    entry["value"] = FloatToJson(*real);
  } else {
    entry["type"] = "string";
    entry["value"] = std::get<std::string>(value);
  }
  return entry;
}

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Accepts only whole numbers in the range of int and leaves `out` alone on failure. A number
// written with a fraction, such as 30.0, is stored by the parser as floating point and refused.
bool ReadInt(const json& value, PrefValue* out) {
  // The unsigned case goes first because is_number_integer is true for unsigned values too, and a
  // huge one read as int64 could wrap to a negative number.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // Checked before narrowing: 2147483647 passes, 2147483648 is refused.
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    *out = static_cast<int>(number);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(number);
  return true;
}

bool ReadFloat(const json& value, PrefValue* out) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan")
      *out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "inf")
      *out = std::numeric_limits<float>::infinity();
    else if (text == "-inf")
      *out = -std::numeric_limits<float>::infinity();
    else
      return false;
    return true;
  }
  // Whole numbers count as well, so a value written as 3 reads as 3.0f.
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // Doubles within half a step above FLT_MAX still round to FLT_MAX; beyond that is not a float.
  constexpr double kRoundsToMax = static_cast<double>(FLT_MAX) + 0x1p103;
  // The bound is 2^128 - 2^103, and the comparison is strict because a tie there would round up
  // out of range. FLT_MAX itself needs this margin: its shortest decimal, 3.4028235e+38, is
  // slightly above FLT_MAX as a double, and must still load as FLT_MAX.
  if (!(std::fabs(number) < kRoundsToMax)) return false;
  *out = std::fabs(number) > FLT_MAX ? std::copysign(FLT_MAX, static_cast<float>(number))
                                     : static_cast<float>(number);
  return true;
}

// Checks shape, then type, then value, and stops at the first problem. Each message starts with
// the key, since DecodePrefs passes it on to `dropped` without adding the key itself.
bool ReadEntry(const std::string& key, const json& entry, PrefValue* out, std::string* error) {
  const std::string where = "entry '" + key + "': ";
  if (!entry.is_object()) return Fail(error, where + "not an object");
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  if (type == entry.end() || !type->is_string()) return Fail(error, where + "no type");
  if (value == entry.end()) return Fail(error, where + "no value");
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    if (!ReadInt(*value, out)) return Fail(error, where + "value is not a 32-bit integer");
  } else if (name == "float") {
    if (!ReadFloat(*value, out)) return Fail(error, where + "value is not a float");
  } else if (name == "string") {
    if (!value->is_string()) return Fail(error, where + "value is not a string");
    *out = value->get<std::string>();
  } else {
    return Fail(error, where + "unknown type '" + name + "'");
  }
  return true;
}

}  // namespace

std::string EncodePrefs(const PrefEntries& entries) {
  ordered_json root;
  root["version"] = kPrefsFormatVersion;
  // Set explicitly so that an empty store is written as {} and not null, which DecodePrefs would
  // refuse.
  root["entries"] = ordered_json::object();
  for (const auto& [key, value] : entries) root["entries"][key] = ValueToJson(value);
  // With the default handler dump throws on invalid UTF-8; replacing the bytes lets the other
  // entries be written despite one bad string.
  return root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// Works on two levels: a problem with the document as a whole returns false, while a problem
// inside one entry costs only that entry. The result is therefore true even if every entry was
// dropped.
bool DecodePrefs(std::string_view text, PrefEntries* entries, std::vector<std::string>* dropped,
                 std::string* error) {
  std::optional<json> parsed = ParseJson(text, error);
  if (!parsed) return false;
  const json& root = *parsed;
  if (!root.is_object()) return Fail(error, "the top level is not an object");
  const auto version = root.find("version");
  // A version of 1.0 is refused here too, as it is not an integer to the parser.
  if (version == root.end() || !version->is_number_integer()) return Fail(error, "no version number");
  if (*version != kPrefsFormatVersion) return Fail(error, "unsupported version " + version->dump());
  const auto stored = root.find("entries");
  if (stored == root.end() || !stored->is_object()) return Fail(error, "no entries object");

  // Entries are gathered here and moved out only at the end, so the caller's map is replaced as a
  // whole, not merged into.
  PrefEntries decoded;
  for (const auto& [key, entry] : stored->items()) {
    PrefValue value;
    std::string problem;
    if (ReadEntry(key, entry, &value, &problem)) {
      decoded.emplace(key, std::move(value));
    } else if (dropped) {
      // The entry's text goes into the message, so that the log keeps what the file held.
      std::string was = entry.dump();
      // Long entries are cut to 77 bytes plus the dots, 80 in all, so one large string can't flood
      // the log.
      if (was.size() > 80) was = was.substr(0, 77) + "...";
      dropped->push_back(problem + ", was " + was);
    }
  }
  *entries = std::move(decoded);
  return true;
}

}  // namespace engine
