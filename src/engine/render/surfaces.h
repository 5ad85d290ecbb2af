// Draws meshes. Each mix of features gets a shader of its own, so that no pixel pays for what it does not use.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_block.h"
#include "engine/render/gl.h"
#include "platform/mesh_renderer.h"

namespace tavix::engine {

/// One section of one renderer's mesh.
struct Surface {
  const MeshRenderer* renderer;
  const Material* material;
  Mesh::Section section;
  float distance;
};

/// What a pass adds to its materials.
struct SurfacePass {
  bool depthOnly = false;
  bool shadows = false, softShadows = false, lamps = false, fog = false;
  bool upsideDown = false;
};

bool IsSolid(const Material& material);
/// Adds each of the renderer's sections that has a material.
void AddSurfaces(const MeshRenderer& renderer, float distance, std::vector<Surface>& surfaces);
/// Roughly near to far, so that hidden pixels are not shaded, with those that can be drawn as instances side by side.
void SortSolid(std::vector<Surface>& surfaces);

class SurfacePainter {
 public:
  /// In the order given. Returns the number of triangles.
  int Draw(std::span<const Surface> surfaces, const SurfacePass& pass);
  /// Frees the copies of meshes that have gone.
  void Sweep();

 private:
  struct Features {
    Material::Shading shading = Material::Shading::Unlit;
    Material::TextureUse textureUse = Material::TextureUse::Multiply;
    bool textured = false, cutout = false, blended = false, vertexAlphaOnly = false;
    bool shadows = false, softShadows = false, lamps = false, fog = false, depthOnly = false;

    auto operator<=>(const Features&) const = default;
  };
  struct MeshCopy {
    MeshCopy();

    std::weak_ptr<Mesh> source;
    std::uint32_t version = 0;
    VertexBuffer buffer;
  };

  static Features FeaturesOf(const Surface& surface, const SurfacePass& pass);
  const Program& ProgramFor(const Features& features);
  void Apply(const Material& material, const Features& features);
  const VertexBuffer& BufferOf(const MeshPtr& mesh);
  void UploadPlacements(std::span<const Surface> surfaces);
  void PointAtPlacement(std::size_t index) const;

  std::shared_ptr<TextureStore> textures_ = TextureStore::Shared();
  std::map<Features, Program> programs_;
  std::unordered_map<const Mesh*, MeshCopy> meshes_;
  Buffer placementBuffer_;
  std::vector<Mat4> placements_;
};

}  // namespace tavix::engine
