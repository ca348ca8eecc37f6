// UI builders shared by the game scene and the loading scene.
#include "content/UiWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"
#include "game/presentation/GameSounds.h"

namespace content::ui {

namespace {
// Turns plain numbers into scene objects: a placing helper makes a child object and sets its
// rectangle, then an adding helper puts a graphic on it, and the larger helpers chain those steps.
// All font sizes pass through the one shared text scale at the moment a label is made, so the
// scale has to be set before the labels are built. Buttons are found again by child name: "Label"
// under the button and "Face" under that, so these names tie the builder to the helpers that shift
// or read a label.
float textScale = 1.0f;
// Sizes up to this grow fully with the text size; larger ones (titles) grow only by its share.
constexpr float kFullyScaledSize = 60.0f;
}  // namespace

void SetTextScale(float scale) {
  // Held between 1 and 2, so text never shrinks below its designed size. Labels that already exist
  // keep the size they were given.
  textScale = std::clamp(scale, 1.0f, 2.0f);
}

int ScaledFont(int size) {
  // At scale 1.5, size 34 gains 17 and becomes 51, while size 120 gains only half of 60 and
  // becomes 150.
  const float extra = (textScale - 1.0f) * std::min(static_cast<float>(size), kFullyScaledSize);
  return static_cast<int>(std::lround(static_cast<float>(size) + extra));
}

float Scaled(float length) {
  return length * textScale;
}

std::string Bold(std::string_view text) {
  return "<b>" + std::string(text) + "</b>";
}

engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         const Place& place) {
  engine::GameObject& object = engine::CreateUiObject(scene, name, &parent);
  auto& rect = *object.GetComponent<engine::RectTransform>();
  // With both anchors on one point the rectangle does not stretch with its parent, so the size
  // delta is its whole size.
  rect.SetAnchors(place.anchor, place.anchor);
  rect.SetPivot(place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
  return object;
}

engine::GameObject& Fill(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         float inset) {
  engine::GameObject& object = engine::CreateUiObject(scene, name, &parent);
  auto& rect = *object.GetComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  // The anchors span the parent, so the size delta is relative to it: an inset of 10 gives -20,
  // which is 10 off each side.
  rect.SetSizeDelta(glm::vec2(-2.0f * inset));
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, glm::vec4 color,
                        bool raycastTarget) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, int fontSize, glm::vec4 color,
                      engine::TextAlignment alignment) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(ScaledFont(fontSize));
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

engine::Image& AddSliced(engine::GameObject& object, const std::string& sprite, glm::vec4 color, float border,
                         bool raycastTarget) {
  engine::Image& image = AddImage(object, sprite, color, raycastTarget);
  image.SetSliceBorder(border);
  return image;
}

engine::Image& AddPill(engine::GameObject& object, glm::vec4 color, float height) {
  // A border of half the height makes the end caps meet: height 60 gives 30.
  return AddSliced(object, "pill", color, height * 0.5f);
}

engine::Text& AddShadowedText(engine::Scene& scene, engine::GameObject& object, const std::string& text,
                              int fontSize, glm::vec4 color) {
  // Uses the scaled size, so the shadow keeps its proportion: 60 gives 3.6 down and 1.8 across.
  // Small text still gets 2.
  const float drop = std::max(2.0f, static_cast<float>(ScaledFont(fontSize)) * 0.06f);
  engine::GameObject& shadow = Fill(scene, "Shadow", object.transform());
  shadow.GetComponent<engine::RectTransform>()->SetAnchoredPosition({drop * 0.5f, -drop});
  // The shadow is made before the face so that it lies behind it. Both take the unscaled size,
  // because AddText does the scaling.
  AddText(shadow, text, fontSize, kShadow);
  return AddText(Fill(scene, "Face", object.transform()), text, fontSize, color);
}

engine::Button& AddButton(engine::Scene& scene, engine::GameObject& object, const std::string& sprite,
                          glm::vec4 color, const std::string& label, int fontSize, glm::vec4 labelColor) {
  engine::Image& face = AddSliced(object, sprite, color, kButtonBorder, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  // The label sits on the face, above the button's lip, and clear of its round ends (half the
  // border on each side), where a long word is made smaller rather than run over them.
  engine::GameObject& text = Fill(scene, "Label", object.transform());
  auto& rect = *text.GetComponent<engine::RectTransform>();
  rect.SetSizeDelta({-kButtonBorder, 0.0f});
  rect.SetAnchoredPosition({0.0f, 8.0f});
  AddShadowedText(scene, text, label, fontSize, labelColor);
  return button;
}

void ShiftLabel(engine::GameObject& button, float x) {
  if (engine::Transform* label = button.transform().Find("Label")) {
    // Narrower by the shift on both sides, so that its right end stays where it was.
    auto& rect = *label->gameObject().GetComponent<engine::RectTransform>();
    // For x = 20 the width delta is -100: the left margin grows from 30 to 70 and the right stays
    // 30. A negative x keeps the left end instead. Values are set, not added, so a second call
    // replaces the first and 0 restores AddButton's layout.
    rect.SetSizeDelta({-kButtonBorder - 2.0f * std::abs(x), 0.0f});
    rect.SetAnchoredPosition({x, 8.0f});
  }
}

engine::GameObject& FillAcross(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                               float inset) {
  engine::GameObject& object = Fill(scene, name, parent);
  // Replaces Fill's size delta, leaving the full height.
  object.GetComponent<engine::RectTransform>()->SetSizeDelta({-2.0f * inset, 0.0f});
  return object;
}

engine::Text* ButtonLabel(engine::GameObject& button) {
  engine::Transform* label = button.transform().Find("Label");
  // Either child may be absent on a button built another way, so each step is checked before the
  // next.
  engine::Transform* face = label ? label->Find("Face") : nullptr;
  return face ? face->gameObject().GetComponent<engine::Text>() : nullptr;
}

glm::vec2 SpriteSize(const std::string& sprite, glm::vec2 fallback) {
  return engine::SpriteSizes::Find(sprite).value_or(fallback);
}

}  // namespace content::ui
