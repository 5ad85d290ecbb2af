// The two-wheel stunt, on every player's car: with the mode on and above 60 km/h, a hard steer one way and then the
// other grows one side's wheels until the car stands on the other two. The own car is switched by its driver; the
// copies in a room by the owner's stream, and each then rises by its own speed and steering, as the owner's does.
#pragma once

#include "game/vehicle/scoring/style_score.h"
#include "platform/node.h"

namespace tavix {

class VKT_CarControllerV3;

class TwoWheelDriving : public Component {
 public:
  /// After the controller has steered, with the rest of the car's style.
  static constexpr int StepOrder = 950;

  bool useTwoWheels = false;
  float LerpSpeed = 0.055f;
  bool onRightWheels = false, onLeftWheels = false, goingTwoWheels = false, reseting = false;

  /// Side 1 stands the car on its right wheels by growing the left ones; side 0 the other way.
  void GoTwoWeels(int side);
  void ResetTwoWheels();

 private:
  int Order() const override { return StepOrder; }
  void OnStart() override;
  void OnPhysicsStep() override;

  Routine Rise(int side);

  Ref<VKT_CarControllerV3> car_;
  FlickTally flick_;
  float groundRadius_[2]{};  ///< Front and rear tyre of the side that rose, before it rose.
};

}  // namespace tavix
