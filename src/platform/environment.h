// A scene's sky, ambient light, haze and sun.
#pragma once

#include <string_view>

#include "platform/color.h"
#include "platform/listed.h"

namespace tavix {

class Light;

/// Painted once for each change, which takes a few frames' time: do not animate it, nor turn the sun.
struct Sky {
  /// What glossy surfaces mirror besides the sky.
  enum class Surroundings { Open, City, Studio };

  Color zenith = Color::Hex(0x2E6FD0);
  Color horizon = Color::Hex(0xC4DAEC);
  Color ground = Color::Hex(0x5A544C);   ///< Seen in reflections only.
  Color sunGlow = Color::Hex(0xFFF0D0);  ///< Around the sun and on the horizon below it; alpha is its reach.
  float sunSize = 1.5f;                  ///< The disc's radius in degrees; 0 for none.
  Color cloudLight = Colors::White;
  Color cloudShade = Color::Hex(0xB4C4DA);
  float cloudCover = 0.4f;  ///< 0..1
  float stars = 0;          ///< 0..1
  Surroundings surroundings = Surroundings::City;

  bool operator==(const Sky&) const = default;
};

/// The light on a surface in shade that faces up, sideways or down.
struct Ambient {
  Color sky = Color::Hex(0x94A4C0);
  Color equator = Color::Hex(0x9094A0);
  Color ground = Color::Hex(0x686058);
};

/// Exponential haze: e^(-density x metres) of a surface's own colour is left.
struct Fog {
  bool enabled = false;
  Color color = Color::Hex(0xC4DAEC);
  float density = 0.001f;
};

/// A matching set of all that lights a scene.
struct Lighting {
  Sky sky;
  Ambient ambient;
  Fog fog;
  Color sunColor;
  float sunIntensity = 1;
  float shadowStrength = 1;
  Quat sunRotation = Euler(50, -30, 0);

  /// A row of assets/tables/lighting.txt: "Day", "Dusk", "Night", "RainyDay", "RainyNight" or "Studio".
  static Lighting Named(std::string_view name);
  /// Adds a child that carries this lighting's sun.
  Light& AddSun(Node& parent) const;
};

/// One to a scene.
class Environment final : public Listed<Environment> {
 public:
  Sky sky;
  bool skyVisible = true;  ///< When it is not, cameras show their background; reflections stay.
  Ambient ambient;
  Fog fog;
  Ref<Light> sun;  ///< While this is absent or off, the brightest directional light serves.
  /// The most metres around the view that get fine shadows. A small scene lowers it to get finer ones.
  float shadowRadius = Infinity;

  Environment() = default;
  /// Takes all but the sun: see Lighting::AddSun.
  explicit Environment(const Lighting& lighting) : sky(lighting.sky), ambient(lighting.ambient), fog(lighting.fog) {}

  /// The present scene's, which is made if it has none.
  static Environment& Current();
};

}  // namespace tavix
