// The posed meshes a frame has met, each with its levels of detail, numbered in the order they
// were first drawn. The renderers share a mesh description, so there are a handful.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/gl/impostor_layout.h"
#include "backend/gl/posed_mesh_levels.h"
#include "engine/render/posed_mesh.h"

namespace backend {

class PosedMeshLibrary {
 public:
  /// The number of `mesh`, its levels built on first use. The library keeps the mesh.
  int Find(const std::shared_ptr<const engine::PosedMesh>& mesh) {
    if (const auto found = numbers_.find(mesh.get()); found != numbers_.end()) return found->second;
    const int number = static_cast<int>(entries_.size());
    entries_.push_back({mesh, PosedMeshLevels(*mesh), std::nullopt, 0});
    numbers_.emplace(mesh.get(), number);
    return number;
  }

  int size() const { return static_cast<int>(entries_.size()); }
  const engine::PosedMesh& mesh(int number) const { return *entries_[static_cast<size_t>(number)].mesh; }
  const PosedMeshLevels& levels(int number) const { return entries_[static_cast<size_t>(number)].levels; }

  /// The impostor cells of mesh `number`, if laid out; `version` counts the layouts it has had.
  const ImpostorLayout* impostors(int number) const {
    const Entry& entry = entries_[static_cast<size_t>(number)];
    return entry.impostors ? &*entry.impostors : nullptr;
  }
  int impostorVersion(int number) const { return entries_[static_cast<size_t>(number)].impostorVersion; }
  void SetImpostors(int number, ImpostorLayout layout) {
    Entry& entry = entries_[static_cast<size_t>(number)];
    entry.impostors = std::move(layout);
    ++entry.impostorVersion;
  }

 private:
  struct Entry {
    std::shared_ptr<const engine::PosedMesh> mesh;
    PosedMeshLevels levels;
    std::optional<ImpostorLayout> impostors;
    int impostorVersion = 0;
  };
  std::vector<Entry> entries_;
  std::unordered_map<const engine::PosedMesh*, int> numbers_;
};

}  // namespace backend
