// Writing and strict reading of replay lines.
#include "app/replay/replay_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/input/key_names.h"
#include "engine/platform/data_file.h"
#include "engine/prefs/prefs_format.h"
#include "game/core/PrefsCatalog.h"

namespace app {

namespace {

// Every field of InputState is written to the file and read back. A new field must be added to
// EncodeFrame and ReadFrame (and docs/replay-format.md), or replays lose it: this stops the build
// until then. Keys go by name, so the key set may grow freely.
constexpr bool InputStateHasTheRecordedFields() {
  using State = engine::InputState;
  // Each field tested here must start where the one before it ends, and the struct may end only in
  // padding smaller than its alignment. An int put between focusLost and keysHeld would move
  // keysHeld and fail the build.
  return offsetof(State, pointerPosition) == 4 &&  // after pointerHeld, pointerPressed, pointerReleased
         offsetof(State, pointerVirtual) == offsetof(State, pointerPosition) + sizeof(glm::vec2) &&
         offsetof(State, focusLost) == offsetof(State, pointerVirtual) + sizeof(bool) &&
         offsetof(State, keysHeld) == offsetof(State, focusLost) + sizeof(bool) &&
         offsetof(State, keysPressed) == offsetof(State, keysHeld) + sizeof(State::keysHeld) &&
         sizeof(State) < offsetof(State, keysPressed) + sizeof(State::keysPressed) + alignof(State);
}
static_assert(InputStateHasTheRecordedFields(), "a new input field must be recorded in replays");

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// EncodeHeader writes this under the key replay and ReadHeader compares it before anything else;
// changing it would make existing recordings unreadable.
constexpr const char* kMagic = "horde-highway";
// Pointer positions are pixels of a screen at most 16384 wide; a little room beyond for drags.
constexpr double kMaxCoordinate = 1.0e6;

/// The shortest decimal that reads back as the same float, as the double the reader will see.
double FloatNumber(float value) {
  char buffer[32];
  // 0.1f becomes the text 0.1 and then the double 0.1, which the JSON writer prints as 0.1;
  // widening the float directly would print 0.10000000149011612.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = 0.0;
  if (ec == std::errc() && std::from_chars(buffer, end, parsed).ec == std::errc() &&
      static_cast<float>(parsed) == value)
    return parsed;
  // Reached when the decimal, rounded to a double and then to a float, misses the value. Plain
  // widening is exact for finite values, only longer in the file.
  return value;
}

std::string Line(const ordered_json& object) {
  // Indent -1 keeps the object on one line, and the writer escapes newlines inside strings, so the
  // newline added here is the only one ParseReplay finds. Invalid UTF-8 is replaced instead of
  // raising an exception.
  return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

ordered_json KeyList(const std::array<bool, static_cast<size_t>(engine::Key::Count)>& keys) {
  ordered_json names = ordered_json::array();
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i]) names.push_back(engine::KeyName(static_cast<engine::Key>(i)));
  return names;
}

/// Reads one line's object; the error says what is wrong with it, without the line number.
class Fields {
 public:
  // Keeps a reference, so the object must outlive this reader and the pointers Find returns.
  explicit Fields(const json& object) : object_(object) {}

