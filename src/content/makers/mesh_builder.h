// Builds a mesh from simple solids. Lengths are metres and angles degrees; solids face outward.
//
//   MeshBuilder mesh;
//   mesh.Tint(Steel).Cylinder({0, 0, 0}, {0, 6, 0}, 0.1f);
//   mesh.Mirrored([&] {
//     auto arm = mesh.Place({0, 6, 0}, Euler(0, 0, 10));
//     mesh.Section(Lamp).BevelledBox({1, 0, 0}, {0.8f, 0.1f, 0.3f}, 0.03f);
//   });
//   return mesh.Build();
#pragma once

#include <cstdint>
#include <vector>

#include "content/makers/outline.h"
#include "platform/mesh.h"

namespace tavix::content {

using Path = std::vector<Vec3>;

/// Faces that meet at less than a crease angle are shaded as one curved surface.
namespace Crease {
inline constexpr float Faceted = 0;
inline constexpr float Usual = 50;
inline constexpr float Smooth = 180;
}  // namespace Crease

struct LoftOptions {
  bool closed = true;  ///< Each cross-section's last point joins its first.
  bool capped = false;
  float crease = Crease::Usual;
};

class MeshBuilder {
 public:
  /// Puts the builder's transform back when it goes out of scope.
  class [[nodiscard]] Placement {
   public:
    Placement(MeshBuilder& builder, const Mat4& local);
    Placement(const Placement&) = delete;
    ~Placement();

   private:
    MeshBuilder& builder_;
    Mat4 previous_;
  };

  // State, which holds for whatever is added next.

  MeshBuilder& Tint(Color color);
  /// The material slot, from 0.
  MeshBuilder& Section(int index);
  /// Boxes, polygons and extrusions repeat their texture once in this many metres (1 at first).
  MeshBuilder& TileEvery(float metres);
  /// Moves, turns and scales what is added while the result lives. Placements nest.
  Placement Place(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));
  /// Calls `add` twice: as it is, and mirrored from +x to -x.
  template <class Add>
  void Mirrored(Add add) {
    add();
    const Placement mirror = Place({}, {}, {-1, 1, 1});
    add();
  }

  // Flat faces, seen from the side on which their corners run clockwise.

  void Triangle(Vec3 a, Vec3 b, Vec3 c);
  /// From the texture's top left corner, clockwise.
  void Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, Rect uv = {{0, 0}, {1, 1}});
  /// May be concave.
  void Polygon(const Path& corners);

  // Solids.

  void Box(Vec3 center, Vec3 size);
  /// With edges rounded off over `bevel` metres.
  void BevelledBox(Vec3 center, Vec3 size, float bevel);
  void Cylinder(Vec3 from, Vec3 to, float radius, int sides = 12);
  void Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 12);
  void Sphere(Vec3 center, float radius, int sides = 12);
  void Ellipsoid(Vec3 center, Vec3 radii, int sides = 12);
  void Tube(const Path& path, float radius, int sides = 8);
  /// Turns a profile of (radius, height) points about the y axis. A rising profile faces outward.
  void Lathe(const Outline& profile, int sides = 16, float crease = Crease::Usual);
  /// Raises a ground plan of (x, z) points, which may be concave and run either way.
  void Extrude(const Outline& plan, float bottom, float top, float crease = Crease::Faceted);
  /// Skins cross-sections with equally many points. It faces outward when, looking along the loft, they run
  /// counter-clockwise. The texture's u runs from 0 to 1 round a cross-section, and v along the loft.
  void Loft(const std::vector<Path>& crossSections, LoftOptions options = {});
  /// Tinted like any solid. Its own sections, if it has any, count on from the present one.
  void Append(const Mesh& mesh);

  // Raw geometry, for surfaces with their own normals or texture coordinates.

  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {});
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  bool IsEmpty() const { return vertices_.empty(); }
  /// Hands the mesh over and starts afresh. It has a section for every slot up to the highest one chosen.
  MeshPtr Build();

 private:
  void SetTransform(const Mat4& transform);
  Vec2 TiledUv(Vec3 position, Vec3 normal) const;

  std::vector<Vertex> vertices_;
  std::vector<std::vector<std::uint32_t>> sections_{1};
  int section_ = 0;
  Color32 color_;
  float tileSize_ = 1;
  Mat4 transform_{1};
  Mat4 normalTransform_{1};
  bool mirrored_ = false;
};

}  // namespace tavix::content
