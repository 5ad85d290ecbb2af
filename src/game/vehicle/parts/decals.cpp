/*
 * Cuts the triangles of a car's body to each projector's box and gathers the pieces into one
 * output mesh. ProjectDecal does the cutting, in box space, and writes vertices in the output
 * node's space; RuntimeDecalsUpdater keeps one piece for each projector in use. Updating or
 * removing a projector changes that list, and Rebuild then joins all the pieces anew, so the other
 * projectors need no new projection. The same body meshes serve Raycast, which finds the point a
 * ray meets. Colour and rotation helpers turn stored decal values into what a projector takes.
 */
#include "game/vehicle/parts/decals.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "game/shell/records/car_save_data.h"

namespace tavix {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A corner of a triangle as it is clipped: its place in the projector's unit box and its normal in the output.
struct Corner {
  Vec3 box;
  Vec3 normal;
};

using Polygon = std::vector<Corner>;

/// Keeps what lies on the side of the plane where `axis` of the box is `sign` x value or less.
void Clip(Polygon& polygon, Polygon& spare, int axis, float sign, float limit) {
  spare.clear();
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % n];
    // Signed distances past the plane: zero or less is inside, so a corner exactly on the plane is
    // kept.
    const float da = sign * a.box[axis] - limit, db = sign * b.box[axis] - limit;
    if (da <= 0) spare.push_back(a);
    if ((da <= 0) != (db <= 0)) {
      // The signs differ here, so the divisor is never zero. With a at 0.3, b at 0.7 and a limit
      // of 0.5, da is -0.2, db is 0.2 and t is 0.5, which puts the new corner at 0.5.
      const float t = da / (da - db);
      spare.push_back({a.box + (b.box - a.box) * t, a.normal + (b.normal - a.normal) * t});
    }
  }
  std::swap(polygon, spare);
}

}  // namespace

Color DecalColorOf(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  std::array<int, 8> digits{};
  for (std::size_t i = 0; i < hex.size() && i < digits.size(); ++i) digits[i] = HexDigit(hex[i]);
  // The length is checked first, so the digit scan can't run past the eight entries. A bad length
  // or digit gives a fully transparent colour.
  if ((hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) ||
      std::any_of(digits.begin(), digits.begin() + static_cast<long>(hex.size()), [](int d) { return d < 0; })) {
    return {0, 0, 0, 0};
  }
  std::array<int, 4> channels{0, 0, 0, 255};
  const bool shortForm = hex.size() <= 4;
  const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
  for (std::size_t c = 0; c < count; ++c) {
    // Multiplying by 17 doubles a digit: F80 gives 255, 136, 0, while FF8000 gives 255, 128, 0.
    // Without alpha digits the colour stays opaque.
    channels[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
  }
  return Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                 static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]))
      .ToColor();
}

// Alpha is not written, so a colour stored this way reads back opaque.
std::string DecalColorText(Color32 color) { return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b); }

Quat DecalTotalRotation(const Decal& decal) {
  // The extra turn stands on the right, so it is about the decal's own up axis, before the base
  // rotation.
  return decal.baseRotation * AngleAxis(decal.extraRotationAngle, Axis::Up);
}

Color Decal::GetDecalColor() const { return DecalColorOf(colorHexCode); }
void Decal::SetDecalColor(Color32 color) { colorHexCode = DecalColorText(color); }
Quat Decal::GetTotalRotation() const { return DecalTotalRotation(*this); }

Quat ProjectorRotation(Vec3 direction, Vec3 up) {
  const Vec3 along = Normalized(direction);
  Vec3 top = Normalized(ProjectOnPlane(up, along));
  // When `up` runs along the throw, nothing of it is left to point the picture's top. World up
  // takes its place, or forward when the throw is within about 26 degrees of vertical, where world
  // up would fail too.
  if (LengthSquared(top) < 0.5f)
    top = Normalized(ProjectOnPlane(std::abs(along.y) < 0.9f ? Axis::Up : Axis::Forward, along));
  // The box's z is the picture's top, and its -y the way it is thrown.
  return LookRotation(top, -along);
}

