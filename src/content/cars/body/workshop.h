// A car while it is being made: the surfaces it is cut from, the parts made so far, and the steps that make them.
#pragma once

#include <array>

#include "content/cars/body/coachwork.h"
#include "content/cars/car_model.h"
#include "content/makers/mesh_builder.h"

namespace tavix::content {

enum class Lamp { Head, Tail, HighBrake, Reverse, Indicator, RedBeacon, BlueBeacon, Count };

struct Workshop {
  Workshop(const CarDesign& design, Detail detail);

  bool IsNear() const { return detail == Detail::Near; }
  float HalfWidth() const { return design.width / 2; }
  float HalfLength() const { return design.length / 2; }
  Shell& Glow(Lamp lamp) { return glows[static_cast<std::size_t>(lamp)]; }

  /// The tub's chart at the front (1) or the rear (-1).
  static View Face(float facing);
  /// (z, y) on the right side.
  static View Side();
  /// (x, z) from above.
  static View Top();
  /// A point of the tub's right side, or the nearest guess where that is cut away.
  Vec3 OnSide(float z, float y) const;
  SurfacePoint OnFace(float facing, Vec2 place) const;
  SurfacePoint OnCabin(Vec2 place) const;
  Vec3 OnRoof(float x, float z) const { return {x, coachwork.RoofHeight(x, z), z}; }
  Vec3 OnTop(float x, float z) const { return {x, coachwork.TopHeight(x, z), z}; }

  /// Adds what has been built in `solid` to the fittings.
  void Fit(Look look, Sides sides = Sides::Both) { fittings.Add(*solid.Build(), look, sides); }
  /// Lays a piece over the tub. One that stands a centimetre or more proud of it gets walls.
  void Apply(const Region& region, Look look, float lift);
  /// A shut line on the tub.
  void Score(const View& view, const Outline& path, float width);

  const CarDesign& design;
  const Detail detail;
  const Coachwork coachwork;
  Tub tub;  ///< Stays whole, but for the wheel arches.
  const Glasshouse house;

  MeshBuilder solid;
  Shell body;      ///< The tub and what lies on it, all on the tub's chart.
  Shell fittings;  ///< The glasshouse and all solid parts, which nothing cuts into.
  Shell archLips, glass, interior;
  std::array<Shell, static_cast<std::size_t>(Lamp::Count)> glows;
  CarModel model;  ///< The steps fill in its places.
};

// In the order they run.
void CutArches(Workshop& shop);
void BuildCabin(Workshop& shop);
void BuildBed(Workshop& shop);
void ScorePanels(Workshop& shop);
void ApplyDetails(Workshop& shop);
void FitExtras(Workshop& shop);

/// The z of the front door's leading edge, then of each door's trailing edge.
std::vector<float> DoorEdges(const Workshop& shop);
/// A sign that lies on a surface.
CarModel::Sign SignAt(const SurfacePoint& point, Vec2 size, float lift);

}  // namespace tavix::content
