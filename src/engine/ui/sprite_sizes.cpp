// SpriteSizes: a name-to-size map.
#include "engine/ui/sprite_sizes.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, glm::vec2, std::less<>>& Sizes() {
  static std::map<std::string, glm::vec2, std::less<>> sizes;
  return sizes;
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

void SpriteSizes::ResetForTests() {
  Sizes().clear();
}

}  // namespace engine
