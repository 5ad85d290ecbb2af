#include "game/vehicle/camera/camera_config.h"

#include <algorithm>

#include "game/vehicle/builder/car_modification_builder.h"
#include "platform/mesh_renderer.h"

namespace tavix {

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
  closeFollow = {bounds.Size().y + 0.2f, 2 * std::max(extents.x, extents.z) + bounds.Center().z, 10, 3};
}

void CameraConfig::SetHighFollow() {
  Bounds bounds;
  if (!BodyBounds(bounds)) return;
  const Vec3 extents = bounds.Size() * 0.5f;
  highFollow = {bounds.Size().y, std::max(extents.x, extents.z) + bounds.Center().z + 3, 10, 3};
}

}  // namespace tavix
