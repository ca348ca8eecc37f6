// What a level file means when it leaves a name out: its theme, and the kinds of its zombies and
// obstacles. The themes and kinds files must hold these.
#pragma once

namespace game {

inline constexpr const char* kDefaultTheme = "suburbs";
inline constexpr const char* kDefaultZombieKind = "walker";
inline constexpr const char* kDefaultObstacleKind = "block";

}  // namespace game
