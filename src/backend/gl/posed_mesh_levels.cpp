// Merging a posed mesh's parts into one mesh per level of detail.
#include "backend/gl/posed_mesh_levels.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "backend/gl/primitive_meshes.h"
#include "engine/log/log.h"

namespace backend {

namespace {

// A part narrower than this many pixels of the detail height (its radius under half a pixel)
// is left out of a level.
constexpr float kSmallestRadiusPixels = 0.5f;

/// What each part is in one level: its level of detail, or -1 when left out.
using Choice = std::vector<int>;

Choice ChoiceAt(const engine::PosedMesh& mesh, float pixelsPerUnit) {
  Choice choice;
  for (const engine::PosedMesh::Part& part : mesh.parts) {
    const float radius = RoundRadius(part);
    if (radius <= 0.0f) {
      choice.push_back(0);
      continue;
    }
    const float pixels = radius * pixelsPerUnit;
    choice.push_back(pixels < kSmallestRadiusPixels ? -1 : DetailForRadius(pixels));
  }
  return choice;
}

}  // namespace

float RoundRadius(const engine::PosedMesh::Part& part) {
  if (!HasDetailLevels(part.primitive)) return 0.0f;
  const glm::mat4& m = part.placement;
  float radius = 0.5f * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
  if (part.primitive == engine::Primitive::kSphere)
    radius = std::max(radius, 0.5f * glm::length(glm::vec3(m[1])));
  return radius;
}

PosedMeshLevels::PosedMeshLevels(const engine::PosedMesh& mesh) {
  for (const engine::PosedMesh::Part& part : mesh.parts) {
    const PaletteColor colour{part.tinted ? glm::vec4(1.0f) : part.color, part.tinted};
    if (std::find(palette_.begin(), palette_.end(), colour) == palette_.end()) palette_.push_back(colour);
  }
  if (palette_.size() > kMaxColors) {
    engine::Log().error("a posed mesh has {} colours; the last {} show as the first", palette_.size(),
                        palette_.size() - kMaxColors);
  }

  // Where some part changes its level of detail, or is left out: the bounds between levels.
  std::vector<float> changes;
  for (const engine::PosedMesh::Part& part : mesh.parts) {
    const float radius = RoundRadius(part);
    if (radius <= 0.0f) continue;
    changes.push_back(kSmallestRadiusPixels / radius);
    for (int detail = 1; detail < kDetailLevels; ++detail)
      changes.push_back(LargestRadiusFor(detail) / radius);
  }
  std::sort(changes.begin(), changes.end(), std::greater<>());
  changes.erase(std::unique(changes.begin(), changes.end()), changes.end());

  // What the parts are between each change and the next; neighbours that agree are one level.
  std::vector<Choice> choices;
  for (size_t i = 0; i <= changes.size(); ++i) {
    const float inside = i == 0                ? changes.empty() ? 1.0f : changes[0] * 2.0f
                         : i == changes.size() ? changes[i - 1] * 0.5f
                                               : (changes[i - 1] + changes[i]) * 0.5f;
    Choice choice = ChoiceAt(mesh, inside);
    if (!choices.empty() && choices.back() == choice) continue;
    if (!choices.empty()) bounds_.push_back(changes[i - 1]);
    choices.push_back(std::move(choice));
  }

  for (const Choice& choice : choices) {
    PosedLevel& level = levels_.emplace_back();
    for (size_t p = 0; p < mesh.parts.size(); ++p) {
      if (choice[p] < 0) continue;
      const engine::PosedMesh::Part& part = mesh.parts[p];
      const MeshData unit = BuildPrimitiveMesh(part.primitive, choice[p]);
      const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.placement));
      const PaletteColor colour{part.tinted ? glm::vec4(1.0f) : part.color, part.tinted};
      const auto slot = std::min<size_t>(
          static_cast<size_t>(std::find(palette_.begin(), palette_.end(), colour) - palette_.begin()),
          kMaxColors - 1);
      const glm::vec2 tag(static_cast<float>(part.joint), static_cast<float>(slot));
      const auto first = static_cast<uint16_t>(level.vertices.size());
      for (const MeshVertex& v : unit.vertices)
        level.vertices.push_back(
            {glm::vec3(part.placement * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, tag});
      for (uint16_t index : unit.indices) level.indices.push_back(static_cast<uint16_t>(first + index));
    }
  }
}

int PosedMeshLevels::LevelFor(float pixelsPerUnit) const {
  int level = 0;
  while (level < static_cast<int>(bounds_.size()) && pixelsPerUnit <= bounds_[static_cast<size_t>(level)])
    ++level;
  return level;
}

float PosedMeshLevels::LevelTop(int index) const {
  return index == 0 ? std::numeric_limits<float>::max() : bounds_[static_cast<size_t>(index - 1)];
}

}  // namespace backend