void ProjectDecal(const Mesh& mesh, const Mat4& meshToWorld, const Mat4& projectorToWorld, const Mat4& worldToOut,
                  Rect picture, Color32 color, float cullingAngle, float meshOffset, DecalPiece& piece) {
  const Mat4 meshToBox = glm::inverse(projectorToWorld) * meshToWorld;
  const Mat4 boxToOut = worldToOut * projectorToWorld;
  // The inverse transpose keeps normals square to the surface under uneven scaling.
  const glm::mat3 normalToOut = glm::transpose(glm::inverse(glm::mat3(worldToOut * meshToWorld)));
  const Vec3 throwOut = Normalized(glm::mat3(boxToOut) * Vec3(0, -1, 0));
  // The angle becomes a least cosine: 90 gives 0, and 180 gives -1, which lets even triangles that
  // face away through.
  const float facing = std::cos(Radians(std::clamp(cullingAngle, 0.f, 180.f)));

  // Every vertex once into the box, so a triangle that lies wholly beyond one face is dropped at once.
  std::vector<Vec3> inBox(mesh.vertices.size());
  std::vector<std::uint8_t> outside(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = TransformPoint(meshToBox, mesh.vertices[i].position);
    inBox[i] = p;
    // One bit for each face of the box: x and z run from -0.5 to 0.5, and y from -1 to 0, as the
    // picture is thrown down from the projector's origin.
    outside[i] = static_cast<std::uint8_t>((p.x < -0.5f) | (p.x > 0.5f) << 1 | (p.z < -0.5f) << 2 | (p.z > 0.5f) << 3 |
                                           (p.y < -1.f) << 4 | (p.y > 0.f) << 5);
  }
  Polygon polygon, spare;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= inBox.size() || b >= inBox.size() || c >= inBox.size()) continue;
    // A shared bit means all three corners lie beyond the same face. Codes 1, 2 and 1 share none:
    // that triangle may span the box, so it goes on to be clipped.
    if (outside[a] & outside[b] & outside[c]) continue;
    const Vec3 pa = TransformPoint(meshToWorld, mesh.vertices[a].position);
    const Vec3 face = Normalized(normalToOut * Cross(TransformPoint(meshToWorld, mesh.vertices[b].position) - pa,
                                                     TransformPoint(meshToWorld, mesh.vertices[c].position) - pa));
    if (Dot(face, -throwOut) < facing) continue;
    polygon.clear();
    for (const std::uint32_t v : {a, b, c}) {
      polygon.push_back({inBox[v], Normalized(normalToOut * mesh.vertices[v].normal)});
    }
    // The six planes match the outside bits. Each cut of a convex polygon adds at most one corner,
    // so a triangle ends with nine at most.
    Clip(polygon, spare, 0, 1, 0.5f);
    Clip(polygon, spare, 0, -1, 0.5f);
    Clip(polygon, spare, 2, 1, 0.5f);
    Clip(polygon, spare, 2, -1, 0.5f);
    Clip(polygon, spare, 1, 1, 0.f);
    Clip(polygon, spare, 1, -1, 1.f);
    // Clipping can leave nothing, as a triangle may pass the bit test and still miss the box.
    if (polygon.size() < 3) continue;
    const auto first = static_cast<std::uint32_t>(piece.vertices.size());
    for (const Corner& corner : polygon) {
      // Box x from -0.5 to 0.5 spans the picture's width, and z 0.5 is its top row. With min.x
      // 0.25 and a width of 0.5, box x 0 gives u 0.5.
      const Vec2 uv{picture.min.x + (corner.box.x + 0.5f) * picture.Size().x,
                    picture.min.y + (0.5f - corner.box.z) * picture.Size().y};
      const Vec3 normal = Normalized(corner.normal);
      // The offset lifts the piece off the body so that the two surfaces don't flicker through
      // each other. A vertex without a usable normal takes the triangle's.
      piece.vertices.push_back(
          {TransformPoint(boxToOut, corner.box) + (LengthSquared(normal) > 0 ? normal : face) * meshOffset,
           LengthSquared(normal) > 0 ? normal : face, uv, color});
    }
    // A fan from the first corner: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4. The
    // indices count from the start of this piece.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
      piece.indices.insert(piece.indices.end(), {first, first + i, first + i + 1});
    }
  }
}

void RuntimeDecalsUpdater::OnWake() {
  InitializeIfNeeded();
  for (const Ref<DecalProjector>& slot : a_Projector) RemoveProjector(slot);
}

void RuntimeDecalsUpdater::InitializeIfNeeded() {
  // The public update and remove calls come here too, so they work even before the component
  // wakes.
  if (initialized_) return;
  initialized_ = true;
  if (output && !output->mesh) output->mesh = std::make_shared<Mesh>();
}

