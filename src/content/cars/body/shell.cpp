/*
 * Cuts, lifts and joins lists of convex faces, then turns them into an indexed mesh. Faces start
 * as the cells of a grid or as the triangles of a finished mesh. Copying, taking and probing all
 * go through `Cut`, which clips a face against one limit after another. Each face owns its corners
 * and nothing tracks neighbours, so seams stay closed only because equal edges give equal points.
 * The mesher mirrors the right half while it collects faces, and `Build` shares equal corners
 * last, once they are final.
 */
#include "content/cars/body/shell.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace tavix::content {
namespace {

using Corners = std::vector<SurfacePoint>;

constexpr float OnEdge = 1e-4f;
constexpr float FlatEnough = 0.0012f;  ///< A quad that is warped by less stays whole, and so is cut into fewer pieces.

SurfacePoint Between(const SurfacePoint& a, const SurfacePoint& b, float t) {
  return {Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)), Lerp(a.chart, b.chart, t)};
}

// A corner within `OnEdge` of the limit counts for both sides, so a face that only touches it is
// beyond, and so is one without corners. Asked with the limit negated, this tells whether a face
// lies wholly within.
bool IsBeyond(const Corners& corners, const Measure& limit) {
  return std::ranges::all_of(corners, [&](const SurfacePoint& corner) { return limit.Of(corner) >= -OnEdge; });
}

bool Misses(const Corners& corners, const Region& region) {
  return std::ranges::any_of(region.limits, [&](const Measure& limit) { return IsBeyond(corners, limit); });
}

/// The part within a limit that crosses the face.
Corners Clipped(const Corners& corners, const Measure& limit) {
  Corners kept;
  kept.reserve(corners.size() + 1);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const SurfacePoint &a = corners[i], &b = corners[(i + 1) % corners.size()];
    const float from = limit.Of(a), to = limit.Of(b);
    if (from <= OnEdge) kept.push_back(a);
    // Both faces at an edge must find the very same point, so it is always measured from the inner end.
    if (from < -OnEdge && to > OnEdge) kept.push_back(Between(a, b, from / (from - to)));
    // With 3 at `a` and -1 at `b`, t is -1 / (-1 - 3) = 0.25, a quarter of the way from `b`. The
    // neighbour, which runs this edge from `b` to `a`, gets the same 0.25 from the line above.
    if (from > OnEdge && to < -OnEdge) kept.push_back(Between(b, a, to / (to - from)));
  }
  return kept;
}

/// The part of a face inside the region, or nothing. The rest goes to `offcuts`.
Corners Cut(const Corners& face, const Region& region, std::vector<Corners>* offcuts = nullptr) {
  if (Misses(face, region)) return {};
  Corners inside = face;
  for (const Measure& limit : region.limits) {
    // A face can pass `Misses` and still slip by a corner of the region. By now `offcuts` may hold
    // pieces of it, which the caller must ignore when the result is empty.
    if (IsBeyond(inside, limit)) return {};
    if (IsBeyond(inside, limit * -1)) continue;
    // Each offcut comes from what the earlier limits left, so the offcuts and the result cover the
    // face without overlapping. A square hole in the middle of a face gives four offcuts.
    if (offcuts) offcuts->push_back(Clipped(inside, limit * -1));
    inside = Clipped(inside, limit);
  }
  return inside;
}

Vec3 AreaVector(const Corners& corners) {
  Vec3 sum{};
  for (std::size_t i = 2; i < corners.size(); ++i) {
    sum += Cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
  }
  return sum;
}

// Differences over two steps weigh each face by its size: broad panels stay calm, and narrow ones take the bend.
void FillNormals(Shell::Grid& rows) {
  const std::size_t lastRow = rows.size() - 1, lastColumn = rows[0].size() - 1;
  for (std::size_t row = 0; row <= lastRow; ++row) {
    for (std::size_t column = 0; column <= lastColumn; ++column) {
      const Vec3 round =
          rows[row][std::min(column + 1, lastColumn)].position - rows[row][column ? column - 1 : 0].position;
      const Vec3 up = rows[std::min(row + 1, lastRow)][column].position - rows[row ? row - 1 : 0][column].position;
      // The last row borrows from the row before, which the loop has already filled, so a grid
      // needs at least two rows.
      Vec3 normal = row == lastRow ? rows[row - 1][column].normal : Cross(round, up);
      // The left half is a mirror image, so a sideways part in these normals would show as a
      // crease along the centre line.
      if (row == lastRow || column == 0 || column == lastColumn) normal.x = 0;
      rows[row][column].normal = LengthSquared(normal) > 1e-16f ? Normalized(normal) : -Axis::Up;
    }
  }
}

}  // namespace

