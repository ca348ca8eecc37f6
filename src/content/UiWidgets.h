// Small builders for the UI layout: placed rectangles, images, labels, buttons, and the palette.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/locale/translate.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace content::ui {

// The words of the language in use (po/): every text a player reads goes through one of these.
using engine::locale::Format;
using engine::locale::Tr;
using engine::locale::TrC;
using engine::locale::TrMark;
using engine::locale::TrN;

/// The text size the labels made from now on take (1, 1.25 or 1.5): every font size is scaled by
/// it, large ones (titles) less than small ones. Set as each scene is built.
void SetTextScale(float scale);
/// A font size as the text size makes it.
int ScaledFont(int size);
/// A length (a label's box) grown with the text size.
float Scaled(float length);

/// `text` in bold: "<b>text</b>".
std::string Bold(std::string_view text);

// The game's colours.
inline constexpr glm::vec4 kNight{0.07f, 0.09f, 0.14f, 1.0f};
inline constexpr glm::vec4 kCard{0.11f, 0.14f, 0.21f, 0.88f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGreen{0.23f, 0.82f, 0.44f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.55f, 0.16f, 1.0f};
inline constexpr glm::vec4 kRed{1.0f, 0.30f, 0.27f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kMuted{0.62f, 0.68f, 0.78f, 1.0f};
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};

// Anchors and pivots: points of a rectangle, from its lower-left corner.
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// Nine-slice borders, in canvas units, of the sliced sprites.
inline constexpr float kButtonBorder = 60.0f;
inline constexpr float kPanelBorder = 44.0f;

/// Where a rectangle sits in its parent: both anchors at `anchor`, the pivot at `pivot`.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

/// A UI object placed in `parent`.
engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         const Place& place);
/// A UI object that covers its parent, inset by `inset` on every side.
engine::GameObject& Fill(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         float inset = 0.0f);

/// A UI object that covers its parent's height, inset by `inset` on the left and the right: a label
/// on a sliced ribbon or pill keeps off its round ends.
engine::GameObject& FillAcross(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                               float inset);

/// An image on `object`; decorative ones let the pointer through.
engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, glm::vec4 color,
                        bool raycastTarget = false);
/// A label on `object` that lets the pointer through.
engine::Text& AddText(engine::GameObject& object, const std::string& text, int fontSize, glm::vec4 color,
                      engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

/// A nine-sliced image on `object` (see engine::Image::SetSliceBorder).
engine::Image& AddSliced(engine::GameObject& object, const std::string& sprite, glm::vec4 color, float border,
                         bool raycastTarget = false);
/// A pill (round ends) of `height` canvas units on `object`.
engine::Image& AddPill(engine::GameObject& object, glm::vec4 color, float height);
/// A label over a soft drop shadow, on two children of `object` that cover it ("Shadow", "Face").
engine::Text& AddShadowedText(engine::Scene& scene, engine::GameObject& object, const std::string& text,
                              int fontSize, glm::vec4 color);

/// A labelled button: a sliced face (hit by the pointer) with the shadowed label on a child, and
/// the game's click sound.
engine::Button& AddButton(engine::Scene& scene, engine::GameObject& object, const std::string& sprite,
                          glm::vec4 color, const std::string& label, int fontSize, glm::vec4 labelColor);

/// Moves a button's label sideways, to make room for an icon.
void ShiftLabel(engine::GameObject& button, float x);
/// The text of a button made by AddButton (its label's face), or nullptr.
engine::Text* ButtonLabel(engine::GameObject& button);

/// The sprite's registered size, or `fallback` when it has none.
glm::vec2 SpriteSize(const std::string& sprite, glm::vec2 fallback);

}  // namespace content::ui
