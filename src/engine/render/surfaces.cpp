/*
 * Turns mesh renderers into lists of surfaces, and draws such a list with as few state changes and
 * draw calls as its order allows. AddSurfaces() fills the list and SortSolid() brings like
 * surfaces together; SurfacePainter::Draw() then joins neighbours that match into one instanced
 * call. Shader programs and the graphics card's copies of meshes are made on first use and kept
 * between calls. Surfaces hold plain pointers, so a list must not outlive its renderers and
 * materials.
 */
#include "engine/render/surfaces.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace tavix::engine {
namespace {

// A world matrix takes four attributes, one for each column: 4 to 7.
constexpr GLuint PlacementLocation = 4;
constexpr float NearestBand = 16;  ///< Metres. Each band of the near-to-far order is twice as deep as the last.

// An odd number of negative scales turns the triangles' winding around; two cancel out.
bool IsMirrored(const Surface& surface) {
  const Vec3 scale = surface.renderer->node.Scale();
  return scale.x * scale.y * scale.z < 0;
}

// Whatever is set once for a draw call must be equal here: the material, the mesh section, the
// shader's features and the winding. Only the placement may differ.
bool AreInstances(const Surface& a, const Surface& b) {
  return a.material == b.material && a.renderer->mesh == b.renderer->mesh && a.section.first == b.section.first &&
         a.renderer->receivesShadow == b.renderer->receivesShadow && IsMirrored(a) == IsMirrored(b);
}

/// The glossy shader's terms: see `finish` in surface.frag.
void SetFinish(const Program& program, const Material& material) {
  const float polish = SmoothStep(0.4f, 0.9f, material.gloss);
  const float chrome = SmoothStep(0.92f, 0.97f, material.gloss);
  // A metal mirrors at least 0.7 of its surroundings. Anything else stays at 0 until its gloss
  // passes 0.92, and reaches 0.45 at most.
  const float mirror = Lerp(chrome * 0.45f, Lerp(0.7f, 1, chrome), material.metallic);
  const float faceOn = Lerp(0.025f, 0.09f, polish) + 0.14f * SmoothStep(0.97f, 1, material.gloss);
  program.Set("finish", Vec4(faceOn, Lerp(0.1f, 0.5f, polish), mirror, Lerp(4.4f, 0, polish)));
  // Squaring keeps the highlight broad until the gloss is high: at gloss 0.65 polish is 0.5, and
  // the first term 43, not 82.
  program.Set("highlight", Vec2(Lerp(4, 160, polish * polish), Lerp(0.06f, 1.6f, polish * polish)));
}

}  // namespace

// Cutouts count as solid, so they are drawn with the opaque surfaces and also cast shadows.
bool IsSolid(const Material& material) {
  return material.blend == Material::Blend::Opaque || material.blend == Material::Blend::Cutout;
}

void AddSurfaces(const MeshRenderer& renderer, float distance, std::vector<Surface>& surfaces) {
  // Material i belongs to section i of the mesh. An empty slot or an empty section adds nothing.
  for (std::size_t i = 0; i < renderer.materials.size(); ++i) {
    const Mesh::Section section = renderer.mesh->SectionAt(i);
    if (renderer.materials[i] && section.count) {
      surfaces.push_back({&renderer, renderer.materials[i].get(), section, distance});
    }
  }
}

void SortSolid(std::vector<Surface>& surfaces) {
  std::ranges::sort(surfaces, {}, [](const Surface& surface) {
    // Distances below 16 fall in band 0, below 32 in band 1, below 64 in band 2; 100 metres gives
    // 6, and so band 3. Within a band the order serves batching, not depth. The distance must not
    // be negative, as it is cast to unsigned.
    return std::tuple(std::bit_width(static_cast<unsigned>(surface.distance / NearestBand)),
                      !surface.renderer->castsShadow, surface.material->shading, surface.material,
                      surface.renderer->mesh.get(), surface.section.first);
  });
}

