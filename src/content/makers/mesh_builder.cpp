/*
 * Turns solids into one shared vertex list and a list of indices for each section. Round solids
 * and the walls of extrusions become rings or outlines that Loft skins, while their flat ends go
 * through Polygon. Whatever the route, geometry ends in AddVertex and AddTriangle, which apply the
 * transform, tint and section in force at that moment, so these must be set before a solid is
 * added. Build joins the index lists and resets the builder.
 */
#include "content/makers/mesh_builder.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <array>

namespace tavix::content {
namespace {

/// Two unit vectors across `axis`, such that a ring from the first toward the second suits a loft along it.
std::pair<Vec3, Vec3> Across(Vec3 axis, Vec3 hint = Axis::Right) {
  // A hint parallel to the axis projects to nothing, so up takes its place: the axis (1, 0, 0)
  // gives (0, 1, 0) and (0, 0, 1).
  Vec3 first = Normalized(ProjectOnPlane(hint, axis));
  if (LengthSquared(first) == 0) first = Normalized(ProjectOnPlane(Axis::Up, axis));
  return {first, Cross(axis, first)};
}

Path Ring(Vec3 center, std::pair<Vec3, Vec3> across, float radius, int sides) {
  Path ring;
  for (Vec2 point : Ellipse({}, Vec2(radius), sides)) {
    ring.push_back(center + across.first * point.x + across.second * point.y);
  }
  return ring;
}

Path Reversed(Path path) {
  std::ranges::reverse(path);
  return path;
}

/// The quads between a loft's cross-sections, and the shading normal at each of their corners.
class LoftGrid {
 public:
  LoftGrid(const std::vector<Path>& crossSections, LoftOptions options)
      : rows(static_cast<int>(crossSections.size()) - 1),
        columns(static_cast<int>(crossSections[0].size()) - (options.closed ? 0 : 1)),
        crossSections_(crossSections),
        closed_(options.closed),
        creaseCosine_(std::cos(Radians(options.crease)) - 1e-4f) {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // Crossing the diagonals still gives a normal when one edge has shrunk to a point, as at a
        // sphere's pole.
        normals_.push_back(Normalized(
            Cross(Point(row + 1, column + 1) - Point(row, column), Point(row + 1, column) - Point(row, column + 1))));
      }
    }
  }

  Vec3 Point(int row, int column) const { return crossSections_[row][column % crossSections_[row].size()]; }

  /// Zero outside the grid and for a quad of no area.
  Vec3 QuadNormal(int row, int column) const {
    if (closed_) column = (column + columns) % columns;
    const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
    return inside ? normals_[row * columns + column] : Vec3{};
  }

  // Averages the normals of up to four quads that meet here, leaving out those turned from
  // `quadNormal` by more than the crease. Neighbours on a 12-sided cylinder differ by 30 degrees,
  // so a crease of 80 blends them; with 4 sides they differ by 90 and stay flat.
  Vec3 CornerNormal(int row, int column, Vec3 quadNormal) const {
    Vec3 sum{};
    for (int r : {row - 1, row}) {
      for (int c : {column - 1, column}) {
        if (const Vec3 other = QuadNormal(r, c); Dot(other, quadNormal) >= creaseCosine_) sum += other;
      }
    }
    return Normalized(sum);
  }

  const int rows, columns;

 private:
  // Only a reference, so the cross-sections must outlive the grid.
  const std::vector<Path>& crossSections_;
  bool closed_;
  float creaseCosine_;
  std::vector<Vec3> normals_;
};

}  // namespace

// The local transform acts first and the enclosing one after it. Nested placements must end in
// reverse order, since each restores what it found.
MeshBuilder::Placement::Placement(MeshBuilder& builder, const Mat4& local)
    : builder_(builder), previous_(builder.transform_) {
  builder_.SetTransform(previous_ * local);
}

MeshBuilder::Placement::~Placement() { builder_.SetTransform(previous_); }

MeshBuilder& MeshBuilder::Tint(Color color) {
  color_ = color;
  return *this;
}