int RuntimeDecalsUpdater::SlotOf(const Ref<DecalProjector>& projector) const {
  for (std::size_t i = 0; i < a_Projector.size(); ++i) {
    if (projector && a_Projector[i] == projector) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Ref<DecalProjector>> RuntimeDecalsUpdater::UsedProjectors() const {
  std::vector<Ref<DecalProjector>> projectors;
  for (const Used& entry : used_) projectors.push_back(entry.projector);
  return projectors;
}

void RuntimeDecalsUpdater::UpdateProjector(const Ref<DecalProjector>& projector) {
  InitializeIfNeeded();
  if (!projector) return;
  // The old piece goes first, so a projector never has two; the updated one moves to the end of
  // the list.
  std::erase_if(used_, [&](const Used& entry) { return entry.projector == projector; });
  Used entry{projector, {}};
  const int image = projector->uv1RectangleIndex;
  // An image index out of range gives an empty rectangle, so all the piece's vertices share the
  // one texture point 0, 0.
  const Rect picture = image >= 0 && image < static_cast<int>(imageRectangles.size())
                           ? imageRectangles[static_cast<std::size_t>(image)]
                           : Rect{{0, 0}, {0, 0}};
  const Mat4 worldToOut = glm::inverse(node.WorldMatrix());
  const Mat4 projectorToWorld = projector->node.WorldMatrix();
  for (const Ref<MeshRenderer>& target : m_AffectedMeshFilters) {
    if (!target || !target->mesh) continue;
    ProjectDecal(*target->mesh, target->node.WorldMatrix(), projectorToWorld, worldToOut, picture,
                 Color32(projector->vertexColor), projector->cullingAngle, projector->meshOffset, entry.piece);
  }
  used_.push_back(std::move(entry));
  Rebuild();
}

void RuntimeDecalsUpdater::RemoveProjector(const Ref<DecalProjector>& projector) {
  InitializeIfNeeded();
  // The mesh is rebuilt only if the projector had a piece in it.
  if (std::erase_if(used_, [&](const Used& entry) { return entry.projector == projector; }) > 0) Rebuild();
}

void RuntimeDecalsUpdater::SetProjector(int index) {
  // An index out of range clears the choice, after which ChaneDecalImage and Updatexxx do nothing.
  Defult_Projector = index >= 0 && index < static_cast<int>(a_Projector.size())
                         ? a_Projector[static_cast<std::size_t>(index)]
                         : Ref<DecalProjector>();
}

void RuntimeDecalsUpdater::ChaneDecalImage(int image) {
  if (!Defult_Projector) return;
  Defult_Projector->uv1RectangleIndex = image;
  UpdateProjector(Defult_Projector);
}

void RuntimeDecalsUpdater::Updatexxx() { UpdateProjector(Defult_Projector); }

std::optional<Vec3> RuntimeDecalsUpdater::Raycast(const Ray& ray) const {
  float nearest = Infinity;
  for (const Ref<MeshRenderer>& target : m_AffectedMeshFilters) {
    if (!target || !target->mesh) continue;
    const Mesh& mesh = *target->mesh;
    const Mat4 toWorld = target->node.WorldMatrix();
    // Vertices are moved to world space once, as neighbouring triangles share them.
    std::vector<Vec3> world(mesh.vertices.size());
    for (std::size_t i = 0; i < world.size(); ++i) world[i] = TransformPoint(toWorld, mesh.vertices[i].position);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
      if (ia >= world.size() || ib >= world.size() || ic >= world.size()) continue;
      // Both sides count: the ray meets the body wherever it is.
      const Vec3 e1 = world[ib] - world[ia], e2 = world[ic] - world[ia];
      const Vec3 p = Cross(ray.direction, e2);
      const float det = Dot(e1, p);
      // A determinant near zero means the ray runs along the triangle's plane or the triangle has
      // no area, and the divisions below would blow up.
      if (std::abs(det) < 1e-12f) continue;
      const Vec3 s = ray.origin - world[ia];
      const float u = Dot(s, p) / det;
      // u and v are the hit's weights along the two edges; it lies inside while both are at least
      // 0 and their sum at most 1.
      if (u < 0 || u > 1) continue;
      const Vec3 q = Cross(s, e1);
      const float v = Dot(ray.direction, q) / det;
      if (v < 0 || u + v > 1) continue;
      const float distance = Dot(e2, q) / det;
      // Hits behind the origin are skipped, and the nearest is kept across all the meshes, not
      // just this one.
      if (distance > 0 && distance < nearest) nearest = distance;
    }
  }
  if (nearest == Infinity) return std::nullopt;
  return ray.At(nearest);
}

void RuntimeDecalsUpdater::Rebuild() {
  if (!output) return;
  if (!output->mesh) output->mesh = std::make_shared<Mesh>();
  Mesh& mesh = *output->mesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  for (const Used& entry : used_) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), entry.piece.vertices.begin(), entry.piece.vertices.end());
    // Piece indices start at 0, so each is shifted by the vertices already there: after a piece of
    // 4 vertices, the next one's index 0 becomes 4.
    for (const std::uint32_t index : entry.piece.indices) mesh.indices.push_back(base + index);
  }
  // Comes after both lists are filled, and also when no piece is left, so that the last decal's
  // removal reaches the mesh.
  mesh.Changed();
}

}  // namespace tavix
