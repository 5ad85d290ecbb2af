// On the own car: drift points while it slides, flips while it rolls after a ramp, the collectibles' counter, and the
// switch of the two-wheel stunt (TwoWheelDriving). It writes the HUD's score widgets and the play's totals.
#pragma once

#include "game/vehicle/scoring/style_score.h"
#include "platform/node.h"

namespace tavix {

class CarDashboard;
class Rigidbody;
class VKT_CarControllerV3;

class CarScoring : public Component {
 public:
  /// After the controller has decided whether the car drifts.
  static constexpr int StepOrder = 950;
  /// km/h: below it a sliding car scores nothing.
  static constexpr float LeastDriftSpeed = 10;

  float BaseMultiplayer = DriftPointsPerSecond;
  bool DriftPointsReady = false;  ///< The HUD has every widget that a drift writes.
  bool UseAirControl = false;     ///< Armed by a ramp as the car leaves it.
  bool IsTouchingGround = true;
  float Sensitivity = 2.5f;

  DriftTally drift;
  FlipTally jump;

  void ShowEventCount();
  /// The stunt's mode; the stream takes it to the copies.
  void ToggleTwoWheels(bool on);

 private:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  bool Driven() const;
  void ShowDrift();
  void Crashed();
  Routine Bank(bool collided);
  Routine EventCount();
  void AirControl();

  Ref<VKT_CarControllerV3> car_;
  Ref<Rigidbody> body_;
};

}  // namespace tavix