Shell Shell::Over(Grid rows) {
  FillNormals(rows);
  Shell shell;
  const auto add = [&](Corners corners) {
    if (LengthSquared(AreaVector(corners)) > 1e-12f) shell.faces.push_back({std::move(corners)});
  };
  for (std::size_t row = 1; row < rows.size(); ++row) {
    for (std::size_t column = 1; column < rows[row].size(); ++column) {
      const SurfacePoint &a = rows[row - 1][column - 1], &b = rows[row - 1][column];
      const SurfacePoint &c = rows[row][column], &d = rows[row][column - 1];
      const Vec3 normal = Normalized(Cross(c.position - a.position, d.position - b.position));
      // The normal is square to both diagonals, so this is the gap between them. Raise one corner
      // of a flat square metre by 2 mm and the gap is about 1 mm, so it stays whole; 3 mm gives
      // 1.5 mm and two triangles.
      if (std::abs(Dot(normal, b.position - a.position)) < FlatEnough) {
        add({a, b, c, d});
      } else {
        add({a, b, c});
        add({a, c, d});
      }
    }
  }
  return shell;
}

Bounds Shell::Extent() const {
  Bounds bounds;
  for (const Face& face : faces) {
    for (const SurfacePoint& corner : face.corners) bounds.Include(corner.position);
  }
  return bounds;
}

Shell Shell::Copy(const Region& region) const {
  Shell copy;
  for (const Face& face : faces) {
    if (Corners inside = Cut(face.corners, region); !inside.empty()) {
      copy.faces.push_back({std::move(inside), face.look, face.sides});
    }
  }
  return copy;
}

Shell Shell::Take(const Region& region) {
  Shell taken, left;
  std::vector<Corners> offcuts;
  for (Face& face : faces) {
    offcuts.clear();
    Corners inside = Cut(face.corners, region, &offcuts);
    // Nothing of this face is inside, so it stays whole, and any offcuts are dropped.
    if (inside.empty()) continue;
    taken.faces.push_back({std::move(inside), face.look, face.sides});
    // Kept apart until the loop is done, as growing `faces` here would invalidate `face`.
    for (Corners& offcut : offcuts) left.faces.push_back({std::move(offcut), face.look, face.sides});
    face.corners.clear();
  }
  std::erase_if(faces, [](const Face& face) { return face.corners.empty(); });
  Add(std::move(left));
  return taken;
}

std::optional<SurfacePoint> Shell::At(const View& view, Vec2 place) const {
  const auto reach = [](const SurfacePoint& point) {
    return point.position.x + point.position.y + std::abs(point.position.z);
  };
  std::optional<SurfacePoint> outermost;
  // The probe is a 4 mm square and the answer a corner of what it cuts out, so it may lie a few
  // millimetres off `place`.
  for (const Face& face : Copy(view.Inside(Rectangle(place - 0.002f, place + 0.002f))).faces) {
    if (!outermost || reach(face.corners[0]) > reach(*outermost)) outermost = face.corners[0];
  }
  return outermost;
}

Shell Shell::Walls(const Region& region, float from, float to, std::optional<Vec3> direction) const {
  Shell walls;
  for (const Face& face : faces) {
    for (std::size_t i = 0; i < face.corners.size(); ++i) {
      const SurfacePoint &a = face.corners[i], &b = face.corners[(i + 1) % face.corners.size()];
      // Both ends must lie on the same limit, with ten times the cutting tolerance to allow for
      // rounding. Edges shared by faces in the middle of the piece are on no limit and get no
      // wall.
      const bool onEdge = std::ranges::any_of(region.limits, [&](const Measure& limit) {
        return limit.Of(a) > -10 * OnEdge && limit.Of(b) > -10 * OnEdge;
      });
      if (!onEdge) continue;
      // When the piece sinks, the sign turns the normal round, and the order of `from` and `to`
      // below turns the winding with it.
      const Vec3 facing = Normalized(Cross(b.position - a.position, direction.value_or(a.normal))) * Sign(to - from);
      // Leaning the outer edge's normal toward the surface's makes the corner look rounded.
      const auto at = [&](const SurfacePoint& point, float lift) {
        const float lean = lift == std::max(from, to) && !direction ? 1.2f : 0;
        return SurfacePoint{point.position + direction.value_or(point.normal) * lift,
                            Normalized(facing + point.normal * lean), point.chart};
      };
      if (facing != Vec3(0)) walls.faces.push_back({{at(a, from), at(b, from), at(b, to), at(a, to)}, face.look});
    }
  }
  return walls;
}

