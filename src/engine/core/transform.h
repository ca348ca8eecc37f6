// Placement of a game object: local position, rotation and scale under an optional parent.
// World values are derived from the parent chain and cached until something changes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local placement, relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  /// Local Euler angles in degrees, each in 0..360 (applied z, then x, then y).
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(glm::vec3 position);
  void SetLocalRotation(glm::quat rotation);
  void SetLocalScale(glm::vec3 scale);
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World placement.
  glm::vec3 position() const {
    if (!parent_) return localPosition_;
    if (dirty_) Refresh();
    return glm::vec3(localToWorld_[3]);
  }
  glm::quat rotation() const {
    if (!parent_) return localRotation_;
    if (dirty_) Refresh();
    if (rotationDirty_) RefreshRotation();
    return worldRotation_;
  }
  glm::vec3 eulerAngles() const;
  /// Scale of the whole parent chain, ignoring rotation skew.
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  // World axes.
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }
  /// Turns by Euler angles in local space (applied after the current rotation).
  void Rotate(glm::vec3 degrees);

  const glm::mat4& localToWorld() const {
    if (dirty_) Refresh();
    return localToWorld_;
  }
  /// Changes whenever the world placement may have changed (this transform or a parent moved,
  /// turned, scaled or was re-parented); caches of world values compare it.
  uint32_t version() const { return version_; }
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1)); }
  glm::vec3 InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1));
  }
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with `keepWorld` the world placement stays, else the local one stays.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const { return *children_.at(index); }
  /// The first direct child with this object name, or nullptr.
  Transform* Find(const std::string& name) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class Scene;
  void MarkDirty();

  // What moving a transform and reading its placement touch comes first, in as few cache lines as
  // it fits: a frame moves thousands of transforms and reads them again in the physics step.
  Transform* parent_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  mutable bool dirty_ = false;
  mutable bool rotationDirty_ = false;  // the matrix is fresh, the world rotation not yet
  uint32_t version_ = 0;
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
  std::vector<Transform*> children_;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  GameObject& owner_;
  void Refresh() const;
  void RefreshRotation() const;
};

}  // namespace engine
