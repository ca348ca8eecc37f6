// The posed meshes a frame has met, each with its levels of detail, numbered in the order they
// were first drawn. The renderers share a mesh description, so there are a handful.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "backend/gl/posed_mesh_levels.h"
#include "engine/render/posed_mesh.h"

namespace backend {

class PosedMeshLibrary {
 public:
  /// The number of `mesh`, its levels built on first use. The library keeps the mesh.
  int Find(const std::shared_ptr<const engine::PosedMesh>& mesh) {
    if (const auto found = numbers_.find(mesh.get()); found != numbers_.end()) return found->second;
    const int number = static_cast<int>(entries_.size());
    entries_.push_back({mesh, PosedMeshLevels(*mesh)});
    numbers_.emplace(mesh.get(), number);
    return number;
  }

  int size() const { return static_cast<int>(entries_.size()); }
  const engine::PosedMesh& mesh(int number) const { return *entries_[static_cast<size_t>(number)].mesh; }
  const PosedMeshLevels& levels(int number) const { return entries_[static_cast<size_t>(number)].levels; }

 private:
  struct Entry {
    std::shared_ptr<const engine::PosedMesh> mesh;
    PosedMeshLevels levels;
  };
  std::vector<Entry> entries_;
  std::unordered_map<const engine::PosedMesh*, int> numbers_;
};

}  // namespace backend
