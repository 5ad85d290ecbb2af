// A car's meshes, and the places on it where other things go. Everything is in the car's own space: the origin lies on
// the ground below the middle of the body when the car rests on its stock wheels, and +z is forward. The driver sits on
// the left. Meshes are shared between all cars of a kind, so dent only a copy.
#pragma once

#include <vector>

#include "content/cars/car_table.h"
#include "platform/mesh.h"

namespace tavix::content {

struct CarModel {
  struct Panels {
    MeshPtr paint;  ///< Laid out as liveries.h tells.
    MeshPtr trim;   ///< Plastic, brightwork and lamps, in the sections of TrimMaterials().
  };
  struct Bumper {
    Panels fitted;
    MeshPtr bare;  ///< What shows without it, in the sections of TrimMaterials().
  };
  /// Coloured shapes just above the lenses, to show with GlowMaterial() while a lamp is lit.
  struct Glows {
    MeshPtr head, tail, brake, reverse, leftIndicator, rightIndicator;
    MeshPtr redBeacon, blueBeacon;  ///< Null on a car with no light bar.
  };
  /// A flat place for a picture or text, which is read looking along its +z with its +y up.
  struct Sign {
    Vec3 position;
    Quat rotation;
    Vec2 size;
  };
  struct Wheel {
    Vec3 center;           ///< At rest.
    float archRadius = 0;  ///< A bigger tyre than this cuts into the body.
  };

  Panels body;
  Bumper frontBumper, rearBumper;
  MeshPtr glass;
  MeshPtr interior;  ///< Seats and lining as seen from outside, in the sections of TrimMaterials().
  Glows glows;

  std::vector<Wheel> wheels;  ///< Front left, front right, rear left, rear right, then any further pair.
  std::vector<Vec3> hull;     ///< The corners of a convex collider, which stays clear of the ground.
  Bounds bounds;              ///< Of the bodywork, without mirrors and other extras.

  Sign frontPlate, rearPlate;  ///< Each stays in place when its bumper is taken off.
  Sign windscreenText, rearWindowText;
  std::vector<Vec3> exhausts;  ///< The pipes' mouths, which point along -z.
  Vec3 headLamp, tailLamp;     ///< The right ones; the left ones are at -x.
  Vec3 driverEye;
  Vec3 hoodCamera;
};

/// Made at first use, in a few milliseconds, and kept. `car` is one of AllCars().
const CarModel& ModelOf(const CarSpec& car);

/// The whole car in one light mesh, for the distance and for traffic. Its sections are the paint, all other bodywork
/// and the wheels: see FarMaterials().
MeshPtr FarModelOf(const CarSpec& car);

}  // namespace tavix::content
