// The movement modes that the touch controllers share.
#pragma once

#include <cstdint>

namespace game {

enum class ControllerDirection : int32_t { Horizontal = 0, Vertical = 1, Both = 2, Line = 3 };

}  // namespace game
