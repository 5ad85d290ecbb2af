// The vehicle kit's dashboard of gauges and buttons, for a scene that carries one: needles and readouts that follow
// a car, buttons for its engine, aids, lamps, indicators and gear, and sliders that tint the whole dashboard.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class VKT_CarControllerV3;

/// The car a dashboard shows: the one it is bound to, else the first in the scene that may be driven.
VKT_CarControllerV3* DashboardCar(const Ref<VKT_CarControllerV3>& bound);

/// Copies the bound car's state each frame and turns the needles: revs / 50, speed (x 0.62 in miles per hour), turbo
/// and nitro over 270 degrees. Hidden when the shared settings draw no dashboard.
class VKT_DashboardInputs : public Component {
 public:
  Ref<VKT_CarControllerV3> car;
  Ref<Node> RPMNeedle, KMHNeedle, turboGauge, turboNeedle, NoSGauge, NoSNeedle;

  float RPM = 0, KMH = 0, turboBoost = 0, NoS = 0;
  int Gear = 0;
  bool NGear = false, changingGear = false;
  bool ABS = false, ESP = false, Park = false, Headlights = false;

  /// The angles in degrees, clockwise from rest.
  static float RPMAngle(float rpm) { return rpm / 50; }
  static float SpeedAngle(float kmh, bool mph) { return mph ? kmh * 0.62f : kmh; }
  static float GaugeAngle(float value, float full) { return full > 0 ? value / full * 270 : 0; }

 private:
  void OnUpdate() override;
};

/// One button of the dashboard, acting on every car that may be driven; white while what it stands for is on.
class VKT_UIDashboardButton : public Component {
 public:
  enum class ButtonType { Start, ABS, ESP, TCS, Headlights, LeftIndicator, RightIndicator, Gear };
  ButtonType buttonType = ButtonType::Start;
  /// For `Gear`: 1 forward, -1 reverse.
  int gearDirection = 1;
  Ref<Image> image;

  void Press();
  /// Whether what it stands for is on in `car`.
  bool IsOn(const VKT_CarControllerV3& car) const;

 private:
  void OnStart() override;
  void OnUpdate() override;
};

/// The dashboard's readouts, every 0.04 s: revs, speed with its unit, the gear ("N" while shifting, "R" in reverse)
/// and the warning lamps, lit in their colours.
class VKT_UIDashboardDisplay : public Component {
 public:
  Ref<VKT_CarControllerV3> car;
  Ref<Text> RPMLabel, KMHLabel, GearLabel;
  Ref<Image> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator;

  /// "N", "R" or the gear counted from 1.
  static std::string GearText(const VKT_CarControllerV3& car);

 private:
  void OnUpdate() override;
  void Show(const VKT_CarControllerV3& shown);

  float timer_ = 0;
};

/// Tints the dashboard's pictures with three sliders, red, green and blue.
class VKT_DashboardColors : public Component {
 public:
  std::vector<Ref<Image>> huds;
  Ref<Slider> hudRed, hudGreen, hudBlue;

 private:
  void OnStart() override;
  void Tint();
};

}  // namespace tavix
