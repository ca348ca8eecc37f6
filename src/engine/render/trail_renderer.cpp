// Trail history: aging out and laying down points.
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

TrailRenderer::TrailRenderer() {
  points_.reserve(64);
}

TrailRenderer::~TrailRenderer() {
  if (renderSlot_.world) renderSlot_.world->Remove(*this);
}

void TrailRenderer::Step(double now) {
  // Points are in birth order, so the expired ones form a prefix.
  auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.birth < static_cast<double>(time); });
  points_.erase(points_.begin(), firstAlive);

  const bool resumed = !wasEmitting_;
  wasEmitting_ = emitting;
  if (!emitting || time <= 0.0f) return;
  glm::vec3 here = transform().position();
  if (resumed || points_.empty() || glm::distance(points_.back().position, here) > minVertexDistance)
    points_.push_back({here, now, resumed || points_.empty()});
}

void TrailRenderer::OnEnable() {
  engine().render().Add(*this);
}

void TrailRenderer::OnDisable() {
  wasEmitting_ = false;
  engine().render().Remove(*this);
}

}  // namespace engine