MeshBuilder& MeshBuilder::Section(int index) {
  section_ = index;
  if (index >= std::ssize(sections_)) sections_.resize(index + 1);
  return *this;
}

MeshBuilder& MeshBuilder::TileEvery(float metres) {
  tileSize_ = metres;
  return *this;
}

MeshBuilder::Placement MeshBuilder::Place(Vec3 position, Quat rotation, Vec3 scale) {
  return {*this, Compose(position, rotation, scale)};
}

// The three members have to change together. Normals take the inverse transpose to stay
// perpendicular under uneven scaling: at scale (2, 1, 1), a normal along (1, 1, 0) turns to (0.5,
// 1, 0). No scale may be 0, or there is no inverse. A negative determinant means a mirror image;
// two mirrors cancel out.
void MeshBuilder::SetTransform(const Mat4& transform) {
  transform_ = transform;
  const glm::mat3 linear(transform);
  normalTransform_ = Mat4(glm::transpose(glm::inverse(linear)));
  mirrored_ = glm::determinant(linear) < 0;
}

// The uv is stored as given, so a texture measured before the transform moves and stretches with
// its solid.
std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  vertices_.push_back(
      {TransformPoint(transform_, position), Normalized(TransformPoint(normalTransform_, normal)), uv, color_});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // A mirror image reverses the winding, so swapping two corners keeps the face outward.
  if (mirrored_) std::swap(b, c);
  sections_[section_].insert(sections_[section_].end(), {a, b, c});
}

// Upright on walls, and with +z at the top on floors.
Vec2 MeshBuilder::TiledUv(Vec3 position, Vec3 normal) const {
  // Within about 8 degrees of vertical the cross product with up shrinks toward zero, so a fixed
  // direction replaces it. On a wall facing +z the second axis is -y: with tiles of 2 metres, a
  // point 3 metres up has v = -1.5.
  const Vec3 right = std::abs(normal.y) > 0.99f ? Axis::Right : Normalized(Cross(normal, Axis::Up));
  return Vec2(Dot(position, right), Dot(position, Cross(normal, right))) / tileSize_;
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) { Polygon({a, b, c}); }

void MeshBuilder::Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, Rect uv) {
  const Vec3 normal = Normalized(Cross(bottomRight - topLeft, bottomLeft - topRight));
  const std::uint32_t first = AddVertex(topLeft, normal, uv.min);
  AddVertex(topRight, normal, {uv.max.x, uv.min.y});
  AddVertex(bottomRight, normal, uv.max);
  AddVertex(bottomLeft, normal, {uv.min.x, uv.max.y});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void MeshBuilder::Polygon(const Path& corners) {
  Vec3 normal{};
  for (std::size_t i = 2; i < corners.size(); ++i)
    normal += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
  normal = Normalized(normal);
  // Fewer than three corners, or corners in one line, add nothing. The cap at a cone's tip, where
  // the radius is 0, disappears here too.
  if (LengthSquared(normal) == 0) return;

  const auto first = static_cast<std::uint32_t>(vertices_.size());
  Outline flat;
  for (Vec3 corner : corners) {
    flat.push_back(TiledUv(corner, normal));
    AddVertex(corner, normal, flat.back());
  }
  const std::vector<std::uint32_t> indices = Triangulate(flat);
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
  }
}

