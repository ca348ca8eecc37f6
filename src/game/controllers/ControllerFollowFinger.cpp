// Follow-finger controller: the anchor, the indicator's area and the easing after it.
#include "game/controllers/ControllerFollowFinger.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_reference.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace game {

namespace {
// Turns finger travel into motion in two stages: the drag places an indicator within a bounded
// area, then the object eases towards it. A press anchors the drag, each frame with the button
// held runs Movement and then MovementFollow, and reaching the area's edge starts a short timer
// that ends in a new anchor. CreateHolder and CreateIndicator build the arrangement that this loop
// works on.
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kIndicatorScale = 0.4f;
constexpr glm::vec3 kIndicatorAhead{0.0f, 0.0f, 2.0f};
constexpr glm::vec4 kIndicatorColor{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void ControllerFollowFinger::Start() {
  if (engine::GameObject* holder = scene().Find(kHolderName)) parentChild = holder;
  moveRange = moveStepUnit * 0.5f;
  posCenter = glm::vec3(0.0f);
  const float width = static_cast<float>(engine().screen().width);
  drag.deltaSpeed = glm::vec2(width, width);
  engine::RequireReference(indicatorChild, *this, "ControllerFollowFinger.indicatorChild");
}

void ControllerFollowFinger::Update() {
  engine::Transform& self = transform();
  if (!FollowRotate && glm::dot(self.eulerAngles(), self.eulerAngles()) >= 1e-10f)
    self.SetEulerAngles(glm::vec3(0.0f));

  const bool sideways =
      movementType == ControllerDirection::Horizontal || movementType == ControllerDirection::Vertical;
  if (rangeType == RangeType::RECTANGLE && sideways) {
    ShowStop = true;
  } else {
    ShowStop = false;
    unStop = false;
  }

  // GetDistanceMove and Movement use the indicator unchecked, so this test guards both. The press
  // is handled first, so that Movement in the same frame measures from the new anchor and the
  // indicator does not jump.
  if (indicatorChild) {
    const engine::Input& in = input();
    if (in.GetMouseButtonDown()) GetDistanceMove();
    if (in.GetMouseButton()) Movement();
    // The finger may have run past the edge, say to 7 units with the indicator held at 5. Before
    // the new anchor, moving back by 1 gives 6, still clamped to 5; after it, the same move gives
    // 4.
    if (isReset) {
      resetTimer += time().deltaTime();
      if (resetTimer >= kResetSeconds) {
        resetTimer = 0.0f;
        isReset = false;
        GetDistanceMove();
      }
    }
  }

  if (parentChild) parentChild->transform().SetEulerAngles({0.0f, roteteAngleY, 0.0f});
}

void ControllerFollowFinger::GetDistanceMove() {
  const glm::vec3 indicator = indicatorChild->transform().localPosition();
  drag.Anchor(input().mousePosition(), moveStepUnit, {indicator.x, indicator.z});
}

void ControllerFollowFinger::Movement() {
  engine::Transform& indicator = indicatorChild->transform();
  const glm::vec2 travelled = drag.Follow(input().mousePosition(), moveStepUnit);
  glm::vec3 target{travelled.x, indicator.localPosition().y, travelled.y};
  if (rangeType == RangeType::ROUND) {
    // The distance includes the indicator's local y, so a raised indicator meets the edge at a
    // smaller x and z, and the pull back scales its y as well.
    if (PointInsideSphere(target, posCenter, moveRange.x) > moveRange.x) {
      target = posCenter + engine::math::Normalize(target - posCenter) * moveRange.x;
      isReset = true;
    }
  } else {
    target.x = std::clamp(target.x, -moveRange.x, moveRange.x);
    target.z = std::clamp(target.z, -moveRange.y, moveRange.y);
    if (std::abs(target.x) >= moveRange.x || std::abs(target.z) >= moveRange.y) isReset = true;
  }
  indicator.SetLocalPosition(target);
  MovementFollow();
}

void ControllerFollowFinger::MovementFollow() {
  engine::Transform& self = transform();
  const glm::vec3 i = indicatorChild->transform().localPosition();
  const glm::vec3 o = self.localPosition();
  if (FollowRotate) {
    const glm::vec3 heading = unStop ? engine::math::ClampMagnitude(i, moveStepUnit.x) : i - o;
    // The threshold also keeps a zero-length heading away from LookRotation, which needs a
    // direction.
    if (glm::length(heading) > 0.1f)
      self.SetLocalRotation(engine::math::Slerp(self.localRotation(),
                                                engine::math::LookRotation(heading, kWorldUp), rotateSpeed));
  }
  glm::vec3 target = o;
  switch (movementType) {
    case ControllerDirection::Horizontal:
      // With unStop the target stays half the indicator's offset ahead of the object: from 3, with
      // the indicator at 4, it is 5 instead of 4.
      target.x = unStop ? o.x + 0.5f * i.x : i.x;
      break;
    case ControllerDirection::Vertical:
      target.z = unStop ? o.z + 0.5f * i.z : i.z;
      break;
    case ControllerDirection::Both:
    case ControllerDirection::Line:
      target.x = i.x;
      target.z = i.z;
      break;
  }
  // At moveSpeed 10 a frame of 0.02 s covers 0.2 of the gap; the clamp keeps frames longer than
  // 0.1 s from overshooting.
  self.SetLocalPosition(o + (target - o) * std::clamp(moveSpeed * time().deltaTime(), 0.0f, 1.0f));
}

float ControllerFollowFinger::PointInsideSphere(glm::vec3 point, glm::vec3 center, float) {
  return glm::length(point - center);
}

bool ControllerFollowFinger::CreateHolder(bool _holder, const std::string&) {
  if (parentChild) return _holder;
  engine::GameObject* holder = scene().Find(kHolderName);
  if (!holder) holder = &scene().CreateObject(kHolderName);
  parentChild = holder;
  engine::Transform& self = transform();
  // The holder takes over this object's parent before it becomes the parent itself; in the reverse
  // order self.parent() would already be the holder.
  holder->transform().SetParent(self.parent());
  self.SetParent(&holder->transform());
  self.SetEulerAngles(glm::vec3(0.0f));
  holder->transform().SetEulerAngles(glm::vec3(0.0f));
  CreateIndicator();
  return _holder;
}

void ControllerFollowFinger::CreateIndicator() {
  roteteAngleY = 0.0f;
  if (parentChild) parentChild->transform().SetEulerAngles(glm::vec3(0.0f));
  engine::GameObject* indicator = scene().Find(kIndicatorName);
  if (!indicator) indicator = &scene().CreateObject(kIndicatorName);
  indicatorChild = indicator;
  engine::Transform& t = indicator->transform();
  if (parentChild) t.SetParent(&parentChild->transform());
  auto* renderer = indicator->GetComponent<engine::Renderer>();
  if (!renderer) renderer = &indicator->AddComponent<engine::MeshRenderer>(engine::Primitive::kSphere);
  t.SetLocalScale(glm::vec3(kIndicatorScale));
  t.SetLocalPosition(transform().localPosition() + kIndicatorAhead);
  // The colour is set on a copy, so other renderers that share the material keep theirs.
  engine::Material red = renderer->sharedMaterial() ? *renderer->sharedMaterial() : engine::Material{};
  red.color = kIndicatorColor;
  renderer->SetSharedMaterial(std::make_shared<engine::Material>(red));
  if (auto* collider = indicator->GetComponent<engine::SphereCollider>()) scene().Destroy(*collider);
}

}  // namespace game
