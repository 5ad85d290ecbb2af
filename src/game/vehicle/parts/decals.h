// Pictures projected onto a car's body. A projector is a box given by its node: across its local x and z it holds
// the picture, and it throws it along its local -y, from its own place to as deep as its y scale. What the box holds
// of the body's triangles, clipped to the box and facing the projector, becomes the decal's geometry. The decal
// manager holds a fixed row of projector slots; slot i shows decal i of the car's record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"

namespace tavix {

struct Decal;

/// The colour of "RRGGBB", "RRGGBBAA", "RGB" or "RGBA", with or without a leading "#", in either case; transparent
/// black for any other text.
Color DecalColorOf(std::string_view hex);
/// The tint as the record stores it: "RRGGBB", upper case; alpha is dropped.
std::string DecalColorText(Color32 color);
/// `baseRotation`, then the player's turn about the projector's own up axis.
Quat DecalTotalRotation(const Decal& decal);
/// The projector's rotation that throws along `direction` with the picture's top toward `up`.
Quat ProjectorRotation(Vec3 direction, Vec3 up);

/// One slot: where it stands, which picture of the atlas it shows, and in which colour.
class DecalProjector : public Component {
 public:
  int uv1RectangleIndex = 0;
  Color vertexColor = Colors::White;
  float cullingAngle = 80;    ///< Degrees: a surface turned further from the projector gets nothing.
  float meshOffset = 0.004f;  ///< Metres off the surface, toward its outside.
};

/// What a projector puts onto one mesh, in the coordinates of `meshToOut`'s target.
struct DecalPiece {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// Projects the box `projectorToWorld` (a unit box: x and z in -0.5..0.5, y in -1..0) onto `mesh`, whose vertices
/// `meshToWorld` places, and appends the clipped triangles to `piece`, placed by `worldToOut`. `picture` is the part
/// of the atlas to show.
void ProjectDecal(const Mesh& mesh, const Mat4& meshToWorld, const Mat4& projectorToWorld, const Mat4& worldToOut,
                  Rect picture, Color32 color, float cullingAngle, float meshOffset, DecalPiece& piece);

/// The decal manager of a car: its projector slots, and the one mesh that draws what they project.
class RuntimeDecalsUpdater : public Component {
 public:
  /// The meshes that decals land on: the car body first.
  std::vector<Ref<MeshRenderer>> m_AffectedMeshFilters;
  /// The slots, in layer order; their number is the most decals a car can have.
  std::vector<Ref<DecalProjector>> a_Projector;
  /// The selected slot, or none.
  Ref<DecalProjector> Defult_Projector;
  /// Where each picture lies in the atlas, in texture coordinates, in the order of the studio's catalogue.
  std::vector<Rect> imageRectangles;
  /// Draws the decals; its mesh is this node's own.
  Ref<MeshRenderer> output;

  /// Clears every slot's geometry: a new car shows no decal until its record is applied.
  void InitializeIfNeeded();
  /// Projects it anew; its geometry then comes last in the drawing order.
  void UpdateProjector(const Ref<DecalProjector>& projector);
  /// Drops its geometry; one with none stays as it is.
  void RemoveProjector(const Ref<DecalProjector>& projector);
  /// Selects slot `index`, or none for -1 or a slot that is not there.
  void SetProjector(int index);
  void ChaneDecalImage(int image);
  void Updatexxx();
  /// Where the ray first meets an affected mesh, in the world.
  std::optional<Vec3> Raycast(const Ray& ray) const;
  /// The slot's index, or -1.
  int SlotOf(const Ref<DecalProjector>& projector) const;
  /// The projectors whose geometry is drawn, in drawing order.
  std::vector<Ref<DecalProjector>> UsedProjectors() const;

 private:
  void OnWake() override;
  void Rebuild();

  struct Used {
    Ref<DecalProjector> projector;
    DecalPiece piece;
  };
  std::vector<Used> used_;
  bool initialized_ = false;
};

}  // namespace tavix