void MeshBuilder::Box(Vec3 center, Vec3 size) {
  const Vec3 half = size / 2.f;
  for (Vec3 normal : {Axis::Right, -Axis::Right, Axis::Up, -Axis::Up, Axis::Forward, -Axis::Forward}) {
    const auto [right, down] = Across(normal);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (Vec3 corner : {-right - down, right - down, right + down, -right + down}) {
      // Normal, right and down lie along the axes, so their sum has only 1s and -1s, and scaling
      // by the half size reaches a corner. For a size of (2, 4, 6), (1, -1, -1) becomes (1, -2,
      // -3).
      const Vec3 position = center + (normal + corner) * half;
      AddVertex(position, normal, TiledUv(position, normal));
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
  }
}

// Each corner has three vertices, one on each of its faces. They keep their face's normal, which rounds the bevels.
void MeshBuilder::BevelledBox(Vec3 center, Vec3 size, float bevel) {
  // A bevel beyond half the size stops at the centre instead of crossing over.
  const Vec3 half = size / 2.f, inner = glm::max(half - bevel, Vec3(0));
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  // Bits 0, 1 and 2 of a corner stand for +x, +y and +z, so corner 5 is (1, -1, 1).
  const auto signs = [](int corner) { return Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1); };
  for (int corner = 0; corner < 8; ++corner) {
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 offset = inner * signs(corner), normal{};
      normal[axis] = signs(corner)[axis];
      offset[axis] = half[axis] * normal[axis];
      AddVertex(center + offset, normal, TiledUv(center + offset, normal));
    }
  }
  const auto at = [&](int corner, int axis) { return first + corner * 3 + axis; };
  const auto quad = [&](std::array<std::uint32_t, 4> v, bool flip) {
    if (flip) std::swap(v[1], v[3]);
    AddTriangle(v[0], v[1], v[2]);
    AddTriangle(v[0], v[2], v[3]);
  };
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign = signs(corner);
    // Each change of sign mirrors the corner, which reverses the order of its three vertices.
    const bool odd = sign.x * sign.y * sign.z < 0;
    AddTriangle(at(corner, 0), at(corner, odd ? 2 : 1), at(corner, odd ? 1 : 2));
    for (int axis = 0; axis < 3; ++axis) {
      const int second = (axis + 1) % 3, third = (axis + 2) % 3, u = 1 << second, v = 1 << third;
      // Only the corner with both bits clear makes the face, so each of the six is made once.
      if (!(corner & (u | v))) {
        quad({at(corner, axis), at(corner | u, axis), at(corner | u | v, axis), at(corner | v, axis)}, sign[axis] < 0);
      }
      // Likewise an edge is made from its lower end only: four for each axis, twelve in all.
      if (const int end = corner | 1 << axis; end != corner) {
        quad({at(corner, second), at(corner, third), at(end, third), at(end, second)}, sign[second] != sign[third]);
      }
    }
  }
}

void MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int sides) { Cone(from, to, radius, radius, sides); }

void MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
  const auto across = Across(Normalized(to - from));
  Loft({Ring(from, across, fromRadius, sides), Ring(to, across, toRadius, sides)}, {.capped = true, .crease = 80});
}

void MeshBuilder::Sphere(Vec3 center, float radius, int sides) { Ellipsoid(center, Vec3(radius), sides); }

void MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, int sides) {
  Outline profile = Arc({}, 1, -90, 90, std::max(sides / 2, 2));
  // The cosine of 90 degrees is not exactly 0 in floats, and Loft drops the empty triangles at the
  // poles only if their points are equal.
  profile.front().x = profile.back().x = 0;
  // Stretches a unit sphere, which also corrects the normals. It needs a name to last until Lathe
  // is done.
  const Placement placement = Place(center, {}, radii);
  Lathe(profile, sides, Crease::Smooth);
}

// Each ring starts from the one before it, so the tube does not twist.
void MeshBuilder::Tube(const Path& path, float radius, int sides) {
  std::vector<Path> rings;
  Vec3 hint = Axis::Right;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // `in` is zero at the first point and `out` at the last, so the end rings stand square to
    // their segment, and those between halve the bend.
    const Vec3 in = Normalized(path[i] - path[i ? i - 1 : 0]);
    const Vec3 out = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
    const auto across = Across(Normalized(in + out), hint);
    hint = across.first;
    rings.push_back(Ring(path[i], across, radius, sides));
  }
  Loft(rings, {.capped = true, .crease = 80});
}

void MeshBuilder::Lathe(const Outline& profile, int sides, float crease) {
  std::vector<Path> rings;
  for (Vec2 point : profile) rings.push_back(Ring({0, point.y, 0}, Across(Axis::Up), point.x, sides));
  Loft(rings, {.crease = crease});
}

