// A ribbon left behind a moving object (skid marks): a history of world positions that
// grows while emitting and forgets points older than `time` seconds.
#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_list.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  struct Point {
    glm::vec3 position;
    double birth;        // engine time when it was laid down
    bool startsSegment;  // first point after a pause in emitting: not joined to the one before
  };

  TrailRenderer();
  ~TrailRenderer() override;

  /// Lays down new points while true; existing points age out either way. Turning it off and
  /// on again leaves a gap in the ribbon.
  bool emitting = true;
  /// Seconds a point lasts.
  float time = 5.0f;
  float width = 0.1f;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// A new point is laid once the object has moved farther than this from the last one.
  float minVertexDistance = 0.1f;

  /// Oldest first. While emitting, the ribbon runs on from the last one to the object's position.
  std::span<const Point> points() const { return points_; }
  size_t positionCount() const { return points_.size(); }
  void Clear() { points_.clear(); }

  /// One step at engine time `now`: drops points older than `time`, then (while emitting)
  /// lays one at the object's position when it moved far enough. Called by the render world.
  void Step(double now);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderWorld;
  template <class>
  friend class RenderList;

  RenderSlot renderSlot_;
  std::vector<Point> points_;
  bool wasEmitting_ = false;
};

}  // namespace engine
