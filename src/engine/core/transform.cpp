// Transform: cached world placement over a parent chain.
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {

void Transform::MarkDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  // Counts changes from clean to dirty, not setter calls: two setters with no refresh between them
  // raise it once.
  ++version_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // Translation x rotation x scale written out: the rotation's axes scaled, then the position.
  // The same numbers as the three products, for a fraction of the work.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  // The matrix is built from columns, so each scale factor multiplies a whole rotation axis.
  const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                        glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  if (parent_) {
    localToWorld_ = parent_->localToWorld() * local;
    rotationDirty_ = true;  // most refreshes are for matrices: the rotation waits until asked for
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// Needs a parent: Refresh sets rotationDirty_ only when there is one. Normalizing keeps rounding
// errors from building up along a deep chain.
void Transform::RefreshRotation() const {
  worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  rotationDirty_ = false;
}

glm::vec3 Transform::localEulerAngles() const {
  return math::EulerAngles(localRotation_);
}

void Transform::SetLocalPosition(glm::vec3 position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  localRotation_ = rotation;
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(math::Euler(degrees));
}

glm::vec3 Transform::eulerAngles() const {
  return math::EulerAngles(rotation());
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate under a
// rotated parent with uneven scale. A local (1, 2, 1) under (2, 2, 2) gives (2, 4, 2).
glm::vec3 Transform::lossyScale() const {
  glm::vec3 scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
  return scale;
}

void Transform::SetPosition(glm::vec3 position) {
  if (parent_) position = parent_->InverseTransformPoint(position);
  SetLocalPosition(position);
}

void Transform::SetRotation(glm::quat rotation) {
  // World rotation is parent times local, so the inverse goes on the left: under a parent turned
  // 90 degrees, a world turn of 120 about the same axis becomes a local 30.
  if (parent_) rotation = glm::inverse(parent_->rotation()) * rotation;
  SetLocalRotation(rotation);
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Rotate(glm::vec3 degrees) {
  // Multiplying on the right turns about the transform's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * math::Euler(degrees));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  assert(!(parent && parent->IsChildOf(*this)) && "cannot parent a transform under its own child");
  // The world placement has to be read while the old parent is still linked.
  glm::vec3 worldPosition = position();
  glm::quat worldRotation = rotation();
  glm::vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // MarkDirty returns early on a dirty transform; clearing the flag makes it raise the version and
  // pass the change on to the children.
  dirty_ = false;
  MarkDirty();
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A parent scale of 0 cannot be divided out, so that axis counts as 1. Otherwise a world scale
    // of 6 under a parent scale of 2 gives a local 3.
    for (int axis = 0; axis < 3; ++axis)
      if (parentScale[axis] == 0.0f) parentScale[axis] = 1.0f;
    SetLocalScale(worldScale / parentScale);
  }
  // Told last, so the owner sees the new link and the finished placement.
  owner_.OnParentChanged();
}

// Looks at direct children only and returns the first match, or nullptr.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The search starts at the transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
