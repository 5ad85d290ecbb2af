/*
 * Derives six inward-facing planes from a view-projection matrix and tests boxes and spheres
 * against each.
 */
#include "engine/render/frustum.h"

#include <algorithm>

namespace tavix::engine {

Frustum::Frustum(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  for (int i = 0; i < 6; ++i) {
    // Clip space keeps -w <= x <= w, so row 3 + row 0 bounds one side and row 3 - row 0 the other;
    // y and z follow.
    const Vec4 plane = i % 2 ? row(3) - row(i / 2) : row(3) + row(i / 2);
    planes_[i] = plane / Length(Vec3(plane));
  }
}

bool Frustum::Touches(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return false;
  const Vec3 center = bounds.Center(), half = bounds.Size() * 0.5f;
  // With a normal along x and a half size of 2, a centre 1.5 outside the plane still touches.
  return std::ranges::all_of(
      planes_, [&](Vec4 plane) { return Dot(Vec3(plane), center) + plane.w >= -Dot(glm::abs(Vec3(plane)), half); });
}

bool Frustum::Touches(Vec3 center, float radius) const {
  return std::ranges::all_of(planes_, [&](Vec4 plane) { return Dot(Vec3(plane), center) + plane.w >= -radius; });
}

Mat4 ViewMatrix(Vec3 eye, Quat rotation) { return Compose(Inverse(rotation) * -eye, Inverse(rotation)); }

}  // namespace tavix::engine
