// The glow around a lamp: it faces the camera, adds its light, and is hidden by what stands in front.
#pragma once

#include "platform/color.h"
#include "platform/listed.h"

namespace tavix {

/// Its radius is (`radius` + `radiusPerMetre` x distance) x `brightness` x the node's x scale.
class Flare final : public Listed<Flare> {
 public:
  enum class Style { Glow, Star, Streak };

  Style style = Style::Glow;
  Color color;
  float brightness = 1;  ///< Nothing is drawn at 0 or below.
  float radius = 0.5f;
  float radiusPerMetre = 0;  ///< 0.1 keeps it about a sixth of the screen high, however far it is.
  float drawDistance = 400;

  explicit Flare(Color color = {}, float radius = 0.5f) : color(color), radius(radius) {}
};

}  // namespace tavix
