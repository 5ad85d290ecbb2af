// The pieces that the play maps are laid out from: ground, marked roads with kerbs, buildings, palms, lamps, ramps,
// the points and zones that the rules look for, traffic, and a day, a night and a rainy look. Scenery that never
// moves is merged into static batches; palms and lamps are instances.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/makers/mesh_builder.h"
#include "platform/environment.h"
#include "platform/random.h"
#include "platform/static_batch.h"

namespace tavix::content {

/// A pale, speckled road surface, tinted by its material.
TexturePtr AsphaltTexture();
/// Bays of glass, some of them lit by night: alpha says where the emission shines.
TexturePtr WindowsTexture();

/// How a map looks by day and by night.
struct MapStyle {
  std::string day = "Day", night = "Night";
  Color ground = Color::Hex(0xC8B494);
  Color asphalt = Color::Hex(0x4A4C52);
  Color horizon = Color::Hex(0x9C8C7C);  ///< The far hills or skyline.
  bool skyline = false;                  ///< Towers on the horizon, not hills.
  float fogDensity = 0.0012f;
};

class MapKit {
 public:
  MapKit(Node& scene, MapStyle style);

  Node& scene;
  RandomGenerator dice{11};

  /// A flat ground from `min` to `max` (x, z), on the ground layer, with its collider.
  void Ground(Vec2 min, Vec2 max, Color color);
  /// A marked road from `a` to `b` with kerbs, `lanes` each way of 3.5 m.
  void Road(Vec2 a, Vec2 b, int lanes, bool median = false);
  /// A raised, kerbed pavement from `min` to `max`.
  void Pavement(Vec2 min, Vec2 max, Color color);
  /// A ring road round a planted island.
  void Roundabout(Vec2 center, float radius);
  /// A square of pale paving with red and white kerbs.
  void Plaza(Vec2 center, Vec2 size, Color color = Color::Hex(0x8C8A88), float gridEvery = 10);
  /// `size` is (width, height, depth); `glass` for a tower of glass, else a low block of sand-coloured plaster.
  void Building(Vec2 foot, Vec3 size, float yaw = 0, bool glass = false);
  void Palm(Vec2 foot);
  /// A street lamp that leans over toward `yaw`, and shines by night.
  void Lamp(Vec2 foot, float yaw);
  /// A point of light seen by night only: a beacon, a wingtip, a runway light.
  void NightFlare(Vec3 at, Color color, float size);
  /// A floodlight mast, shining by night toward `target`.
  void Floodlight(Vec3 foot, Vec3 target);
  /// A searchlight at night whose beam sweeps the sky, `min` to `max` degrees off the vertical.
  void Searchlight(Vec3 foot, float min = -35, float max = 35, float speed = 14);
  /// A roadside board on two posts, facing along the yaw's -z: chevrons run across its face in `neon` and a neon
  /// frame pulses round it.
  void Billboard(Vec2 foot, float yaw, Color neon);
  /// A box of any colour that cars hit: walls, tents, aircraft parts, stands.
  void Solid(Vec3 center, Vec3 size, Color color, float yaw = 0, float bevel = 0);
  /// Hit, but not drawn: the solid part of something drawn in detail.
  void Blocker(Vec3 center, Vec3 size, float yaw = 0);
  /// Drawn only; nothing hits it.
  MeshBuilder& Detail() { return detail_; }
  /// Adds what Detail() holds to the batch, at a place.
  void FlushDetail(const Mat4& placement = Mat4(1));
  /// A kicker rising toward `yaw` to `height` over `length`, with the trigger of a jump over its lip. Its lip stands
  /// above the ground ray's reach, so a car that leaves it is in the air at once and a roll pays.
  void Ramp(Vec2 foot, float yaw, float length = 22, float height = 11, float width = 6);
  /// A tyre wall: stacked tyres in a row from `a` to `b`.
  void TyreWall(Vec2 a, Vec2 b);
  /// Rolling ground from `min` to `max` in squares of `cell` metres, `height` high at each place (never below 0),
  /// tinted from `low` to `high` as it rises to `top`.
  void Terrain(Vec2 min, Vec2 max, float cell, const std::function<float(Vec2)>& height, Color low, Color high,
               float top);
  /// A dune or hill of sand.
  void Dune(Vec2 center, Vec2 radii, float height, Color color);

  void SpawnPoint(Vec2 at, float yaw);
  void PoliceSpawnPoint(Vec2 at, float yaw);
  void RoadsideCamera(Vec3 at);
  /// A camera on a pole beside the road, which lies on its left.
  void SpeedCamera(Vec2 at, float yaw);
  /// Where burnouts count, marked at its middle.
  void BurnoutZone(Vec2 center, Vec2 size);
  /// Walls of out-of-bounds zones round the playable square, each with a spawn point inside it.
  void Bounds(Vec2 min, Vec2 max);
  /// A loop of road points for one lane, driven by `cars` traffic cars.
  void Traffic(std::vector<Vec2> loop, int cars, float speed = 14);
  /// The police cars' patrol route, in driving order; it closes from the last point to the first.
  void PatrolLoop(const std::vector<Vec2>& loop);

  /// Merges the scenery, puts up the horizon, the looks and the rain, and a camera at `eye` looking at `target`.
  void Finish(Vec3 eye, Vec3 target, float horizonRadius);

 private:
  void BurnoutMarker(Node& zone);
  Node& Group(const char* name);
  void AddHorizon(float radius);
  void AddLooks();

  MapStyle style_;
  StaticBatch batch_;
  MeshBuilder detail_;
  MaterialPtr asphalt_, plain_, walls_, glass_, glowing_, leaves_, far_;
  MeshPtr palm_, lampPost_, tyres_;
  std::vector<Ref<Node>> nightObjects_;
  std::vector<std::pair<Vec2, Vec2>> roads_;
  Vec2 playMin_{0}, playMax_{0};  ///< Where one can drive, once the bounds are up.  ///< From end to end, so that
                                  ///< nothing far away stands on one.
  Ref<Node> nightLights_;
  int traffic_ = 0;
};

}  // namespace tavix::content
