// Sheet metal: convex faces that can be cut to any region, lifted and pressed in. It holds the right half of a car, and
// gains the left half when it is turned into a mesh.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "content/cars/body/region.h"
#include "platform/mesh.h"

namespace tavix::content {

/// All but the paint are the sections of a trim mesh.
enum class Finish { Matte, Gloss, Chrome, Lamp, Paint };

struct Look {
  Finish finish = Finish::Paint;
  Color color;
};

namespace Looks {
inline constexpr Look Paint{};
inline constexpr Look Void{Finish::Matte, Color::Hex(0x060607)};
inline constexpr Look Rubber{Finish::Matte, Color::Hex(0x151618)};
inline constexpr Look Plastic{Finish::Matte, Color::Hex(0x27292D)};
/// The floor seen from below: a coat lighter than the trim, as the light from the ground is dim.
inline constexpr Look Underbody{Finish::Matte, Color::Hex(0x6C7078)};
inline constexpr Look Piano{Finish::Gloss, Color::Hex(0x0B0C0E)};
inline constexpr Look Silver{Finish::Gloss, Color::Hex(0xA8ADB4)};
inline constexpr Look Chrome{Finish::Chrome, Color::Hex(0xF0E6D6)};
}  // namespace Looks

enum class Sides { Both, Right, Left };

class Shell {
 public:
  struct Face {
    std::vector<SurfacePoint> corners;
    Look look;
    Sides sides = Sides::Both;
  };
  using Grid = std::vector<std::vector<SurfacePoint>>;

  std::vector<Face> faces;

  /// Smooth skin over rows that each run from the centre line at the front, round the right side, to the centre line at
  /// the rear. The last row lies on the centre line. Fills in the normals.
  static Shell Over(Grid rows);

  Bounds Extent() const;
  Shell Copy(const Region& region) const;
  /// Leaves a hole.
  Shell Take(const Region& region);
  /// Where the surface lies at a place of a view, if anywhere. Of several, the outermost.
  std::optional<SurfacePoint> At(const View& view, Vec2 place) const;
  /// The walls along the edge of a piece that was cut to `region`, from one lift to another. They face out of a rising
  /// piece and into a sinking one. The lift is along `direction` if there is one, and else along the normals.
  Shell Walls(const Region& region, float from, float to, std::optional<Vec3> direction = {}) const;

  Shell Lifted(float metres) &&;
  Shell Flipped() &&;
  Shell Dressed(Look look) &&;

  void Add(Shell other);
  void Add(const Mesh& solid, Look look, Sides sides = Sides::Both);
};

/// Turns shells into one mesh whose faces share their corners.
class ShellMesher {
 public:
  /// Finishes a corner of a painted face with the given normal.
  using Sprayer = std::function<void(Vertex& corner, Vec3 faceNormal)>;

  explicit ShellMesher(Sprayer sprayer = {}) : sprayer_(std::move(sprayer)) {}

  /// Makes the mesh's next section from the faces whose finish is `wanted`.
  ShellMesher& Section(const Shell& shell, const std::function<bool(Finish)>& wanted = {});
  MeshPtr Build();

 private:
  void AddFace(const Shell::Face& face, float side);

  Sprayer sprayer_;
  Mesh mesh_;  ///< Its corners are not shared yet.
};

}  // namespace tavix::content
