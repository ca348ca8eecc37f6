// The screens' reveal step: wait, then activate an element.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/time/sequence.h"

namespace game {

/// Waits `_time` seconds (0 ends at the next frame), then activates `_gameObject`.
/// Start it on the panel that owns it: `StartSequence(WaitAndEnable(0.4f, title))`.
engine::Sequence WaitAndEnable(float _time, engine::Handle<engine::GameObject> _gameObject);

}  // namespace game
