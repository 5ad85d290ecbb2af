// The glow around a lamp: it faces the camera, adds its light, and is hidden by what stands in front.
#pragma once

#include <cstdint>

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
  /// At 0 what stands in front hides it where it covers it. Above 0 it is seen or hidden whole, by whether anything
  /// solid stands between it and the eye, and fades in or out by that much of itself a second.
  float fadeSpeed = 0;
  /// 0..1, how far it has faded in: kept by the renderer.
  float shown = 0;
  std::int64_t shownFrame = -1;  ///< When `shown` was last moved.

  /// A look kept in Resources, which any number of flares may wear.
  struct Look {
    Style style = Style::Glow;
    Color color;
    float radius = 0.5f;
    float radiusPerMetre = 0;
  };

  explicit Flare(Color color = {}, float radius = 0.5f) : color(color), radius(radius) {}

  void Wear(const Look& look) {
    style = look.style;
    color = look.color;
    radius = look.radius;
    radiusPerMetre = look.radiusPerMetre;
  }
};

}  // namespace tavix
