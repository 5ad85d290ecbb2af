// Merges scenery that never moves into one mesh for each material and square of the map, so that a city takes few draws
// and what is out of view can still be skipped.
#pragma once

#include <map>
#include <tuple>

#include "platform/mesh_renderer.h"

namespace tavix {

/// What the merged renderers get. Pieces are merged only with others of the same.
struct BatchOptions {
  bool castsShadow = true;
  float drawDistance = Infinity;
  int layer = 0;

  auto operator<=>(const BatchOptions&) const = default;
};

class StaticBatch {
 public:
  static constexpr float DefaultCellSize = 96;

  explicit StaticBatch(float cellSize = DefaultCellSize) : cellSize_(cellSize) {}

  /// A mesh that is larger than a square is shared out among squares, triangle by triangle.
  void Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement = Mat4(1), BatchOptions options = {});
  /// With one material for each section.
  void Add(const Mesh& mesh, const std::vector<MaterialPtr>& materials, const Mat4& placement = Mat4(1),
           BatchOptions options = {});
  /// Adds a child with a renderer for each merged mesh, and empties the batch. Placements are in `parent`'s space.
  void Build(Node& parent);

  /// Replaces the renderers on the switched-on nodes below `root`, but for those with detail levels. The nodes stay.
  static void Combine(Node& root, float cellSize = DefaultCellSize);

 private:
  /// Materials are numbered as they are met, so that the result does not depend on their addresses.
  using Key = std::tuple<int, int, std::size_t, BatchOptions>;

  void AddSection(const Mesh& mesh, Mesh::Section section, const MaterialPtr& material, const Mat4& placement,
                  BatchOptions options);

  float cellSize_;
  std::vector<MaterialPtr> materials_;
  std::map<Key, Mesh> cells_;
};

}  // namespace tavix
