// The sun and lamps. They shine along their node's forward axis.
//
// One directional light at a time is the sun, and it alone casts shadows. Lamps are soft pools of light, seen from
// above, that brighten whatever stands in them up to a little over the lamp's own height. Hundreds cost no more than
// one, but the first costs a little on every pixel: switch them off by day.
#pragma once

#include "platform/color.h"
#include "platform/listed.h"

namespace tavix {

class Light final : public Listed<Light> {
 public:
  enum class Kind { Directional, Point, Spot };

  Kind kind;
  Color color;
  float intensity = 1;
  /// Metres. A spot's pool has the shape of its cone half-way along: a street lamp's range is twice its height.
  float range = 10;
  float spotAngle = 60;      ///< The cone's full width, in degrees.
  float shadowStrength = 1;  ///< For the sun, 0..1.

  explicit Light(Kind kind = Kind::Point, Color color = {}, float intensity = 1)
      : kind(kind), color(color), intensity(intensity) {}
};

}  // namespace tavix