SurfacePainter::MeshCopy::MeshCopy()
    : buffer(sizeof(Vertex),
             {{3, GL_FLOAT, offsetof(Vertex, position)},
              {3, GL_FLOAT, offsetof(Vertex, normal)},
              {2, GL_FLOAT, offsetof(Vertex, uv)},
              {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}},
             GL_STATIC_DRAW) {
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(PlacementLocation + column);
    // Steps once per instance instead of once per vertex.
    glVertexAttribDivisor(PlacementLocation + column, 1);
  }
}

int SurfacePainter::Draw(std::span<const Surface> surfaces, const SurfacePass& pass) {
  // Placements are uploaded in the order of the surfaces, so an index into one list is valid in
  // the other.
  UploadPlacements(surfaces);
  int triangles = 0;
  const Material* applied = nullptr;
  Features appliedFeatures;
  for (std::size_t first = 0, end = 0; first < surfaces.size(); first = end) {
    const Surface& surface = surfaces[first];
    // Takes in neighbours only: in the order A, A, B, A the last A gets a call of its own.
    // See-through surfaces thus keep their order.
    for (end = first + 1; end < surfaces.size() && AreInstances(surface, surfaces[end]);) ++end;

    const Features features = FeaturesOf(surface, pass);
    // The first surface always gets here, as nothing is applied yet. State is not remembered
    // between calls, since other painters change it.
    if (surface.material != applied || features != appliedFeatures) Apply(*surface.material, features);
    applied = surface.material;
    appliedFeatures = features;

    const int instances = static_cast<int>(end - first);
    const VertexBuffer& buffer = BufferOf(surface.renderer->mesh);
    // Must follow BufferOf(), which binds the mesh's buffer: the attribute pointers are set for
    // what is bound.
    PointAtPlacement(first);
    // Front faces are clockwise. A mirrored node or an upside-down picture reverses that, and both
    // together restore it.
    glFrontFace(IsMirrored(surface) == pass.upsideDown ? GL_CW : GL_CCW);
    buffer.Draw(surface.section.first, surface.section.count, instances);
    triangles += surface.section.count / 3 * instances;
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return triangles;
}

// Frees the copies of meshes that no longer exist; nothing else here removes them.
void SurfacePainter::Sweep() {
  std::erase_if(meshes_, [](const auto& pair) { return pair.second.source.expired(); });
}

SurfacePainter::Features SurfacePainter::FeaturesOf(const Surface& surface, const SurfacePass& pass) {
  const Material& material = *surface.material;
  const bool cutout = material.blend == Material::Blend::Cutout;
  // Depth needs no shading, so all casters share two programs, with and without cutout.
  if (pass.depthOnly) return {.cutout = cutout, .depthOnly = true};
  const bool lit = material.shading != Material::Shading::Unlit;
  const bool shadows = lit && pass.shadows && surface.renderer->receivesShadow;
  return {.shading = material.shading,
          .textureUse = material.texture ? material.textureUse : Material::TextureUse::Multiply,
          .textured = material.texture != nullptr,
          .cutout = cutout,
          .blended = !IsSolid(material),
          .vertexAlphaOnly = material.vertexAlphaOnly,
          .shadows = shadows,
          .softShadows = shadows && pass.softShadows,
          .lamps = lit && pass.lamps,
          .fog = pass.fog && material.fogged};
}

const Program& SurfacePainter::ProgramFor(const Features& features) {
  if (const auto found = programs_.find(features); found != programs_.end()) return found->second;
  const std::pair<bool, const char*> switches[] = {
      {features.shading != Material::Shading::Unlit, "LIT"},
      {features.shading == Material::Shading::Glossy, "GLOSSY"},
      {features.textured, "TEXTURED"},
      {features.textureUse == Material::TextureUse::Overlay, "OVERLAY"},
      {features.textureUse == Material::TextureUse::GlowMask, "GLOW_MASK"},
      {features.cutout, "CUTOUT"},
      {features.blended, "BLENDED"},
      {features.vertexAlphaOnly, "VERTEX_ALPHA_ONLY"},
      {features.shadows, "SHADOWS"},
      {features.softShadows, "SOFT_SHADOWS"},
      {features.lamps, "LAMPS"},
      {features.fog, "FOG"},
  };
  std::vector<std::string> defines;
  for (const auto& [on, name] : switches) {
    if (on) defines.emplace_back(name);
  }
  const Program& program =
      programs_.try_emplace(features, features.depthOnly ? "caster" : "surface", defines).first->second;
  // Uniforms stay with their program, so the texture units are set once, when it is made; it must
  // be in use for that.
  program.Use();
  program.Set("shadowMap", ShadowUnit);
  program.Set("lampMap", LampUnit);
  program.Set("reflections", ReflectionUnit);
  return program;
}

void SurfacePainter::Apply(const Material& material, const Features& features) {
  const Program& program = ProgramFor(features);
  program.Use();
  if (features.textured || features.cutout) {
    textures_->Bind(material.texture, SurfaceUnit);
    program.Set("tiling", Vec4(material.textureScale, material.textureOffset));
  }
  (material.twoSided ? glDisable : glEnable)(GL_CULL_FACE);
  (material.decalLayer || features.depthOnly ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
  // The caller's polygon offset stays in force for shadows, as the decal's offset below is not
  // reached.
  if (features.depthOnly) return;

  // Layer 2 gives -1 and -8. Negative offsets bring a decal nearer, so that it wins over the
  // surface it lies on, and higher layers over lower ones.
  glPolygonOffset(-0.5f * material.decalLayer, -4.f * material.decalLayer);
  program.Set("tint", material.color);
  program.Set("emission", (material.emission * material.emissionTint).Scaled(material.emissionStrength));
  program.Set("cover", material.blend == Material::Blend::Additive ? 0.f : 1.f);
  if (features.shading == Material::Shading::Glossy) SetFinish(program, material);
}

const VertexBuffer& SurfacePainter::BufferOf(const MeshPtr& mesh) {
  MeshCopy& copy = meshes_[mesh.get()];
  // A new mesh may get the address of a dead one, even with the same version, so the source is
  // checked too. A copy just made has no source, and is filled here as well.
  if (copy.version != mesh->Version() || copy.source.expired()) {
    copy.source = mesh;
    copy.version = mesh->Version();
    copy.buffer.Upload(mesh->vertices, mesh->indices);
  }
  copy.buffer.Bind();
  return copy.buffer;
}

void SurfacePainter::UploadPlacements(std::span<const Surface> surfaces) {
  placements_.clear();
  for (const Surface& surface : surfaces) placements_.push_back(surface.renderer->node.WorldMatrix());
  glBindBuffer(GL_ARRAY_BUFFER, placementBuffer_.Id());
  // Giving the buffer new storage each time lets earlier draws finish with the old one, without a
  // wait.
  glBufferData(GL_ARRAY_BUFFER, placements_.size() * sizeof(Mat4), placements_.data(), GL_STREAM_DRAW);
}

void SurfacePainter::PointAtPlacement(std::size_t index) const {
  glBindBuffer(GL_ARRAY_BUFFER, placementBuffer_.Id());
  for (GLuint column = 0; column < 4; ++column) {
    // Instances count from 0, so the pointers themselves are moved to the batch's first matrix:
    // index 3, column 2 starts at byte 3 * 64 + 2 * 16 = 224. Three floats of each column are
    // enough, as the fourth row of a placement is 0, 0, 0, 1.
    glVertexAttribPointer(PlacementLocation + column, 3, GL_FLOAT, false, sizeof(Mat4),
                          reinterpret_cast<const void*>(index * sizeof(Mat4) + column * sizeof(Vec4)));
  }
}

}  // namespace tavix::engine
