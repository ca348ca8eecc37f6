// UI builders shared by the game scene and the loading scene.
#include "content/UiWidgets.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"

namespace content::ui {

engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         const Place& place) {
  engine::GameObject& object = engine::CreateUiObject(scene, name, &parent);
  auto& rect = *object.GetComponent<engine::RectTransform>();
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
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

engine::Button& AddButton(engine::Scene& scene, engine::GameObject& object, const std::string& sprite,
                          glm::vec4 color, const std::string& label, int fontSize, glm::vec4 labelColor) {
  engine::Image& face = AddImage(object, sprite, color, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  AddText(Fill(scene, "Label", object.transform()), label, fontSize, labelColor);
  return button;
}

glm::vec2 SpriteSize(const std::string& sprite, glm::vec2 fallback) {
  return engine::SpriteSizes::Find(sprite).value_or(fallback);
}

}  // namespace content::ui
