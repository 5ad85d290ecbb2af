/*
 * Derives camera placement from the car's measured size. CameraConfig fits a close and a high view
 * to the first body paint part, while VKT_CameraConfig measures the car's renderers on waking and
 * hands its numbers to the scene's camera when SetCameraSettings is called. Where there is nothing
 * to measure, the earlier values stay.
 */
#include "game/vehicle/camera/camera_config.h"

#include <algorithm>

#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/parts/underlight.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/scene.h"

namespace tavix {

// On false, the output may be untouched or empty, so callers must not use it.
bool CameraConfig::BodyBounds(Bounds& bounds) const {
  const Ref<CarModificationBuilder> builder = node.FindInParents<CarModificationBuilder>();
  if (!builder || builder->bodyPaints.empty() || !builder->bodyPaints.front()) return false;
  // In the car's own frame, so that the numbers hold wherever the car stands.
  bounds = builder->bodyPaints.front()->WorldBounds().Transformed(glm::inverse(builder->node.WorldMatrix()));
  return !bounds.IsEmpty();
}

void CameraConfig::SetAllCams() {
  SetCloseFollow();
  SetHighFollow();
}

void CameraConfig::SetCloseFollow() {
  Bounds bounds;
  if (!BodyBounds(bounds)) return;
  const Vec3 extents = bounds.Size() * 0.5f;
  // The longer horizontal half-size sets the second value. A body of size (1.8, 1.4, 4.6) centred
  // at z 0.1 gives 1.6 and 4.7; the high view gives 1.4 and 5.4.
  closeFollow = {bounds.Size().y + 0.2f, 2 * std::max(extents.x, extents.z) + bounds.Center().z, 10, 3};
}

void CameraConfig::SetHighFollow() {
  Bounds bounds;
  if (!BodyBounds(bounds)) return;
  const Vec3 extents = bounds.Size() * 0.5f;
  highFollow = {bounds.Size().y, std::max(extents.x, extents.z) + bounds.Center().z + 3, 10, 3};
}

void VKT_CameraConfig::OnWake() {
  if (!automatic) return;
  // The car's own renderers, set square to the world, without its smoke and sparks or the glow it casts on the ground.
  Bounds bounds;
  // World bounds follow the world's axes, so a car turned by 90 degrees would show its width as z.
  // The rotation is put back before the empty check, so that the early return restores it too.
  const Quat rotation = node.Rotation();
  node.SetRotation({});
  for (const Ref<MeshRenderer>& renderer : node.FindAllInChildren<MeshRenderer>(Search::All)) {
    if (!renderer || renderer->node.Find<ParticleSystem>() || renderer->node.FindInParents<Underlight>()) continue;
    bounds.Include(renderer->WorldBounds());
  }
  node.SetRotation(rotation);
  if (bounds.IsEmpty()) return;
  // Both come from the length alone: 4.6 gives 5.06 and 1.61.
  distance = bounds.Size().z * 1.1f;
  height = bounds.Size().z * 0.35f;
}

// With `automatic` off, this passes on the values as they were set.
void VKT_CameraConfig::SetCameraSettings() {
  const Ref<VKT_Camera> camera = Scene::Find<VKT_Camera>(Search::All);
  if (!camera) return;
  camera->TPSDistance = distance;
  camera->TPSHeight = height;
}

}  // namespace tavix
