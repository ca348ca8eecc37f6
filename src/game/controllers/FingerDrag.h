// The drag bookkeeping that the follow-finger controllers share: an anchor where the finger lands,
// and the finger's travel from there in holder units.
#pragma once

#include <glm/glm.hpp>

namespace game {

/// Travel is moveStepUnit units per screen width on both axes (the screen height plays no part);
/// vertical finger travel moves the indicator along z.
struct FingerDrag {
  /// The finger at the anchor, in units.
  glm::vec2 worldStartPos{0.0f};
  /// worldStartPos minus the indicator at the anchor (x against x, y against z).
  glm::vec2 worldDistance{0.0f};
  /// Pixels per screen width for both axes: (screen width, screen width).
  glm::vec2 deltaSpeed{1.0f};
  /// The finger at the anchor, in pixels.
  glm::vec3 posStart{0.0f};
  /// The finger's travel since the anchor, in pixels.
  glm::vec3 posDistance{0.0f};

  /// Sets the anchor at the pixel `p` for an indicator at (x, z).
  void Anchor(glm::vec2 p, glm::vec2 moveStepUnit, glm::vec2 indicatorXZ) {
    posStart = glm::vec3(p, 0.0f);
    worldStartPos = moveStepUnit * p / deltaSpeed;
    worldDistance = worldStartPos - indicatorXZ;
  }
  /// The indicator's (x, z) for the finger at `p`: where it was at the anchor plus the travel.
  glm::vec2 Follow(glm::vec2 p, glm::vec2 moveStepUnit) {
    posDistance = glm::vec3(p, 0.0f) - posStart;
    return glm::vec2(posDistance) * moveStepUnit / deltaSpeed + worldStartPos - worldDistance;
  }
};

}  // namespace game
