// GameObject: activation and component attachment go through the scene's lifecycle.
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)) {
  Register(scene.engine().objects());
}

GameObject::~GameObject() {
  // Components go first so that their destructors still see their object.
  components_.clear();
}

void GameObject::SetActive(bool active) {
  scene_.SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
  scene_.Attach(*this, std::move(component), callbacks);
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  scene_.RefreshHierarchy(*this, parent ? parent->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
