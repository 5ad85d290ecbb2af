// What each car is as it leaves the factory: assets/tables/cars.txt, with its shape from car_designs.txt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace tavix::content {

/// In the units of a car's record.
struct WheelSize {
  int rimInches = 17;
  int profile = 36;
  int widthMm = 235;

  float RimDiameter() const { return rimInches * 0.0254f; }
  float Radius() const { return RimDiameter() / 2 + 0.00009f * profile * profile; }
  float Width() const { return widthMm / 1000.f; }
};

/// A body's measures in metres. Places along it are z, with the middle of its length at 0; heights are from the ground.
struct CarDesign {
  enum class Back { Boot, Tailgate, Bed };

  std::string family;
  float length = 0, width = 0, height = 0;
  std::vector<float> axles;  ///< From the front.
  WheelSize wheel;

  float sill = 0, nose = 0, belt = 0, deck = 0;               ///< Heights of the floor, and of the shoulder line.
  float cowl = 0, roofFront = 0, roofRear = 0, cabinEnd = 0;  ///< The glasshouse's corners on the centre line.
  float tailDrop = 0;                                         ///< How far the boot lid falls away behind the rear axle.
  float tumblehome = 0;                                       ///< How much narrower each side is at the roof.
  float teardrop = 0;  ///< How far the glasshouse is rounded in front and drawn in behind, like a canopy.
  float softness = 0;  ///< From 0, folded sheet, to 1, a pebble.
  float rake = 0;      ///< How far the nose leans back above the bumper.
  float haunch = 0;    ///< How far the wings swell around the wheels.
  float flare = 0;     ///< How far the arches' lips stand out.
  float archGap = 0;
  float archSquareness = 0;  ///< 0..1
  float rearPillar = 0;      ///< Its width.
  int doors = 4;
  Back back = Back::Boot;

  std::vector<std::string> details;  ///< Styles of car_details.txt: lamps, grilles, bumpers, vents.
  std::vector<std::string> extras;   ///< Bolt-on parts and trim choices.

  bool Has(std::string_view extra) const;
};

struct CarSpec {
  std::string name;
  CarDesign design;

  Color paint;
  float metallic = 0;
  std::string livery;  ///< Empty for a car with none.
  Color rimColor;
  int rim = 0, disk = 0, tire = 0;  ///< Indices into the part tables.
  int cockpit = 0;                  ///< 0 a saloon's, 1 a truck's, 2 a sports car's.

  int mass = 0;        ///< kg
  float maxSpeed = 0;  ///< km/h
  float torque = 0;    ///< N·m
  float maxRpm = 0;
  float nitro = 0;
  int cylinders = 0;

  bool IsPolice() const { return name.starts_with("Police_"); }
};

/// The catalogue's 64 in its order, then the police cars.
const std::vector<CarSpec>& AllCars();
/// Null for a name that is no car's.
const CarSpec* FindCar(std::string_view name);

}  // namespace tavix::content