  const json* Find(const char* name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  bool Has(const char* name) const { return Find(name) != nullptr; }

  bool Unsigned(const char* name, uint64_t max, uint64_t& out, std::string* error) const {
    const json* value = Find(name);
    // The JSON parser stores whole numbers without a minus sign as unsigned, so -1 and 5.0 are
    // both refused here.
    if (!value || !value->is_number_unsigned() || value->get<uint64_t>() > max)
      return Fail(error, name, fmt::format("must be a whole number from 0 to {}", max));
    out = value->get<uint64_t>();
    return true;
  }
  bool Int(const char* name, int min, int max, int& out, std::string* error) const {
    const json* value = Find(name);
    if (!value || !value->is_number_integer() || value->get<int64_t>() < min || value->get<int64_t>() > max)
      return Fail(error, name, fmt::format("must be a whole number from {} to {}", min, max));
    out = static_cast<int>(value->get<int64_t>());
    return true;
  }
  bool Number(const char* name, double min, double max, double& out, std::string* error) const {
    const json* value = Find(name);
    // Written as a negated in-range test so that a NaN, for which both comparisons are false,
    // would be refused too.
    if (!value || !value->is_number() || !(value->get<double>() >= min && value->get<double>() <= max))
      return Fail(error, name, fmt::format("must be a number from {} to {}", min, max));
    out = value->get<double>();
    return true;
  }
  bool Float(const char* name, double min, double max, float& out, std::string* error) const {
    double number = 0.0;
    if (!Number(name, min, max, number, error)) return false;
    out = static_cast<float>(number);
    return true;
  }
  bool Text(const char* name, std::string& out, std::string* error) const {
    const json* value = Find(name);
    if (!value || !value->is_string()) return Fail(error, name, "must be a text");
    out = value->get<std::string>();
    return true;
  }
  /// An optional flag: absent means false.
  bool Flag(const char* name, bool& out, std::string* error) const {
    const json* value = Find(name);
    // Cleared before the lookup because EncodeFrame writes a flag only when it is true; an absent
    // one must not leave an older value in out.
    out = false;
    if (!value) return true;
    if (!value->is_boolean()) return Fail(error, name, "must be true or false");
    out = value->get<bool>();
    return true;
  }
  bool Hash(const char* name, uint64_t& out, std::string* error) const {
    const json* value = Find(name);
    const std::string* text = value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
    // The length test, plus the demand that parsing stops exactly at the end, leaves just 16 hex
    // digits, which always fit 64 bits. A sign or a 0x prefix stops the parse early and is
    // refused.
    if (!text || text->size() != 16 ||
        std::from_chars(text->data(), text->data() + text->size(), out, 16).ptr !=
            text->data() + text->size())
      return Fail(error, name, "must be 16 hexadecimal digits");
    return true;
  }
  /// An optional list of key names: absent means none.
  bool Keys(const char* name, std::array<bool, static_cast<size_t>(engine::Key::Count)>& out,
            std::string* error) const {
    out.fill(false);
    const json* value = Find(name);
    if (!value) return true;
    if (!value->is_array()) return Fail(error, name, "must be a list of key names");
    for (const json& entry : *value) {
      const auto key =
          entry.is_string() ? engine::KeyFromName(entry.get_ref<const std::string&>()) : std::nullopt;
      if (!key) return Fail(error, name, fmt::format("{} is not a key", entry.dump()));
      out[static_cast<size_t>(*key)] = true;
    }
    return true;
  }

  static bool Fail(std::string* error, std::string_view field, std::string_view message) {
    if (error) *error = fmt::format("{}: {}", field, message);
    return false;
  }

 private:
  const json& object_;
};

bool ParseObject(std::string_view line, json& out, std::string* error) {
  std::optional<json> parsed = engine::ParseJson(line, error);
  if (!parsed) {
    // The text is a single line: its number is the file's, given by the caller.
    constexpr std::string_view kFirstLine = "line 1, ";
    if (error && error->starts_with(kFirstLine)) error->erase(0, kFirstLine.size());
    return false;
  }
  if (!parsed->is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  out = std::move(*parsed);
  return true;
}

/// The highest level number the store takes.
int StoredLevelMax() {
  const game::PrefKey* level = game::FindPrefKey("Level");
  return level ? static_cast<int>(level->max) : std::numeric_limits<int>::max();
}

bool ReadHeader(const json& object, ReplayHeader& header, std::string* error) {
  const Fields fields(object);
  const json* magic = fields.Find("replay");
  if (!magic || *magic != kMagic) {
    if (error) *error = "not a Horde Highway replay";
    return false;
  }
  int version = 0;
  if (!fields.Int("version", 1, std::numeric_limits<int>::max(), version, error)) return false;
  // Tested before the remaining fields, so a file of another version is reported as such and not
  // as lacking some field.
  if (version != kReplayFormatVersion) {
    if (error)
      *error = fmt::format("a replay of format version {}; this program reads version {}", version,
                           kReplayFormatVersion);
    return false;
  }
  uint64_t seed = 0;
  if (!fields.Text("program", header.program, error) || !fields.Text("mode", header.mode, error) ||
      !fields.Text("bot", header.bot, error) ||
      !fields.Unsigned("seed", std::numeric_limits<uint32_t>::max(), seed, error) ||
      !fields.Int("level", 1, StoredLevelMax(), header.level, error))
    return false;
  header.seed = static_cast<uint32_t>(seed);
  if (header.mode != "window" && header.mode != "headless")
    return Fields::Fail(error, "mode", "must be \"window\" or \"headless\"");
  const json* screen = fields.Find("screen");
  // The array and size tests must come first, since indexing a const JSON array past its end is
  // undefined. A width or height of 0, the struct's default, is refused, so the recorder has to
  // fill in the screen before EncodeHeader.
  if (!screen || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
      !(*screen)[1].is_number_integer() || (*screen)[0] < 1 || (*screen)[0] > 16384 || (*screen)[1] < 1 ||
      (*screen)[1] > 16384)
    return Fields::Fail(error, "screen", "must be [width, height] in pixels, each from 1 to 16384");
  header.screenWidth = (*screen)[0].get<int>();
  header.screenHeight = (*screen)[1].get<int>();
  // Replays from before the daily chest have no date: nothing daily was offered then.
  if (fields.Find("today") && !fields.Int("today", 0, 99991231, header.today, error)) return false;
  const json* prefs = fields.Find("prefs");
  std::string prefsError;
  std::vector<std::string> dropped;
  // DecodePrefs takes text, so the nested object is written out again for it. The null test comes
  // first and keeps dump from being called on a missing field.
  if (!prefs || !engine::DecodePrefs(prefs->dump(), &header.prefs, &dropped, &prefsError))
    return Fields::Fail(error, "prefs", prefs ? prefsError : "missing");
  // The store keeps good entries beside bad ones; a replay must start from every value it recorded.
  if (!dropped.empty()) return Fields::Fail(error, "prefs", dropped.front());
  // The same ranges as the store's: a value the store would not start from is never played.
  if (const std::string bad = game::FirstInvalidValue(header.prefs); !bad.empty())
    return Fields::Fail(error, "prefs", bad);
  return true;
}

bool ReadFrame(const Fields& fields, ReplayFrame& frame, std::string* error) {
  double x = 0.0, y = 0.0;
  engine::InputState& input = frame.input;
  // Stops at the first bad field, which the error then names. Duration and position are required;
  // flags and key lists may be absent.
  if (!fields.Float("dt", 0.0, 1.0, frame.dt, error) ||
      !fields.Number("x", -kMaxCoordinate, kMaxCoordinate, x, error) ||
      !fields.Number("y", -kMaxCoordinate, kMaxCoordinate, y, error) ||
      !fields.Flag("held", input.pointerHeld, error) ||
      !fields.Flag("pressed", input.pointerPressed, error) ||
      !fields.Flag("released", input.pointerReleased, error) ||
      !fields.Flag("virtual", input.pointerVirtual, error) ||
      !fields.Flag("focus_lost", input.focusLost, error) ||
      !fields.Keys("keys_held", input.keysHeld, error) ||
      !fields.Keys("keys_pressed", input.keysPressed, error))
    return false;
  // Narrowing gives back the recorded float, because FloatNumber wrote a decimal that survives
  // this very conversion.
  input.pointerPosition = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

bool ReadSummary(const json* object, ReplaySummary& summary, std::string* error) {
  if (!object || !object->is_object()) return Fields::Fail(error, "summary", "must be an object");
  const Fields fields(*object);
  constexpr int kBig = std::numeric_limits<int>::max();
  constexpr int kSmall = std::numeric_limits<int>::min();
  std::string where;
  // Errors go to a local text first so that they can be prefixed: a bad level is reported under
  // summary.level. The playedLevel member has no key in the file and keeps its default.
  const bool read = fields.Text("state", summary.state, &where) &&
                    fields.Int("level", kSmall, kBig, summary.level, &where) &&
                    fields.Int("stored_level", kSmall, kBig, summary.storedLevel, &where) &&
                    fields.Int("coin_total", kSmall, kBig, summary.coinTotal, &where) &&
                    fields.Int("coins_collected", kSmall, kBig, summary.coinsCollected, &where) &&
                    fields.Int("zombies_killed", kSmall, kBig, summary.zombiesKilled, &where) &&
                    fields.Float("fuel_left", -1.0e9, 1.0e9, summary.fuelLeft, &where) &&
                    fields.Number("sim_seconds", 0.0, 1.0e12, summary.simSeconds, &where) &&
                    fields.Unsigned("frames", std::numeric_limits<uint64_t>::max(), summary.frames, &where);
  if (!read && error) *error = "summary." + where;
  return read;
}

/// One line after the header, into `replay`.
bool ReadLine(const json& object, Replay& replay, std::string* error) {
  const Fields fields(object);
  // The end line closes the recording, so even a well-formed frame after it is refused.
  if (replay.end) {
    if (error) *error = "a line after the end of the recording";
    return false;
  }
  const uint64_t frames = replay.frames.size();
  uint64_t number = 0;
  if (fields.Has("f")) {
    if (!fields.Unsigned("f", std::numeric_limits<uint64_t>::max(), number, error)) return false;
    // Frames are numbered from 1 without gaps. With two frames read, the next must be 3; a 4
    // points to a lost line and a 2 to a repeated one.
    if (number != frames + 1)
      return Fields::Fail(error, "f", fmt::format("frame {} where {} was due", number, frames + 1));
    // Built apart and appended only once complete, so a broken last line leaves no half-filled
    // frame behind when ParseReplay settles for the frames before it.
    ReplayFrame frame;
    if (!ReadFrame(fields, frame, error)) return false;
    replay.frames.push_back(frame);
    return true;
  }
  if (fields.Has("check")) {
    ReplayCheck check;
    if (!fields.Unsigned("check", frames, check.frame, error) || !fields.Hash("hash", check.hash, error))
      return false;
    // A check belongs directly after the frame it names and may not be given twice. With 60 frames
    // read, 61 fails the range above, 59 fails the first test here, and a second 60 fails the
    // other.
    if (check.frame != frames || (!replay.checks.empty() && replay.checks.back().frame >= check.frame))
      return Fields::Fail(error, "check",
                          fmt::format("a check of frame {} after frame {}", check.frame, frames));
    replay.checks.push_back(check);
    return true;
  }
  if (fields.Has("end")) {
    ReplayEnd end;
    if (!fields.Unsigned("end", std::numeric_limits<uint64_t>::max(), end.frames, error)) return false;
    // Catches frames missing just before the end line, which the numbering test cannot see.
    if (end.frames != frames)
      return Fields::Fail(error, "end",
                          fmt::format("says {} frames, the recording has {}", end.frames, frames));
    if (!fields.Hash("hash", end.hash, error) || !ReadSummary(fields.Find("summary"), end.summary, error))
      return false;
    replay.end = end;
    return true;
  }
  if (error) *error = "neither a frame, a check nor the end";
  return false;
}

}  // namespace

std::string HashText(uint64_t hash) {
  // The zero padding matters: 255 becomes 00000000000000ff, and Fields::Hash refuses text of any
  // other length.
  return fmt::format("{:016x}", hash);
}

std::string ReplaySummary::ToLine() const {
  // The name level stands for playedLevel here, while ToJson writes the level member under that
  // name, so the two can show different numbers.
  return fmt::format(
      "state={} level={} stored_level={} coin_total={} coins_collected={} zombies_killed={} fuel_left={:.3f} "
      "sim_seconds={:.2f} frames={}",
      state, playedLevel, storedLevel, coinTotal, coinsCollected, zombiesKilled, fuelLeft, simSeconds,
      frames);
}

nlohmann::ordered_json ReplaySummary::ToJson() const {
  // ReadSummary looks these keys up by name and requires every one, so a key renamed here must be
  // renamed there too. simSeconds needs no FloatNumber: it is a double already, and the writer
  // prints doubles so that they read back equal.
  return {
      {"state", state},
      {"level", level},
      {"stored_level", storedLevel},
      {"coin_total", coinTotal},
      {"coins_collected", coinsCollected},
      {"zombies_killed", zombiesKilled},
      {"fuel_left", FloatNumber(fuelLeft)},
      {"sim_seconds", simSeconds},
      {"frames", frames},
  };
}

std::string EncodeHeader(const ReplayHeader& header) {
  // EncodePrefs gives JSON text; parsing it nests the values as an object instead of one quoted
  // string.
  json prefs = json::parse(engine::EncodePrefs(header.prefs));
  // A brace list whose elements are all pairs starting with a text becomes an object, in the order
  // written here; the screen pair starts with a number and so becomes an array.
  return Line({
      {"replay", kMagic},
      {"version", kReplayFormatVersion},
      {"program", header.program},
      {"mode", header.mode},
      {"bot", header.bot},
      {"seed", header.seed},
      {"level", header.level},
      {"screen", {header.screenWidth, header.screenHeight}},
      {"today", header.today},
      {"prefs", prefs},
  });
}

// The numbers passed in must run 1, 2, 3 without a gap, or ReadLine refuses the file. Leaving out
// false flags and empty key lists keeps idle frames short.
std::string EncodeFrame(uint64_t number, const ReplayFrame& frame) {
  const engine::InputState& input = frame.input;
  ordered_json line = {
      {"f", number},
      {"dt", FloatNumber(frame.dt)},
      {"x", FloatNumber(input.pointerPosition.x)},
      {"y", FloatNumber(input.pointerPosition.y)},
  };
  if (input.pointerHeld) line["held"] = true;
  if (input.pointerPressed) line["pressed"] = true;
  if (input.pointerReleased) line["released"] = true;
  if (input.pointerVirtual) line["virtual"] = true;
  if (input.focusLost) line["focus_lost"] = true;
  if (ordered_json keys = KeyList(input.keysHeld); !keys.empty()) line["keys_held"] = std::move(keys);
  if (ordered_json keys = KeyList(input.keysPressed); !keys.empty()) line["keys_pressed"] = std::move(keys);
  return Line(line);
}

std::string EncodeCheck(const ReplayCheck& check) {
  return Line({{"check", check.frame}, {"hash", HashText(check.hash)}});
}

std::string EncodeEnd(const ReplayEnd& end) {
  return Line({{"end", end.frames}, {"hash", HashText(end.hash)}, {"summary", end.summary.ToJson()}});
}

std::optional<Replay> ParseReplay(std::string_view text, std::string* error) {
  if (text.empty()) {
    if (error) *error = "is empty";
    return std::nullopt;
  }
  Replay replay;
  size_t lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t newline = text.find('\n', start);
    const bool lastPiece = newline == std::string_view::npos;
    const std::string_view line = text.substr(start, lastPiece ? std::string_view::npos : newline - start);
    start = lastPiece ? text.size() : newline + 1;
    ++lineNumber;

    std::string problem;
    json object;
    bool read = ParseObject(line, object, &problem);
    if (read)
      read =
          lineNumber == 1 ? ReadHeader(object, replay.header, &problem) : ReadLine(object, replay, &problem);
    if (read) continue;
    // A run that stopped in the middle of a write leaves a last line without its newline.
    if (lastPiece && lineNumber > 1 && !replay.end) {
      replay.cutOff = true;
      break;
    }
    if (error) *error = fmt::format("line {}: {}", lineNumber, problem);
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error) {
  std::string text, problem;
  switch (engine::ReadDataFile(file, kMaxReplayBytes, &text, &problem)) {
    case engine::DataFileStatus::kOk:
      break;
    case engine::DataFileStatus::kMissing:
      problem = "no such file";
      [[fallthrough]];
    case engine::DataFileStatus::kUnusable:
      if (error) *error = fmt::format("{}: {}", file.string(), problem);
      return std::nullopt;
  }
  auto replay = ParseReplay(text, &problem);
  if (!replay && error) *error = fmt::format("{}: {}", file.string(), problem);
  return replay;
}

}  // namespace app