Shell Shell::Lifted(float metres) && {
  for (Face& face : faces) {
    for (SurfacePoint& corner : face.corners) corner.position += corner.normal * metres;
  }
  return std::move(*this);
}

Shell Shell::Flipped() && {
  for (Face& face : faces) {
    std::ranges::reverse(face.corners);
    for (SurfacePoint& corner : face.corners) corner.normal = -corner.normal;
  }
  return std::move(*this);
}

Shell Shell::Dressed(Look look) && {
  for (Face& face : faces) face.look = look;
  return std::move(*this);
}

void Shell::Add(Shell other) { std::ranges::move(other.faces, std::back_inserter(faces)); }

void Shell::Add(const Mesh& solid, Look look, Sides sides) {
  for (std::size_t i = 0; i < solid.indices.size(); i += 3) {
    const auto corner = [&](int n) {
      const Vertex& vertex = solid.vertices[solid.indices[i + n]];
      return SurfacePoint{vertex.position, vertex.normal};
    };
    faces.push_back({{corner(0), corner(1), corner(2)}, look, sides});
  }
}

ShellMesher& ShellMesher::Section(const Shell& shell, const std::function<bool(Finish)>& wanted) {
  const auto first = static_cast<std::uint32_t>(mesh_.indices.size());
  for (const Shell::Face& face : shell.faces) {
    if (wanted && !wanted(face.look.finish)) continue;
    if (face.sides != Sides::Left) AddFace(face, 1);
    if (face.sides != Sides::Right) AddFace(face, -1);
  }
  // Recorded even when no face was wanted, so that a section's number follows from the order of
  // the calls.
  mesh_.sections.push_back({first, static_cast<std::uint32_t>(mesh_.indices.size()) - first});
  return *this;
}

void ShellMesher::AddFace(const Shell::Face& face, float side) {
  const Vec3 mirror{side, 1, 1}, faceNormal = Normalized(AreaVector(face.corners));
  const Color32 color = face.look.color;
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const SurfacePoint& corner : face.corners) {
    mesh_.vertices.push_back({corner.position * mirror, corner.normal * mirror, {}, color});
    if (sprayer_ && face.look.finish == Finish::Paint) sprayer_(mesh_.vertices.back(), faceNormal);
  }
  for (std::uint32_t i = 2; i < face.corners.size(); ++i) {
    // Mirroring reverses the winding, so the left side swaps two corners back. For four corners
    // from 8 on, the right side gives 8 9 10 and 8 10 11, the left side 8 10 9 and 8 11 10.
    mesh_.indices.insert(mesh_.indices.end(), {first, first + (side > 0 ? i - 1 : i), first + (side > 0 ? i : i - 1)});
  }
}

// Finds equal corners through an open-addressed table of their bytes.
MeshPtr ShellMesher::Build() {
  const auto bytes = [](const Vertex& vertex) {
    return std::string_view(reinterpret_cast<const char*>(&vertex), sizeof vertex);
  };
  constexpr std::uint32_t Free = ~0u;
  // A power of two lets a mask stand in for the remainder, and with over twice as many slots as
  // corners a search is sure to reach a free one. Four corners give bit_ceil(9) = 16 slots.
  std::vector<std::uint32_t> table(std::bit_ceil(2 * mesh_.vertices.size() + 1), Free), shared;

  auto mesh = std::make_shared<Mesh>();
  for (const Vertex& vertex : mesh_.vertices) {
    std::size_t slot = std::hash<std::string_view>()(bytes(vertex)) & (table.size() - 1);
    // Corners at one place with different normals or colours differ in their bytes and stay apart,
    // which keeps hard edges hard.
    while (table[slot] != Free && bytes(mesh->vertices[table[slot]]) != bytes(vertex))
      slot = (slot + 1) & (table.size() - 1);
    if (table[slot] == Free) {
      table[slot] = static_cast<std::uint32_t>(mesh->vertices.size());
      mesh->vertices.push_back(vertex);
    }
    shared.push_back(table[slot]);
  }
  // The number and order of the indices do not change, so the ranges in `sections` still hold.
  for (std::uint32_t index : mesh_.indices) mesh->indices.push_back(shared[index]);
  if (mesh_.sections.size() > 1) mesh->sections = mesh_.sections;
  return mesh;
}

}  // namespace tavix::content