void MeshBuilder::Extrude(const Outline& plan, float bottom, float top, float crease) {
  Outline points = plan;
  if (SignedArea(points) > 0) std::ranges::reverse(points);
  Path low, high;
  std::vector<float> along{0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    low.emplace_back(points[i].x, bottom, points[i].y);
    high.emplace_back(points[i].x, top, points[i].y);
    along.push_back(along.back() + Distance(points[i], points[(i + 1) % points.size()]));
  }
  const std::size_t first = vertices_.size();
  Loft({low, high}, {.crease = crease});
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    Vec2& uv = vertices_[i].uv;
    // Loft's u is column / points, so multiplying back and rounding finds the column. With sides
    // of 4, 2, 4 and 2 metres, u = 0.5 is column 2, 6 metres along. The caps come after this loop
    // because it would overwrite their coordinates.
    uv = -Vec2(along[std::lround(uv.x * points.size())], Lerp(bottom, top, uv.y)) / tileSize_;
  }
  Polygon(Reversed(low));
  Polygon(high);
}

void MeshBuilder::Loft(const std::vector<Path>& crossSections, LoftOptions options) {
  if (crossSections.size() < 2 || crossSections[0].size() < 2) return;
  const LoftGrid grid(crossSections, options);

  // The last vertex made at each point of the grid; a quad across a crease makes another.
  struct Made {
    Vec3 normal{Infinity};
    std::uint32_t index = 0;
  };
  // The closing column has its own entries, apart from column 0, so that u can reach 1 at the seam
  // instead of falling back to 0.
  std::vector<Made> made((grid.rows + 1) * (grid.columns + 1));
  const auto vertex = [&](int row, int column, Vec3 quadNormal) {
    const Vec3 normal = grid.CornerNormal(row, column, quadNormal);
    Made& last = made[row * (grid.columns + 1) + column];
    if (last.normal != normal) {
      last = {normal, AddVertex(grid.Point(row, column), normal, Vec2(column, row) / Vec2(grid.columns, grid.rows))};
    }
    return last.index;
  };

  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const Vec3 normal = grid.QuadNormal(row, column);
      if (LengthSquared(normal) == 0) continue;
      const auto a = vertex(row, column, normal), b = vertex(row, column + 1, normal);
      const auto c = vertex(row + 1, column + 1, normal), d = vertex(row + 1, column, normal);
      // Where two points coincide, as at a pole, half the quad has no area and only the other
      // triangle is added.
      if (grid.Point(row, column) != grid.Point(row, column + 1)) AddTriangle(a, b, c);
      if (grid.Point(row + 1, column) != grid.Point(row + 1, column + 1)) AddTriangle(a, c, d);
    }
  }
  if (options.capped) {
    Polygon(Reversed(crossSections.front()));
    Polygon(crossSections.back());
  }
}

void MeshBuilder::Append(const Mesh& mesh) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const Vertex& vertex : mesh.vertices) {
    AddVertex(vertex.position, vertex.normal, vertex.uv);
    vertices_.back().color = color_ == Color32() ? vertex.color : Color32(vertex.color.ToColor() * color_.ToColor());
  }
  const int base = section_;
  std::vector<Mesh::Section> runs = mesh.sections;
  if (runs.empty()) runs.push_back({0, static_cast<std::uint32_t>(mesh.indices.size())});
  for (int slot = base; const Mesh::Section& run : runs) {
    // From section 2, a mesh of three sections fills 2, 3 and 4; afterwards the builder returns to
    // 2.
    Section(slot++);
    for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
      AddTriangle(first + mesh.indices[i], first + mesh.indices[i + 1], first + mesh.indices[i + 2]);
    }
  }
  section_ = base;
}

// Placements have to end first: one that ends later would set its saved transform on the emptied
// builder.
MeshPtr MeshBuilder::Build() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = std::move(vertices_);
  for (const auto& indices : sections_) {
    if (sections_.size() > 1) {
      mesh->sections.push_back(
          {static_cast<std::uint32_t>(mesh->indices.size()), static_cast<std::uint32_t>(indices.size())});
    }
    mesh->indices.insert(mesh->indices.end(), indices.begin(), indices.end());
  }
  *this = {};
  return mesh;
}

}  // namespace tavix::content
