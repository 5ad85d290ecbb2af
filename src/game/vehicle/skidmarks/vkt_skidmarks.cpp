#include "game/vehicle/skidmarks/vkt_skidmarks.h"

#include "game/shell/game_instance.h"

namespace tavix {
namespace {

Color32 Strength(float intensity) { return Color32(Color(0, 0, 0, intensity)); }

/// The least up of a surface that takes marks, and of the turn between two marks of one trail.
constexpr float MinGroundUp = 0.8f;
/// A link that rises more than this many metres, and more steeply than this, crosses a step.
constexpr float MaxRise = 0.04f, MaxSlope = 0.35f;

}  // namespace

void VKT_Skidmarks::OnWake() {
  switch (GameInstance::playerSettings.levelOfDetail) {
    case PlayerSettings::LevelOfDetail::Low:
      maxMarks = 128;
      break;
    case PlayerSettings::LevelOfDetail::Medium:
      maxMarks = 256;
      break;
    case PlayerSettings::LevelOfDetail::High:
      maxMarks = 512;
      break;
  }
  skidmarks_.assign(maxMarks, {});
  renderer_ = node.FindOrAdd<MeshRenderer>();
  if (!renderer_->mesh) renderer_->mesh = std::make_shared<Mesh>();
  if (renderer_->materials.empty()) {
    // Dark rubber, laid just above the road and drawn after it.
    auto rubber = Material::Unlit(Color(0.02f, 0.02f, 0.025f, 0.8f));
    rubber->blend = Material::Blend::Transparent;
    rubber->twoSided = true;
    rubber->vertexAlphaOnly = true;
    renderer_->materials = {rubber};
  }
  renderer_->castsShadow = false;
  renderer_->receivesShadow = false;
}

void VKT_Skidmarks::OnStart() {
  if (node.Position() != Vec3{}) node.SetPosition({});
}

MaterialPtr VKT_Skidmarks::Material() const { return renderer_->materials.front(); }

int VKT_Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
  if (intensity < 0) return -1;
  // Rubber lies on what a tyre rolls over: not on a kerb's face, and no link climbs a step, which would stand up
  // like a ribbon. The trail begins anew on the far side.
  if (normal.y < MinGroundUp) return -1;
  if (lastIndex != -1) {
    const Mark& last = skidmarks_[lastIndex % maxMarks];
    const Vec3 step = pos + normal * groundOffset - last.pos;
    const float rise = std::abs(Dot(step, normal)), across = Length(step - normal * Dot(step, normal));
    if (Dot(normal, last.normal) < MinGroundUp || (rise > MaxRise && rise > across * MaxSlope)) lastIndex = -1;
  }
  intensity = std::min(intensity, 1.f);
  Mark& mark = skidmarks_[numMarks_ % maxMarks];
  mark.pos = pos + normal * groundOffset;
  mark.normal = normal;
  mark.intensity = intensity;
  mark.lastIndex = lastIndex;
  if (lastIndex != -1) {
    Mark& last = skidmarks_[lastIndex % maxMarks];
    const Vec3 x = Normalized(Cross(mark.pos - last.pos, normal));
    mark.posl = mark.pos + x * markWidth * 0.5f;
    mark.posr = mark.pos - x * markWidth * 0.5f;
    mark.tangent = Vec4(x, 1);
    if (last.lastIndex == -1) {
      last.tangent = mark.tangent;
      last.posl = mark.pos + x * markWidth * 0.5f;
      last.posr = mark.pos - x * markWidth * 0.5f;
    }
  }
  updated_ = true;
  return numMarks_++;
}

int VKT_Skidmarks::SegmentCount() const {
  int count = 0;
  for (int i = 0; i < std::min(numMarks_, maxMarks); ++i) count += Drawn(skidmarks_[i]);
  return count;
}

void VKT_Skidmarks::OnLateUpdate() {
  if (!updated_) return;
  updated_ = false;
  Mesh& mesh = *renderer_->mesh;
  mesh.vertices.clear();
  mesh.tangents.clear();
  mesh.indices.clear();
  for (int i = 0; i < std::min(numMarks_, maxMarks); ++i) {
    const Mark& c = skidmarks_[i];
    if (!Drawn(c)) continue;
    const Mark& p = skidmarks_[c.lastIndex % maxMarks];
    const auto k = static_cast<std::uint32_t>(mesh.vertices.size());
    // A mark is as dark as its wheel slid: the strength rides in the alpha, and the shared material says the colour.
    const Color32 from = Strength(p.intensity), to = Strength(c.intensity);
    mesh.vertices.push_back({p.posl, p.normal, {0, 0}, from});
    mesh.vertices.push_back({p.posr, p.normal, {1, 0}, from});
    mesh.vertices.push_back({c.posl, c.normal, {0, 1}, to});
    mesh.vertices.push_back({c.posr, c.normal, {1, 1}, to});
    for (const Vec4 tangent : {p.tangent, p.tangent, c.tangent, c.tangent}) mesh.tangents.push_back(tangent);
    for (const std::uint32_t index : {k, k + 2, k + 1, k + 2, k + 3, k + 1}) mesh.indices.push_back(index);
  }
  mesh.Changed();
}

}  // namespace tavix
