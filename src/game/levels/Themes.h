// The looks of the places the roads run through, read from the themes file: the sky, fog and
// light, the colours of the ground and the road, and the roadside decoration, each kind of which
// is a few primitives.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "game/levels/LevelDefaults.h"

namespace game {

/// One primitive of a decoration, placed from the decoration's foot on the ground.
struct DecorationPart {
  engine::Primitive shape = engine::Primitive::kBox;
  glm::vec3 at{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 turn{0.0f};  // Euler angles in degrees
  glm::vec4 colour{1.0f};
};

struct DecorationKind {
  std::string id;
  std::vector<DecorationPart> parts;
};

struct Theme {
  std::string id;
  /// The place's name as the cards show it ("Maple Suburbs").
  std::string place;
  glm::vec4 sky{1.0f};
  glm::vec4 fog{1.0f};
  float fogStart = 45.0f;
  float fogEnd = 170.0f;
  /// Points toward the light.
  glm::vec3 lightDirection{0.35f, 0.85f, -0.4f};
  glm::vec4 lightColour{0.65f};
  glm::vec4 ambient{0.45f};
  glm::vec4 ground{1.0f}, road{1.0f}, curb{1.0f}, lane{1.0f};
  /// The decoration kinds that stand beside its roads.
  std::vector<std::string> decoration;
};

struct ThemeBook {
  std::vector<DecorationKind> decorations;
  std::vector<Theme> themes;

  const Theme* Find(std::string_view id) const;
  const DecorationKind* FindDecoration(std::string_view id) const;
};

/// Reads a themes file. Every colour of a theme must be given; every decoration a theme names
/// must be defined; the suburbs must be among the themes. On failure `error` names the file and
/// the field ("data/themes.json: themes.desert.curb: missing").
std::optional<ThemeBook> LoadThemeFile(const std::filesystem::path& file, std::string* error);
/// The same from a text; `error` names the field only.
std::optional<ThemeBook> ThemesFromText(std::string_view text, std::string* error);

}  // namespace game
