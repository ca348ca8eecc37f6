// localStorage through a small JS bridge, and the store on it.
#include "backend/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/log/log.h"
#include "engine/prefs/prefs_format.h"

// clang-format off
EM_JS(int, horde_storage_available, (), {
  try { const key = "horde-highway/probe"; localStorage.setItem(key, "1"); localStorage.removeItem(key); return 1; }
  catch (e) { return 0; }
});
// The value as a UTF-8 copy that the caller frees; 0 when there is none.
EM_JS(char*, horde_storage_get, (const char* key), {
  let value = null;
  try { value = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});
// setItem throws when the storage is full or refused; the catch turns that into a 0 that Set can
// report.
EM_JS(int, horde_storage_set, (const char* key, const char* value), {
  try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
  catch (e) { return 0; }
});
// A refusal is swallowed here, so the caller cannot tell that the value is still there.
EM_JS(void, horde_storage_remove, (const char* key), {
  try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

namespace backend {

bool LocalStorage::Available() {
  return horde_storage_available() != 0;
}

std::optional<std::string> LocalStorage::Get(const std::string& key) {
  // The copy comes from _malloc on the JS side, so it must go back through free, not delete.
  std::unique_ptr<char, decltype(&std::free)> value(horde_storage_get(key.c_str()), &std::free);
  // A missing key and a browser that refuses to read look the same here. A stored empty string is
  // neither: it comes back as an empty string.
  if (!value) return std::nullopt;
  return std::string(value.get());
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return horde_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& key) {
  horde_storage_remove(key.c_str());
}

// Has no failure to return: with nothing stored, or with text that cannot be used, the result is
// empty and the game runs on defaults.
engine::PrefEntries WebPrefsBackend::Load() {
  const std::optional<std::string> text = LocalStorage::Get(key_);
  if (!text) return {};
  engine::PrefEntries entries;
  std::vector<std::string> dropped;
  // Filled in beforehand for the size check: text that is too large never reaches DecodePrefs, so
  // this reason stands.
  std::string problem = "larger than " + std::to_string(engine::kMaxPrefsFileBytes) + " bytes";
  if (text->size() <= engine::kMaxPrefsFileBytes &&
      engine::DecodePrefs(*text, &entries, &dropped, &problem)) {
    for (const std::string& entry : dropped)
      engine::Log().warn("preferences: {}: {}; left out, so it reads as its default", Describe(), entry);
    return entries;
  }
  std::string aside = key_ + ".corrupt";
  // Looks for a free name, so that a copy kept earlier is not overwritten.
  for (int n = 2; LocalStorage::Get(aside); ++n) aside = key_ + "." + std::to_string(n) + ".corrupt";
  if (LocalStorage::Set(aside, *text)) {
    // Only once the copy is stored: if the browser refuses it, the original stays under its key as
    // the only one.
    LocalStorage::Remove(key_);
    engine::Log().error("preferences: {} is unusable ({}); kept as {}; starting from defaults", Describe(),
                        problem, aside);
  } else {
    engine::Log().error(
        "preferences: {} is unusable ({}) and could not be kept aside; starting from defaults", Describe(),
        problem);
  }
  return {};
}

bool WebPrefsBackend::Store(const engine::PrefEntries& entries, std::string* error) {
  const std::string text = engine::EncodePrefs(entries);
  // The same limit as in Load, which would otherwise set aside at the next start what was saved
  // here.
  if (text.size() > engine::kMaxPrefsFileBytes) {
    if (error)
      *error =
          "the store takes " + std::to_string(text.size()) + " bytes, more than the limit; left as it was";
    return false;
  }
  if (LocalStorage::Set(key_, text)) return true;
  if (error) *error = "the browser refused to store " + key_ + " (storage full or off); left as it was";
  return false;
}

bool WebPrefsBackend::KeepBackup(std::string* error) {
  const std::optional<std::string> text = LocalStorage::Get(key_);
  // Nothing stored means nothing to back up, which counts as success. Each backup replaces the one
  // before, unlike in KeepCopyAside.
  if (!text || LocalStorage::Set(key_ + ".bak", *text)) return true;
  if (error) *error = "the browser refused to keep " + key_ + ".bak";
  return false;
}

bool WebPrefsBackend::KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) {
  // Cleared first, so true with `kept` empty tells the caller that there was nothing to copy.
  if (kept) kept->clear();
  const std::optional<std::string> text = LocalStorage::Get(key_);
  if (!text) return true;
  std::string aside = key_ + std::string(suffix);
  // With the suffix ".old" and two copies already there, ".old" and ".2.old" are found taken and
  // the copy goes to ".3.old".
  for (int n = 2; LocalStorage::Get(aside); ++n) aside = key_ + "." + std::to_string(n) + std::string(suffix);
  if (!LocalStorage::Set(aside, *text)) {
    if (error) *error = "the browser refused to keep " + aside;
    return false;
  }
  if (kept) *kept = "localStorage " + aside;
  return true;
}

}  // namespace backend
