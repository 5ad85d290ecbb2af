// Convex regions of a car's surface, written as inequalities: `(Z > 1) & (Y < 0.5f)`, or an outline seen in some view.
#pragma once

#include <vector>

#include "content/makers/outline.h"

namespace tavix::content {

struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
  Vec2 chart;  ///< Its place on the surface when that is laid out flat.
};

/// A quantity that varies linearly over a face.
struct Measure {
  Vec3 space;
  Vec2 chart;
  float offset = 0;

  float Of(const SurfacePoint& point) const { return Dot(space, point.position) + Dot(chart, point.chart) + offset; }
  Measure operator+(const Measure& other) const {
    return {space + other.space, chart + other.chart, offset + other.offset};
  }
  Measure operator-(float value) const { return {space, chart, offset - value}; }
  Measure operator*(float factor) const { return {space * factor, chart * factor, offset * factor}; }
};

namespace measures {
inline constexpr Measure X{Axis::Right, {0, 0}}, Y{Axis::Up, {0, 0}}, Z{Axis::Forward, {0, 0}};
inline constexpr Measure ChartX{{0, 0, 0}, {1, 0}}, ChartY{{0, 0, 0}, {0, 1}};
}  // namespace measures

/// Where none of its limits is above zero.
struct Region {
  std::vector<Measure> limits;
};

inline Region operator<(const Measure& measure, float value) { return {{measure - value}}; }
inline Region operator>(const Measure& measure, float value) { return {{(measure - value) * -1}}; }
inline Region operator&(Region a, const Region& b) {
  a.limits.insert(a.limits.end(), b.limits.begin(), b.limits.end());
  return a;
}

/// A way to draw on part of the surface in two dimensions.
struct View {
  Measure first, second;
  Region within;

  /// The outline is convex, and may run either way.
  Region Inside(const Outline& outline, float grownBy = 0) const {
    Region region;
    const float way = Sign(SignedArea(outline));
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Vec2 along = Normalized(outline[(i + 1) % outline.size()] - outline[i]) * way;
      const Vec2 outward{along.y, -along.x};
      if (along == Vec2(0)) continue;
      region.limits.push_back(first * outward.x + second * outward.y - (Dot(outward, outline[i]) + grownBy));
    }
    return region & within;
  }

  Region Along(Vec2 from, Vec2 to, float width) const {
    const Vec2 along = Normalized(to - from) * (width / 2), across{along.y, -along.x};
    from -= along / 2.f;
    to += along / 2.f;
    return Inside({from - across, from + across, to + across, to - across});
  }
};

}  // namespace tavix::content
