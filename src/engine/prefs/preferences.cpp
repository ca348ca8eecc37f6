// The preferences store.
#include "engine/prefs/preferences.h"

#include <bit>
#include <cstdint>

#include "engine/log/log.h"

namespace engine {
namespace {

/// Same type and same value; floats compare by bits, so NaN equals itself and -0 differs from 0.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  // With a plain comparison a stored NaN would never equal itself, so setting it again and again
  // would mark the store dirty each time.
  if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
  return a == b;
}

}  // namespace

// Needs backend_ declared before entries_ in the class: members are initialised in declaration
// order, and Load runs on the backend just stored.
Preferences::Preferences(std::unique_ptr<PrefsBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>()),
      entries_(backend_->Load()) {}

// Last chance to write pending changes; a failure here can only be logged.
Preferences::~Preferences() {
  FlushIfDirty();
}

// Gives null for an absent key and also for a value of another type, without converting: after
// SetInt("a", 5), GetFloat("a", 1.0f) returns 1.0f.
template <typename T>
const T* Preferences::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int def) const {
  const int* value = Find<int>(key);
  return value ? *value : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
  const float* value = Find<float>(key);
  return value ? *value : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(def);
}

void Preferences::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
  return entries_.find(key) != entries_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  // An absent key leaves dirty_ alone, so deleting it causes no write.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// The typed setters all end here. Setting 5 over a stored 5 returns early and leaves dirty_ as it
// was; setting 5.0f over the int 5 differs in type, so it replaces the value and marks the store
// dirty.
void Preferences::Put(std::string_view key, PrefValue value) {
  const auto it = entries_.find(key);
  if (it != entries_.end() && SameValue(it->second, value)) return;
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

bool Preferences::Save() {
  if (!dirty_) return true;
  return Write(nullptr);
}

void Preferences::FlushIfDirty() {
  if (dirty_) Write(nullptr);
}

// The order matters: the empty store is written only after the backup succeeded, and the entries
// in memory are cleared only after both. Clearing dirty_ also drops unsaved changes, so a later
// flush does not write them back.
bool Preferences::Reset(std::string* error) {
  std::string problem;
  if (!backend_->KeepBackup(&problem) || !backend_->Store({}, &problem)) {
    Log().error("preferences: reset refused: {}; {} left as it was", problem, backend_->Describe());
    if (error) *error = problem;
    return false;
  }
  entries_.clear();
  dirty_ = false;
  failing_ = false;
  return true;
}

// Hands the whole map to the backend, not just the changes. On failure dirty_ stays set, so the
// next Save or FlushIfDirty tries again; failing_ remembers the failure so that the first success
// after it is logged once.
bool Preferences::Write(std::string* error) {
  std::string problem;
  if (!backend_->Store(entries_, &problem)) {
    // Once per run of failures: a full disk would otherwise log every frame.
    if (!failing_)
      Log().error("preferences: could not save to {}: {}; will retry", backend_->Describe(), problem);
    failing_ = true;
    if (error) *error = problem;
    return false;
  }
  if (failing_) Log().info("preferences: saved to {} again", backend_->Describe());
  failing_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
