// What a replay checks of the game: a cheap hash of its state, and the summary at the end.
#pragma once

#include <cstdint>

#include "app/replay/replay_file.h"

namespace engine {
class Engine;
}

namespace app {

/// A hash of the game's state: the state machine, the stored counts and upgrades, the scene loaded, the
/// car, every zombie, and how far the shared random stream has gone since the run began, when it
/// had made `drawsAtStart` draws. Cheap enough for once a second.
uint64_t HashGameState(engine::Engine& engine, uint64_t drawsAtStart);

/// The state of the run now, for the last line of a replay.
ReplaySummary SummarizeGameState(engine::Engine& engine);

}  // namespace app
