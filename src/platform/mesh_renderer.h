// Draws a mesh at its node. Renderers that share a mesh and a material are drawn together, as instances.
#pragma once

#include <vector>

#include "platform/listed.h"
#include "platform/material.h"
#include "platform/mesh.h"

namespace tavix {

class DetailLevels;

class MeshRenderer final : public Listed<MeshRenderer> {
 public:
  MeshPtr mesh;
  /// One for each section of the mesh; a section with none is not drawn. Assigning one shares it.
  std::vector<MaterialPtr> materials;
  bool castsShadow = true;  ///< Switch it off for the ground and whatever lies flat on it.
  bool receivesShadow = true;
  float drawDistance = Infinity;  ///< Metres from the camera to its bounds, at the High quality level.

  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), materials{std::move(material)} {}
  MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
      : mesh(std::move(mesh)), materials(std::move(materials)) {}

  /// The slot's material, to change for this renderer alone. The first call puts a copy in the slot.
  MaterialPtr OwnMaterial(int slot = 0);
  /// Likewise a copy of the mesh, for dents.
  MeshPtr OwnMesh();

  /// Empty with no mesh.
  const Bounds& WorldBounds() const;
  /// Whether it lies in the view of a running camera, even if something stands in front. Needs no drawing.
  bool IsVisible() const;
  /// Whether its draw distance and its detail level let it be seen from there. `zoom` makes distances count for less.
  bool IsShownFrom(Vec3 eye, float zoom = 1) const;

 private:
  void OnEnable() override;
  void OnRearranged() override { detailKnown_ = false; }
  void FindDetailLevel() const;

  std::vector<std::weak_ptr<Material>> ownMaterials_;
  std::weak_ptr<Mesh> ownMesh_;

  mutable Bounds bounds_;
  mutable std::uint32_t boundsPose_ = 0, boundsMesh_ = 0;  ///< The versions that `bounds_` was worked out from.
  mutable bool detailKnown_ = false;
  mutable Ref<DetailLevels> detailGroup_;
  mutable int detailLevel_ = 0;
};

}  // namespace tavix
