// Triangles, for drawing and for colliding. A triangle faces the side on which its corners run clockwise, so its
// normal is Cross(b - a, c - a).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

namespace tavix {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color32 color;  ///< Multiplies the material's colour.
};

/// May be changed at any time: call Changed() afterwards.
class Mesh {
 public:
  /// A run of `indices` that is drawn with one material.
  struct Section {
    std::uint32_t first = 0, count = 0;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Section> sections;  ///< With none, the whole mesh is one.
  /// None, or one for each vertex: the direction across the surface, with w = 1 for its handedness.
  std::vector<Vec4> tangents;

  void Changed() { version_ = ++lastVersion_; }
  /// No two different meshes have the same one.
  std::uint32_t Version() const { return version_; }
  /// Empty past the last one.
  Section SectionAt(std::size_t index) const {
    if (sections.empty() && index == 0) return {0, static_cast<std::uint32_t>(indices.size())};
    return index < sections.size() ? sections[index] : Section{};
  }
  const Bounds& LocalBounds() const;
  /// Smooths across shared vertices only, so creases stay.
  void RecalculateNormals();

 private:
  static inline std::atomic<std::uint32_t> lastVersion_ = 0;

  std::uint32_t version_ = ++lastVersion_;
  mutable std::uint32_t boundsVersion_ = 0;
  mutable Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tavix
