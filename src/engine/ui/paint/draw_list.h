// A canvas as triangles. Masks and fills are cut here, and edges are softened with a fringe one pixel wide, so the
// shaders do next to nothing and a whole screen is a few draw calls.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/arrangement.h"

namespace tavix::engine {

class DrawList {
 public:
  struct Vertex {
    Vec2 position, uv;
    Color32 color;
  };
  /// A run of indices. With no texture it is plain colour, which is much cheaper to fill.
  struct Batch {
    TexturePtr texture;
    std::size_t first, count;
  };
  struct Point {
    Vec2 position, uv;
    Color color;
  };
  /// Keeps the points with Dot(normal, point) >= offset.
  struct Cut {
    Vec2 normal;
    float offset;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;

  // These apply to the polygons added from now on.
  Affine transform;
  std::vector<Cut> cuts;     ///< Before the transform.
  std::optional<Rect> clip;  ///< After it.

  void Clear();
  void Use(const TexturePtr& texture);
  /// A convex polygon.
  void Add(std::span<const Point> polygon);
  void Add(std::initializer_list<Point> polygon) { Add(std::span(polygon)); }

 private:
  void Apply(Cut cut);

  std::vector<Point> polygon_, kept_;
};

}  // namespace tavix::engine
