// The driving HUD's controls, read each frame into the own car: pedals, steering by buttons, by tilt or by an on-screen
// wheel, handbrake and nitro. With a keyboard or custom controller they hide and take no part.
#pragma once

#include "game/vehicle/input/vkt_ui_controller.h"
#include "game/vehicle/networked/networked_car.h"

namespace tavix {

class VKT_MobileButtons : public Component {
 public:
  /// The own car. Nothing is read or written while it is absent.
  Ref<NetworkedCar> PlayerCar;
  Ref<VKT_UIController> gasButton, normalBrakeButton, accelBrakeButton, leftButton, rightButton;
  Ref<VKT_UISteeringWheelController> steeringWheel;
  Ref<VKT_UIController> handbrakeButton, NOSButton;
  Ref<Node> HandbrakeRectTransform;

  float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0, handbrakeInput = 0,
        NOSInput = 1, gyroInput = 0;

  /// 0 buttons, 1 tilt, 2 steering wheel; for every later scene too.
  void ChangeController(int type);
  static float GetInput(const Ref<VKT_UIController>& button) { return button ? button->input : 0; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  static void Show(const Ref<Node>& node, bool shown);
  template <class T>
  static Ref<Node> NodeOf(const Ref<T>& component) {
    return component ? Ref<Node>(component->node) : nullptr;
  }
};

}  // namespace tavix
