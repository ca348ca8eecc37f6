// Fuzzes the stored values in a replay's header: any JSON value as the header's "prefs" is either
// refused with a reason, or read as exactly the entries that the store keeps from the same text,
// every one of them within its key's range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/replay_file.h"
#include "engine/platform/data_file.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_format.h"
#include "game/core/PrefsCatalog.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "replay_header_fuzz: %s\n", what);
  std::abort();
}

/// Same entries with the same types and values; floats by their bits, so that NaN equals itself.
bool SameEntries(const engine::PrefEntries& a, const engine::PrefEntries& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a) {
    const auto other = b.find(key);
    if (other == b.end() || other->second.index() != value.index()) return false;
    const float* x = std::get_if<float>(&value);
    const float* y = std::get_if<float>(&other->second);
    if (x ? std::memcmp(x, y, sizeof *x) != 0 : other->second != value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // One JSON value, written into the header as it is: the bytes alone could add fields of their own.
  const std::optional<nlohmann::json> prefs = engine::ParseJson(text, nullptr);
  if (!prefs) return 0;
  const std::string header =
      R"({"replay":"horde-highway","version":1,"program":"x","mode":"headless","bot":"","seed":1,"level":1,)"
      R"("screen":[1080,1920],"prefs":)" +
      prefs->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}\n";
  std::string error;
  const std::optional<app::Replay> replay = app::ParseReplay(header, &error);
  if (!replay) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }

  // What the store makes of the same text.
  engine::PrefEntries entries;
  std::vector<std::string> dropped;
  if (!engine::DecodePrefs(text, &entries, &dropped, &error))
    Fail("read stored values that the store refuses");
  if (!dropped.empty()) Fail("read an entry that the store leaves out");
  engine::Preferences store(std::make_unique<engine::MemoryPrefsBackend>(entries));
  if (game::ReplaceInvalidValues(store) != 0) Fail("read a value that the store replaces by its default");
  if (!SameEntries(replay->header.prefs, store.Entries())) Fail("read other values than the store");
  for (const game::PrefKey& key : game::KnownPrefKeys()) {
    const auto found = replay->header.prefs.find(key.key);
    if (found != replay->header.prefs.end() && !game::IsValidValue(key, found->second))
      Fail("read a value outside its range");
  }
  return 0;
}
