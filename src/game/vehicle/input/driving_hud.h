// What the driving controls show and the buttons beside the pedals do: speed, gear ("N" while shifting, "R" in
// reverse) and nitro, the gear buttons and the camera button.
#pragma once

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/widgets.h"

namespace tavix {

class VehicleCameraController;

class DrivingHud : public Component {
 public:
  Ref<VKT_CarControllerV3> car;
  Ref<VehicleCameraController> camera;
  Ref<Button> shiftUp, shiftDown, changeCamera;
  Ref<Text> speedLabel, gearLabel;
  Ref<Image> speedDial, nitroBar;

  /// "N" while the gearbox is changing gear, "R" in reverse, else the gear counted from 1.
  static std::string GearText(const VKT_CarControllerV3& car);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Shift(int step);
};

}  // namespace tavix
