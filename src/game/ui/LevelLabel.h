// A label of the level in play: "LEVEL 3 · Long Straight", or the name alone beside a badge that
// shows the number.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// On an object with a Text; writes it whenever the level in play changes.
class LevelLabel : public engine::Component {
 public:
  bool withNumber = true;

  /// The words for a level: "LEVEL 3 · Long Straight", "LEVEL 3" without a name, or the name.
  static std::string Words(int level, const std::string& name, bool withNumber);

  /// Written when shown, so that its first frame already names the level, and again on a change.
  void OnEnable() override { Show(); }
  void LateUpdate() override { Show(); }

 private:
  void Show();

  int shownLevel_ = 0;
};

}  // namespace game
