// A template: a function that builds an object hierarchy. Copying a template calls it.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

class Prefab {
 public:
  using Builder = std::function<GameObject&(Scene&)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(builder_); }
  GameObject& Build(Scene& scene) const { return builder_(scene); }

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace engine
