// The space that a view takes in, as six planes.
#pragma once

#include <array>

#include "platform/math.h"

namespace tavix::engine {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // Both may say yes for something just outside a corner.
  bool Touches(const Bounds& bounds) const;
  bool Touches(Vec3 center, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  ///< Unit normals pointing in, and offsets.
};

/// From the world to the space of an eye that looks along +z.
Mat4 ViewMatrix(Vec3 eye, Quat rotation);

inline float DistanceTo(const Bounds& bounds, Vec3 point) {
  return Distance(point, glm::clamp(point, bounds.min, bounds.max));
}

}  // namespace tavix::engine
