/*
 * Decides whether a mesh is shown from a given eye, by its bounds, draw distance and detail level,
 * and gives a renderer private copies of shared meshes and materials. Bounds and detail level are
 * worked out on demand and kept until a version changes or the renderer is enabled again.
 */
#include "platform/mesh_renderer.h"

#include <algorithm>

#include "engine/render/frustum.h"
#include "platform/camera.h"
#include "platform/detail_levels.h"

namespace tavix {
namespace {

/// Replaces `shared` by a copy of it, unless it is the copy made last time.
template <class T>
std::shared_ptr<T> MakeOwn(std::shared_ptr<T>& shared, std::weak_ptr<T>& own) {
  // Null is tested first, since an expired `own` also locks to null and would look like a match. A
  // second call finds its own copy and returns it; assigning something else to `shared` leads to a
  // new copy.
  if (!shared || shared != own.lock()) own = shared = shared ? std::make_shared<T>(*shared) : std::make_shared<T>();
  return shared;
}

}  // namespace

int DetailLevels::LevelAt(float distance) const {
  if (forcedLevel) return *forcedLevel;
  // Past the last level this gives levels.size(), which matches no renderer's level, so the group
  // vanishes. With limits 20 and 60, distance 20 gives 1 and 60 gives 2.
  const auto level = std::ranges::find_if(levels, [&](const Level& level) { return distance < level.untilDistance; });
  return static_cast<int>(level - levels.begin());
}

MaterialPtr MeshRenderer::OwnMaterial(int slot) {
  ownMaterials_.resize(materials.size());
  MaterialPtr& material = materials.at(slot);
  return MakeOwn(material, ownMaterials_[slot]);
}

MeshPtr MeshRenderer::OwnMesh() { return MakeOwn(mesh, ownMesh_); }

const Bounds& MeshRenderer::WorldBounds() const {
  const std::uint32_t pose = node.PoseVersion(), shape = mesh ? mesh->Version() : 0;
  // The versions of the node's pose and of the mesh stand for everything the box depends on.
  if (pose != boundsPose_ || shape != boundsMesh_) {
    const bool hasShape = mesh && !mesh->vertices.empty();
    bounds_ = hasShape ? mesh->LocalBounds().Transformed(node.WorldMatrix()) : Bounds{};
    boundsPose_ = pose;
    boundsMesh_ = shape;
  }
  return bounds_;
}

bool MeshRenderer::IsVisible() const {
  return IsRunning() && std::ranges::any_of(Camera::Running(), [this](const Camera* camera) {
           return (camera->layers & MaskOf(node.Layer())) && camera->Sees(WorldBounds()) &&
                  IsShownFrom(camera->node.Position());
         });
}

bool MeshRenderer::IsShownFrom(Vec3 eye, float zoom) const {
  if (drawDistance < Infinity && engine::DistanceTo(WorldBounds(), eye) > drawDistance * zoom) return false;
  if (!detailKnown_) FindDetailLevel();
  const DetailLevels* group = detailGroup_.Get();
  // Distance is measured to the group's node, not to this one, so the parts of a level switch
  // together. A zoom of 2 makes 60 count as 30.
  return !group || group->LevelAt(Distance(eye, group->node.Position()) / zoom) == detailLevel_;
}

void MeshRenderer::OnEnable() {
  Listed::OnEnable();
  // The node may have been moved under another group while disabled, so the next query looks the
  // level up again.
  detailKnown_ = false;
}

void MeshRenderer::FindDetailLevel() const {
  detailKnown_ = true;
  detailGroup_ = nullptr;
  const Ref<DetailLevels> group = FindInParents<DetailLevels>();
  if (!group) return;
  for (int index = 0; const DetailLevels::Level& level : group->levels) {
    // There is no early exit: if the node lies within several roots, the last one counts. Within
    // none, detailGroup_ stays null and distance levels do not hide the renderer.
    if (level.root && node.IsWithin(*level.root)) {
      detailGroup_ = group;
      detailLevel_ = index;
    }
    ++index;
  }
}

}  // namespace tavix
