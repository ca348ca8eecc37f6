// Fuzzes the store's parser: any bytes are either read or refused without harm; what is read
// writes out and reads back as the same entries; and the game's ranges apply to any of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_format.h"
#include "game/core/PrefsCatalog.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "prefs_fuzz: %s\n", what);
  std::abort();
}

/// Same type and same value; floats by their bits, so that NaN equals itself.
bool Same(const engine::PrefValue& a, const engine::PrefValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x && y) return std::memcmp(x, y, sizeof *x) == 0;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PrefEntries entries;
  std::vector<std::string> dropped;
  std::string error;
  if (!engine::DecodePrefs(text, &entries, &dropped, &error)) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }

  const std::string written = engine::EncodePrefs(entries);
  engine::PrefEntries again;
  std::vector<std::string> droppedAgain;
  if (!engine::DecodePrefs(written, &again, &droppedAgain, &error)) Fail("its own text does not read back");
  if (!droppedAgain.empty()) Fail("an entry it wrote is refused");
  if (again.size() != entries.size()) Fail("entries were lost on the way");
  for (const auto& [key, value] : entries) {
    const auto found = again.find(key);
    if (found == again.end() || !Same(found->second, value)) Fail("an entry changed on the way");
  }

  engine::Preferences store(std::make_unique<engine::MemoryPrefsBackend>(entries));
  game::ReplaceInvalidValues(store);
  for (const game::PrefKey& key : game::KnownPrefKeys()) {
    const auto found = store.Entries().find(key.key);
    if (found != store.Entries().end() && !game::IsValidValue(key, found->second)) Fail("a bad value stayed");
  }
  return 0;
}
