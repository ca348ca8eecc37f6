// Arrow: a ping-pong over the game's time between the start and 1 unit above it.
#include "game/presentation/Arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "game/util/A.h"

namespace game {

void Arrow::Start() {
  startPos = transform().position();
  targetPos = A::ChangeY(startPos.y + 1.0f, startPos);
}

void Arrow::Update() {
  const float u = static_cast<float>(time().time()) * speed;
  const float r = u - std::floor(u / 2.0f) * 2.0f;
  const float t = std::clamp(1.0f - std::abs(r - 1.0f), 0.0f, 1.0f);
  transform().SetPosition(startPos + (targetPos - startPos) * t);
}

}  // namespace game
