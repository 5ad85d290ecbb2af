/*
 * Turns presses and drags on screen controls into smooth input values that other code reads from
 * `input`. Control events just record the state of the touch; OnUpdate does the arithmetic once a
 * frame, and OnDisable clears the input so that a hidden control reports nothing.
 */
#include "game/vehicle/input/vkt_ui_controller.h"

#include <cmath>

#include "game/vehicle/controller/vkt_settings.h"
#include "platform/ui/rect.h"

namespace tavix {

float VKT_UIController::sensitivity() const { return VKT_Settings::Instance()->UIButtonSensitivity; }
float VKT_UIController::gravity() const { return VKT_Settings::Instance()->UIButtonGravity; }

void VKT_UIController::OnStart() {
  if (const Ref<Control> control = Find<Control>()) {
    control->onPress.Subscribe(this, [this](const Pointer&) { pressing = true; });
    control->onRelease.Subscribe(this, [this](const Pointer&) { pressing = false; });
  }
}

void VKT_UIController::OnUpdate() {
  if (IsBrakeButton) {
    input = pressing ? 1 : 0;
    return;
  }
  // Scaled by frame time, so the rates are per second: with a sensitivity of 4 a held button
  // reaches 1 after 0.25 s.
  input += Time::Delta() * (pressing ? sensitivity() : -gravity());
  input = Clamp01(input);
}

void VKT_UIController::OnDisable() {
  input = 0;
  // Without this a button hidden while held would start rising again when shown.
  pressing = false;
}

void VKT_UISteeringWheelController::OnStart() {
  const Ref<Control> control = Find<Control>();
  if (!control) return;
  control->onPress.Subscribe(this, [this](const Pointer& pointer) {
    steeringWheelPressed_ = true;
    steeringWheelTouchPos_ = pointer.position;
    // Starting from the touch's own angle makes the first difference in OnUpdate zero, so the
    // wheel does not jump to the finger.
    steeringWheelTempAngle_ = AngleOf(pointer.position);
  });
  if (const Ref<DragArea> area = Find<DragArea>()) {
    area->onDrag.Subscribe(this, [this](const Pointer& pointer) { steeringWheelTouchPos_ = pointer.position; });
  }
  // Lifting the finger lets go of the wheel, whether it was dragged or not.
  control->onRelease.Subscribe(this, [this](const Pointer&) { steeringWheelPressed_ = false; });
}

Vec2 VKT_UISteeringWheelController::Center() const {
  const Ref<UiRect> rect = Find<UiRect>();
  return rect ? rect->WindowRect().Center() : Vec2{};
}

float VKT_UISteeringWheelController::AngleOf(Vec2 touch) const {
  const Vec2 offset = touch - Center();
  if (Length(offset) < 1e-4f) return 0;
  // The angle has no sign: 90 is either side. The clamp keeps rounding from pushing the dot
  // product outside acos's domain.
  return Degrees(std::acos(Clamp(Dot(Normalized(offset), Vec2{0, 1}), -1, 1)));
}

void VKT_UISteeringWheelController::OnUpdate() {
  if (steeringWheelPressed_) {
    const float newAngle = AngleOf(steeringWheelTouchPos_);
    const Vec2 offset = steeringWheelTouchPos_ - Center();
    if (Length(offset) > steeringWheelCenterDeadZoneRadius) {
      // The unsigned angle grows clockwise on the right half and anticlockwise on the left, hence
      // the sign: 30 to 50 on the right and 120 to 100 on the left both add 20.
      steeringWheelAngle += (offset.x > 0 ? 1 : -1) * (newAngle - steeringWheelTempAngle_);
    }
    steeringWheelAngle = Clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    // Updated inside the dead zone too, so leaving it adds no sudden turn.
    steeringWheelTempAngle_ = newAngle;
  } else if (std::abs(steeringWheelAngle) > 1e-3f) {
    // The last step snaps to zero instead of overshooting: at 20 a frame, 50 goes to 30, 10, then
    // 0.
    if (std::abs(steeringWheelAngle) < steeringWheelResetPosSpeed) {
      steeringWheelAngle = 0;
    } else {
      steeringWheelAngle -= std::copysign(steeringWheelResetPosSpeed, steeringWheelAngle);
    }
  }
  node.SetLocalRotation(Euler(0, 0, -steeringWheelAngle));
  input = GetSteeringWheelInput();
}

float VKT_UISteeringWheelController::GetSteeringWheelInput() const {
  return std::nearbyint(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100) / 100;
}

void VKT_UISteeringWheelController::OnDisable() {
  steeringWheelPressed_ = false;
  input = 0;
}

}  // namespace tavix
