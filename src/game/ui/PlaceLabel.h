// A label that names the place of the level in play (its theme's place), once the level is placed.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class LevelLook;

class PlaceLabel : public engine::Component {
 public:
  void OnEnable() override { Show(); }
  void LateUpdate() override { Show(); }

  /// A place's name in the language in use (the themes file's English name).
  static std::string Words(const std::string& place);

 private:
  void Show();

  engine::Handle<LevelLook> shown_;
};

}  // namespace game
