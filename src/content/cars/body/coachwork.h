// The two smooth surfaces that a car is cut from: the tub below the shoulder line, and the glasshouse on top of it.
// Each is a stack of ground plans that closes over the top toward the centre line.
#pragma once

#include "content/cars/body/shell.h"
#include "content/cars/car_table.h"

namespace tavix::content {

enum class Detail { Near, Far };

/// The tub's chart is a car's face as a stylist draws it: x runs round from the middle of the nearer end, where the
/// car's half width counts 90, and y from 0 at the bonnet's edge down to 60 at the floor.
inline constexpr Vec2 FaceSize{90, 60};

struct Tub {
  struct End {
    float aspect = 1;      ///< The width of a step of the chart, over its height.
    float bumperLine = 0;  ///< On the chart.
  };

  Shell skin;
  End front, rear;
};

/// Its chart's x runs round from the middle of the windscreen, and its y up from the belt, both roughly in metres.
struct Glasshouse {
  static constexpr float Eave = 0.4f;  ///< Where the walls start to curve into the roof.
  static constexpr float Roof = 0.52f;

  Shell skin;
  Outline footprint;                                                        ///< (x, z), both halves.
  float screenEnd = 0, sideStart = 0, sideEnd = 0, rearStart = 0, end = 0;  ///< On the chart; pillars lie between.
};

class Coachwork {
 public:
  Coachwork(const CarDesign& design, Detail detail);

  Tub ShapeTub() const;
  Glasshouse ShapeGlasshouse() const;

  /// Of the bonnet, the shoulders and the boot lid.
  float TopHeight(float x, float z) const;
  float FloorHeight(float z) const;
  float RoofHeight(float x, float z) const;
  float ArchRadius() const { return design_.wheel.Radius() + design_.archGap; }

 private:
  struct Plan;

  Plan TubPlan(float sideInset, float frontInset, float rearInset) const;
  Plan BeltPlan() const;
  Plan EavePlan() const;
  float ShoulderLine(float z) const;
  float ShoulderInset() const;
  /// Narrows the plan toward the ends and swells it round the wheels.
  float Sculpted(float x, float z, float swell) const;

  const CarDesign& design_;
  Detail detail_;
  float halfWidth_, halfLength_, soft_;
};

}  // namespace tavix::content
