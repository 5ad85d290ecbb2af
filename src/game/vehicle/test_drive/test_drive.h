// Puts the player's car on the proving ground with its engine running, in drift mode, under the driving controls and
// the chase camera.
#pragma once

#include "game/vehicle/input/driving_hud.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"

namespace tavix {

class TestDrive : public Component {
 public:
  Ref<Node> spawnPoint;
  Ref<VKT_MobileButtons> buttons;
  Ref<DrivingHud> hud;
  Ref<VehicleCameraController> camera;
  std::string fallbackCar;  ///< Driven when the player has no car yet.

  Ref<VKT_CarControllerV3> PlayerCar() const { return car_; }
  /// The own car of whatever scene is open; absent when it has none.
  static Ref<VKT_CarControllerV3> OwnCar();

 private:
  void OnStart() override;

  Ref<VKT_CarControllerV3> car_;
  static inline Ref<VKT_CarControllerV3> own_;
};

}  // namespace tavix
