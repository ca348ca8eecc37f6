// A small round piece of a place for the loading card: its ground, a stretch of its road with the
// curbs and a lane mark, and one of each of its roadside decorations beside the road.
#pragma once

#include "engine/core/prefab.h"

namespace game {
struct Theme;
struct ThemeBook;
}  // namespace game

namespace content {

struct PlaceFigureSize {
  float height = 0.0f;  // of the tallest decoration
  float width = 0.0f;   // the ground's diameter
};

/// The piece of `theme`, its decorations looked up in `book`; its foot is at the origin.
engine::Prefab PlaceFigure(const game::Theme& theme, const game::ThemeBook& book);
/// How big that piece is.
PlaceFigureSize PlaceFigureSizeOf(const game::Theme& theme, const game::ThemeBook& book);

}  // namespace content
