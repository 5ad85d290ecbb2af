/*
 * Turns the on-screen driving controls into numbers and hands them to the own car once a frame.
 * OnUpdate first shows the widgets of the chosen steering scheme, then samples them, then writes
 * to the car, so a scheme's hidden widgets count as zero by the time they are read. The scheme
 * itself lives in the shared settings, which ChangeController sets and OnUpdate follows on its
 * next run.
 */
#include "game/vehicle/input/vkt_mobile_buttons.h"

#include "game/online/online_manager.h"
#include "platform/input.h"

namespace tavix {

void VKT_MobileButtons::Show(const Ref<Node>& node, bool shown) {
  if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

void VKT_MobileButtons::OnStart() {
  VKT_Settings& settings = *VKT_Settings::Instance();
  for (const auto& brake : {normalBrakeButton, accelBrakeButton, handbrakeButton}) {
    // Marked before the early return below. The flag makes VKT_UIController::OnUpdate jump
    // straight to 0 or 1 instead of ramping.
    if (brake) brake->IsBrakeButton = true;
  }
  if (settings.controllerType == VKT_Settings::ControllerType::Mobile) return;
  for (const Ref<Node>& widget :
       {NodeOf(gasButton), NodeOf(leftButton), NodeOf(rightButton), NodeOf(normalBrakeButton), NodeOf(accelBrakeButton),
        NodeOf(handbrakeButton), NodeOf(steeringWheel), NodeOf(NOSButton)}) {
    Show(widget, false);
  }
  // OnUpdate shows the widgets of the current scheme, so it has to stop running for them to stay
  // hidden.
  SetEnabled(false);
}

void VKT_MobileButtons::ChangeController(int type) {
  VKT_Settings& settings = *VKT_Settings::Instance();
  const char* name = nullptr;
  switch (type) {
    case 0:
      settings.useAccelerometerForSteering = settings.useSteeringWheelForSteering = false, name = "Buttons";
      break;
    case 1:
      settings.useAccelerometerForSteering = true, settings.useSteeringWheelForSteering = false;
      name = "Accelerometer";
      break;
    case 2:
      settings.useAccelerometerForSteering = false, settings.useSteeringWheelForSteering = true;
      name = "Steering Wheel";
      break;
    default:
      return;
  }
  OnlineManager::LogEvent("Changed_Controls", "ControlType", name);
}

void VKT_MobileButtons::OnUpdate() {
  if (!PlayerCar) return;
  VKT_Settings& settings = *VKT_Settings::Instance();
  if (settings.useSteeringWheelForSteering) {
    settings.useAccelerometerForSteering = false;
    // A hidden wheel means the scheme has just changed, so the brake buttons are swapped on that
    // frame alone.
    if (steeringWheel && !steeringWheel->node.IsActiveSelf()) {
      Show(NodeOf(steeringWheel), true);
      Show(NodeOf(normalBrakeButton), true);
      Show(NodeOf(accelBrakeButton), false);
    }
    Show(NodeOf(leftButton), false);
    Show(NodeOf(rightButton), false);
  } else if (settings.useAccelerometerForSteering) {
    Show(NodeOf(normalBrakeButton), false);
    Show(NodeOf(accelBrakeButton), true);
    Show(NodeOf(steeringWheel), false);
    Show(NodeOf(leftButton), false);
    Show(NodeOf(rightButton), false);
  } else {
    Show(NodeOf(steeringWheel), false);
    if (leftButton && !leftButton->node.IsActiveSelf()) {
      Show(NodeOf(normalBrakeButton), true);
      Show(NodeOf(accelBrakeButton), false);
      Show(NodeOf(leftButton), true);
    }
    Show(NodeOf(rightButton), true);
  }

  const auto read = [](const Ref<VKT_UIController>& button) {
    return button && button->node.IsActive() ? button->input : 0.f;
  };
  gasInput = read(gasButton);
  brakeInput = read(settings.useAccelerometerForSteering ? accelBrakeButton : normalBrakeButton) > 0.5f ? 1 : 0;
  leftInput = read(leftButton);
  rightInput = read(rightButton);
  if (steeringWheel) steeringWheelInput = steeringWheel->node.IsActive() ? steeringWheel->input : 0;
  gyroInput = settings.useAccelerometerForSteering ? Input::Tilt().x * settings.gyroSensitivity : 0;
  handbrakeInput = read(handbrakeButton);
  if (HandbrakeRectTransform) HandbrakeRectTransform->SetLocalRotation(Euler(0, 0, Lerp(0, -20, handbrakeInput)));
  // 1 means no boost. The button's ramp passes 1 once its input exceeds 0.4: 0.3 gives 0.75,
  // clamped to 1, while 0.8 gives 2.
  NOSInput = NOSButton && NOSButton->pressing ? Clamp(2.5f * NOSButton->input, 1, 2.5f) : 1;

  VKT_CarControllerV3& car = PlayerCar->Controller();
  if (!car.canControl) return;
  car.gasInput = gasInput;
  car.brakeInput = brakeInput;
  // Left and right held together cancel out. Tilt is 0 outside its own scheme and hidden widgets
  // read 0, so the sum carries the chosen scheme's value.
  car.steerInput = gyroInput + steeringWheelInput + (rightInput - leftInput);
  // The handbrake goes to the networked car, not its controller; CarBurnout::WantsBurnout reads it
  // there.
  PlayerCar->handbrakeInput = handbrakeInput;
  car.boostInput = NOSInput;
}

}  // namespace tavix
