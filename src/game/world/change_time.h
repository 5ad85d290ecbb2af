// Shows a play scene by day or by night, as chosen for the match or by the room. Decided once, when the scene wakes.
#pragma once

#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/material.h"
#include "platform/node.h"

namespace tavix {

enum class GameTime;

/// The ambient light's three colours (a gradient of sky, equator and ground). All three fully transparent black leaves
/// the ambient light as it is.
struct AmbientGradient {
  Color skyColor = Colors::Clear, equatorColor = Colors::Clear, groundColor = Colors::Clear;

  /// Whether every colour differs from fully transparent black.
  bool IsSet() const;
};

/// One value of a material for each look.
struct MaterialOptions {
  enum class Type { Int, Float, Color };

  /// "order" or "decalLayer" (Int); "gloss", "metallic" or "emissionStrength" (Float); "color", "emission" or
  /// "emissionTint" (Color).
  std::string propertyName;
  Type type = Type::Float;
  int intDayValue = 0;
  float floatDayValue = 0;
  Color colorDayValue;
  int intNightValue = 0;
  float floatNightValue = 0;
  Color colorNightValue;
};

struct Materials {
  MaterialPtr material;
  std::vector<MaterialOptions> materialOptions;

  void ChangeDayNight(bool isDay) const;
};

class ChangeTime final : public Component {
 public:
  Sky DaySky, NightSky;
  std::vector<Ref<Node>> DayObj, NightObj;
  /// Their emission is tinted black by day and white by night.
  std::vector<MaterialPtr> EmmisiveMats;
  /// Emission strength 0 by day and 1.5 by night.
  std::vector<MaterialPtr> OverlayMats;
  /// Emission strength 0 by day and 3 by night.
  std::vector<MaterialPtr> TrafficCarLights;
  AmbientGradient dayGradient, nightGradient;
  /// The garage's hall: shown in its normal look, hidden in the decal studio's.
  Ref<Node> garageMesh;
  /// Whether the garage's normal look shows its sky; the decal studio's never does.
  bool garageSkyVisible = true;
  std::vector<Materials> materialOptions;

  bool day = true;  ///< The look last applied.

  void SetToDay() { Apply(true); }
  void SetToNight() { Apply(false); }
  /// The garage's normal look: the day sky in the paint, the hall and the day objects. Its sun, ambient light and
  /// materials stay.
  void SetGarage();
  /// The decal studio's look: no sky, the night sky in the paint, no hall, and the night objects.
  void SetDecalStudio();

  /// The match's time: the room's "gt" in a room, else the settings'.
  static GameTime ChosenTime();

 private:
  void OnWake() override;
  void Apply(bool isDay);
  void ApplyGarage(bool studio);
};

}  // namespace tavix
