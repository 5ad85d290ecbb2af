/*
 * Makes outlines, measures them and cuts them into triangles. In a closed outline the last point
 * joins the first, which is not repeated. Area and triangles both rest on Turn, whose sign tells
 * which way three points bend, so they agree on an outline's direction.
 */
#include "content/makers/outline.h"

#include <algorithm>
#include <numeric>

namespace tavix::content {
namespace {

// Twice the signed area of the triangle: (0, 0), (1, 0), (0, 1) gives 1, and points in one line
// give 0.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

}  // namespace

Vec2 Direction(float angle) { return {std::cos(Radians(angle)), std::sin(Radians(angle))}; }

// Needs at least one segment, since it divides by their number.
Outline Arc(Vec2 center, float radius, float fromAngle, float toAngle, int segments) {
  Outline arc;
  for (int i = 0; i <= segments; ++i) {
    arc.push_back(center + Direction(Lerp(fromAngle, toAngle, static_cast<float>(i) / segments)) * radius);
  }
  return arc;
}

Outline Ellipse(Vec2 center, Vec2 radii, int sides) {
  Outline ellipse;
  for (int i = 0; i < sides; ++i) ellipse.push_back(center + Direction(360.f * i / sides) * radii);
  return ellipse;
}

Outline Rectangle(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

Outline Rounded(const Outline& outline, float radius, int segments) {
  Outline rounded;
  const std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 corner = outline[i];
    const auto toward = [&](Vec2 other) {
      // At most 0.49 of an edge, so that the curves at its two ends cannot meet: a radius of 8 on
      // an edge of 10 is cut to 4.9.
      return corner + Normalized(other - corner) * std::min(radius, Distance(corner, other) * 0.49f);
    };
    const Vec2 start = toward(outline[(i + count - 1) % count]), end = toward(outline[(i + 1) % count]);
    for (int step = 0; step <= segments; ++step) {
      const float t = static_cast<float>(step) / segments;
      rounded.push_back(Lerp(Lerp(start, corner, t), Lerp(corner, end, t), t));
    }
  }
  return rounded;
}

float SignedArea(const Outline& outline) {
  float twice = 0;
  for (std::size_t i = 2; i < outline.size(); ++i) twice += Turn(outline[0], outline[i - 1], outline[i]);
  return twice / 2;
}

bool Contains(const Outline& outline, Vec2 point) {
  bool inside = false;
  for (std::size_t i = 0, previous = outline.size() - 1; i < outline.size(); previous = i++) {
    const Vec2 a = outline[previous], b = outline[i];
    // Counts the edges crossed on the way to +x; an odd number means inside. Using > for both ends
    // skips level edges, which have no single crossing point.
    if ((a.y > point.y) != (b.y > point.y) && point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y))) {
      inside = !inside;
    }
  }
  return inside;
}

// Clips one ear after another. An outline with no ear left crosses itself, and loses an arbitrary corner.
std::vector<std::uint32_t> Triangulate(const Outline& outline) {
  const float way = Sign(SignedArea(outline));
  std::vector<std::uint32_t> left(outline.size()), triangles;
  std::iota(left.begin(), left.end(), 0u);

  const auto at = [&](std::size_t i) { return left[i % left.size()]; };
  const auto isEar = [&](std::size_t i) {
    const Vec2 a = outline[at(i)], b = outline[at(i + 1)], c = outline[at(i + 2)];
    // Corners are compared by place, so a repeated point does not block an ear.
    return Turn(a, b, c) * way > 0 && std::ranges::none_of(left, [&](std::uint32_t other) {
             const Vec2 p = outline[other];
             return p != a && p != b && p != c && Turn(a, b, p) * way >= 0 && Turn(b, c, p) * way >= 0 &&
                    Turn(c, a, p) * way >= 0;
           });
  };
  while (left.size() >= 3) {
    std::size_t ear = 0;
    while (ear + 1 < left.size() && !isEar(ear)) ++ear;
    triangles.insert(triangles.end(), {at(ear), at(ear + 1), at(ear + 2)});
    // The ear's tip goes in every round, so n corners give n - 2 triangles and the loop ends even
    // when no ear is found.
    left.erase(left.begin() + (ear + 1) % left.size());
  }
  return triangles;
}

}  // namespace tavix::content
