// Random colour: three draws from the shared generator, converted to red, green and blue.
#include "game/presentation/RandomColor.h"

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "game/util/A.h"

namespace game {

void RandomColor::Awake() {
  const float hue = A::RangeF(hueMin, hueMax);
  const float saturation = A::RangeF(saturationMin, saturationMax);
  const float value = A::RangeF(valueMin, valueMax);
  const glm::vec3 rgb = engine::math::HsvToRgb({hue, saturation, value});
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>())
    renderer->material().color = glm::vec4(rgb, 1.0f);
}

}  // namespace game
