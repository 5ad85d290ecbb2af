// On the own car: drift points while it slides, flips while it rolls after a ramp, the collectibles' counter, and the
// two-wheel stunt. It writes the HUD's score widgets and the play's totals.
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

  float BaseMultiplayer = DriftPointsPerSecond;
  bool DriftPointsReady = false;  ///< The HUD has every widget that a drift writes.
  bool UseAirControl = false;     ///< Armed by a ramp as the car leaves it.
  bool IsTouchingGround = true;
  float Sensitivity = 2.5f;
  bool useTwoWheels = false;
  float LerpSpeed = 0.055f;
  bool onRightWheels = false, onLeftWheels = false, goingTwoWheels = false, reseting = false;

  DriftTally drift;
  FlipTally jump;

  void ShowEventCount();
  void ToggleTwoWheels(bool on);
  void GoTwoWeels(int side);
  void ResetTwoWheels();

 private:
  int Order() const override { return StepOrder; }
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  void ShowDrift();
  void Crashed();
  Routine Bank(bool collided);
  Routine EventCount();
  Routine Rise(int side);
  void AirControl();
  void TwoWheels();

  Ref<VKT_CarControllerV3> car_;
  Ref<Rigidbody> body_;
  FlickTally flick_;
  float groundRadius_[2]{};  ///< Front and rear tyre of the side that rose, before it rose.
};

}  // namespace tavix
