// How far and how high the smooth chase camera sits behind the own car, from its speed and nitro: it drops back and
// lowers as the car speeds up, further under nitro in drive mode.
#pragma once

#include "platform/node.h"

namespace tavix {

class VehicleCameraController;
class VKT_CarControllerV3;

class CarCameraFollow : public Component {
 public:
  /// The rig that films the car; the HUD's when not set.
  Ref<VehicleCameraController> vktCam;
  float originalCamDistance = 0;  ///< The smooth follow's distance when the rig was taken, metres.
  float boostTime = 0;            ///< 0..1 ramp of the nitro's pull-back.

  /// The smooth follow's distance and height for the car at this frame; `boostTime` moves by `dt`.
  static void Follow(VehicleCameraController& rig, const VKT_CarControllerV3& car, float originalDistance,
                     bool driveMode, float& boostTime, float dt);

 private:
  int Order() const override { return -10; }  ///< Before the rig reads them.
  void OnStart() override;
  void OnUpdate() override;
  Routine TakeCamera();

  Ref<VKT_CarControllerV3> car_;
};

}  // namespace tavix
