// Flat shapes as lists of points, for extruding, turning and painting. Angles are degrees, from +x toward +y.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace tavix::content {

using Outline = std::vector<Vec2>;

/// The point of the unit circle at `angle`.
Vec2 Direction(float angle);
/// `segments` + 1 points, both ends included.
Outline Arc(Vec2 center, float radius, float fromAngle, float toAngle, int segments);
Outline Ellipse(Vec2 center, Vec2 radii, int sides = 16);
Outline Rectangle(Vec2 min, Vec2 max);
/// Replaces each corner of a closed outline by a curve that starts `radius` before it, or less where an edge is short.
Outline Rounded(const Outline& outline, float radius, int segments = 3);

/// Positive when the points run from +x toward +y.
float SignedArea(const Outline& outline);
bool Contains(const Outline& outline, Vec2 point);
/// Three indices for each triangle, running the way the outline does. It may be concave but must not cross itself.
std::vector<std::uint32_t> Triangulate(const Outline& outline);

}  // namespace tavix::content
