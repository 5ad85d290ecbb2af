// The car as one of the players' cars: whose it is, and, for the own car offline, the way its controls reach it. The
// own car drives on its rear wheels, stands on its handbrake with the body's drag raised, and lays its own marks.
#pragma once

#include "game/vehicle/controller/vkt_car_controller.h"

namespace tavix {

class VKT_MobileButtons;

class NetworkedCar : public Component {
 public:
  bool isMine = false;
  bool isAI = false;         ///< A police car.
  float handbrakeInput = 0;  ///< Written by the on-screen controls.
  float brakeInput = 0;      ///< Set when the game is paused, and never cleared.
  VKT_CarControllerV3::WheelType burnoutWheelType = VKT_CarControllerV3::WheelType::RWD;

  VKT_CarControllerV3& Controller() const { return *carScript_; }
  /// Smoke from the driven pair only; `BIASED` stands for the car's present drive type.
  void UseParticlesLOD(VKT_CarControllerV3::WheelType wheelType);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

  Ref<VKT_CarControllerV3> carScript_;
  Ref<Rigidbody> rigid_;
  float oldDrag_ = 0;
};

}  // namespace tavix
