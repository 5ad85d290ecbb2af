// One on-screen pedal or button of the driving controls. Its input rises while it is held and falls once it is let go,
// so a tap on the gas is gentle; a brake button is all or nothing. A key bound to the control presses it too.
#pragma once

#include "platform/ui/controls.h"

namespace tavix {

class VKT_UIController : public Component {
 public:
  float input = 0;  ///< 0..1.
  bool pressing = false;
  bool IsBrakeButton = false;

  float sensitivity() const;
  float gravity() const;
  void OnPress(bool pressed) { pressing = pressed; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
};

/// A steering wheel turned by dragging round its centre; it springs back when let go.
class VKT_UISteeringWheelController : public Component {
 public:
  float input = 0;                              ///< -1..1, in steps of 0.01.
  float steeringWheelAngle = 0;                 ///< Degrees, positive turned right.
  float steeringWheelMaximumsteerAngle = 270;   ///< Degrees.
  float steeringWheelResetPosSpeed = 20;        ///< Degrees a frame.
  float steeringWheelCenterDeadZoneRadius = 5;  ///< Screen pixels.

  bool isSteeringWheelPressed() const { return steeringWheelPressed_; }
  float GetSteeringWheelInput() const;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  Vec2 Center() const;
  /// 0..180 between the screen's up and the touch as seen from the centre.
  float AngleOf(Vec2 touch) const;

  bool steeringWheelPressed_ = false;
  Vec2 steeringWheelTouchPos_;
  float steeringWheelTempAngle_ = 0;
};

}  // namespace tavix
