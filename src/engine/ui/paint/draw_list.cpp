/*
 * Turns convex polygons into indexed triangles, gathered into batches by texture. A polygon is cut
 * in its own space, transformed, cut again to the clip and fanned into the newest batch, so after
 * a Clear a call to Use must come before the first Add.
 */
#include "engine/ui/paint/draw_list.h"

namespace tavix::engine {

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void DrawList::Use(const TexturePtr& texture) {
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, indices.size(), 0});
}

void DrawList::Add(std::span<const Point> polygon) {
  polygon_.assign(polygon.begin(), polygon.end());
  for (const Cut cut : cuts) Apply(cut);
  for (Point& point : polygon_) point.position = transform(point.position);
  if (clip) {
    Apply({{1, 0}, clip->min.x});
    Apply({{0, 1}, clip->min.y});
    Apply({{-1, 0}, -clip->max.x});
    Apply({{0, -1}, -clip->max.y});
  }

  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (const Point& point : polygon_) vertices.push_back({point.position, point.uv, point.color});
  // A fan around the first corner: four points give 0 1 2 and 0 2 3, and fewer than three give no
  // triangle.
  for (std::uint32_t i = 2; i < polygon_.size(); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
  batches.back().count = indices.size() - batches.back().first;
}

// Keeps the corners on the inner side and adds a point where an edge crosses the line. With sides
// of 3 and -1, t is 3 / 4.
void DrawList::Apply(Cut cut) {
  kept_.clear();
  for (std::size_t i = 0; i < polygon_.size(); ++i) {
    const Point &a = polygon_[i], &b = polygon_[(i + 1) % polygon_.size()];
    const float sideA = Dot(cut.normal, a.position) - cut.offset, sideB = Dot(cut.normal, b.position) - cut.offset;
    if (sideA >= 0) kept_.push_back(a);
    if ((sideA >= 0) == (sideB >= 0)) continue;
    const float t = sideA / (sideA - sideB);
    kept_.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)});
  }
  polygon_.swap(kept_);
}

}  // namespace tavix::engine
