/*
 * Merges many meshes into few, one for each combination of grid cell, material and options, to
 * save draw calls. AddSection copies triangles into the cells, Build turns the cells into child
 * nodes and empties the batch, and Combine does both for the renderers below a node. Placements
 * have to be relative to the node later passed to Build.
 */
#include "platform/static_batch.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

#include "platform/detail_levels.h"

namespace tavix {

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement, BatchOptions options) {
  AddSection(mesh, {0, static_cast<std::uint32_t>(mesh.indices.size())}, material, placement, options);
}

void StaticBatch::Add(const Mesh& mesh, const std::vector<MaterialPtr>& materials, const Mat4& placement,
                      BatchOptions options) {
  for (std::size_t i = 0; i < materials.size(); ++i) {
    AddSection(mesh, mesh.SectionAt(i), materials[i], placement, options);
  }
}

void StaticBatch::AddSection(const Mesh& mesh, Mesh::Section section, const MaterialPtr& material,
                             const Mat4& placement, BatchOptions options) {
  // Materials pair with sections by index, so a null material or an empty section leaves out just
  // that part.
  if (!material || section.count == 0) return;
  const std::size_t materialIndex = std::ranges::find(materials_, material) - materials_.begin();
  if (materialIndex == materials_.size()) materials_.push_back(material);
  const auto cellAt = [&](Vec3 point) {
    // Cells are square columns; height does not split them. Rounding down matters below zero: with
    // size 10, x = -3 belongs to column -1, not to column 0 with x = 3.
    const Vec3 square = glm::floor(point / cellSize_);
    return &cells_[{Truncate(square.x), Truncate(square.z), materialIndex, options}];
  };

  const Bounds bounds = mesh.LocalBounds().Transformed(placement);
  // What fits within a cell's width goes whole to the cell of its centre, even where it sticks
  // out. Larger meshes are dealt out triangle by triangle.
  Mesh* const home = std::max(bounds.Size().x, bounds.Size().z) <= cellSize_ ? cellAt(bounds.Center()) : nullptr;
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;

  struct Copy {
    const Mesh* cell = nullptr;
    std::uint32_t index = 0;
  };
  // Remembers the latest copy of each source vertex, so triangles in one cell share it. Cells are
  // told apart by address, so cells_ must not move its elements as it grows.
  std::vector<Copy> copies(mesh.vertices.size());
  for (std::uint32_t i = section.first; i + 3 <= section.first + section.count; i += 3) {
    // Mirroring reverses the winding, so the last two corners are swapped to keep the front face
    // in front.
    const std::uint32_t corners[] = {mesh.indices[i], mesh.indices[i + 1 + mirrored], mesh.indices[i + 2 - mirrored]};
    Vec3 center(0);
    for (const std::uint32_t corner : corners) center += mesh.vertices[corner].position / 3.f;
    Mesh& cell = home ? *home : *cellAt(TransformPoint(placement, center));
    for (const std::uint32_t corner : corners) {
      if (copies[corner].cell != &cell) {
        copies[corner] = {&cell, static_cast<std::uint32_t>(cell.vertices.size())};
        Vertex& vertex = cell.vertices.emplace_back(mesh.vertices[corner]);
        vertex.position = TransformPoint(placement, vertex.position);
        vertex.normal = Normalized(normalMatrix * vertex.normal);
      }
      cell.indices.push_back(copies[corner].index);
    }
  }
}

void StaticBatch::Build(Node& parent) {
  for (auto& [key, mesh] : cells_) {
    const auto& [column, row, material, options] = key;
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    Node& node = parent.AddChild("Batch");
    node.SetLayer(options.layer);
    auto& renderer = node.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), materials_[material]);
    renderer.castsShadow = options.castsShadow;
    renderer.drawDistance = options.drawDistance;
  }
  // Both go together, as the keys hold indices into materials_.
  cells_.clear();
  materials_.clear();
}

void StaticBatch::Combine(Node& root, float cellSize) {
  StaticBatch batch(cellSize);
  const Mat4 toRoot = glm::inverse(root.WorldMatrix());
  for (const Ref<MeshRenderer>& renderer : root.FindAllInChildren<MeshRenderer>()) {
    // Renderers under detail levels stay separate, because a merged mesh could not switch with its
    // level.
    if (!renderer->mesh || !renderer->IsEnabled() || renderer->FindInParents<DetailLevels>()) continue;
    batch.Add(*renderer->mesh, renderer->materials, toRoot * renderer->node.WorldMatrix(),
              {renderer->castsShadow, renderer->drawDistance, renderer->node.Layer()});
    // The original goes once its triangles are copied, or it would be drawn twice.
    renderer->DestroyNow();
  }
  batch.Build(root);
}

}  // namespace tavix
