// SpriteSizes: name-to-size and name-to-border maps.
#include "engine/ui/sprite_sizes.h"

#include <map>

namespace engine {

namespace {
// Holds two maps keyed by sprite name, one for sizes and one for borders, filled independently of
// each other. Each is a local static created on first use, so registration does not depend on
// initialisation order. The transparent comparator lets a string_view be looked up without
// building a string.
std::map<std::string, glm::vec2, std::less<>>& Sizes() {
  static std::map<std::string, glm::vec2, std::less<>> sizes;
  return sizes;
}
std::map<std::string, float, std::less<>>& Borders() {
  static std::map<std::string, float, std::less<>> borders;
  return borders;
}
}  // namespace

void SpriteSizes::Register(std::string name, glm::vec2 size) {
  Sizes()[std::move(name)] = size;
}

std::optional<glm::vec2> SpriteSizes::Find(std::string_view name) {
  auto found = Sizes().find(name);
  if (found == Sizes().end()) return std::nullopt;
  return found->second;
}

void SpriteSizes::RegisterBorder(std::string name, float pixels) {
  // Negative and NaN widths are stored as 0, the same answer Border gives for an unknown name.
  Borders()[std::move(name)] = pixels > 0.0f ? pixels : 0.0f;
}

float SpriteSizes::Border(std::string_view name) {
  auto found = Borders().find(name);
  return found == Borders().end() ? 0.0f : found->second;
}

void SpriteSizes::ResetForTests() {
  Sizes().clear();
  Borders().clear();
}

}  // namespace engine
