// Two ways to fly a drone from a keyboard or a pad, for a drone or a scene that carries them beside the flight
// component: by named axes and buttons, or by fixed keys. The touch panel does not use them; the shared drone models
// never carry them, or every copy of a drone, in the garage or of other players, would obey the keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/node.h"

namespace tavix {

class Drone_Camera;
class Drone_Controller;

/// A key by its name: a letter, a digit ("1" or "Alpha1"), or one of Space, LeftShift, Enter, Escape, Tab and the
/// arrows ("UpArrow" or "Up").
std::optional<Key> KeyFromName(std::string_view name);

class Drone_AxisInput : public Component {
 public:
  enum class InputType { Desktop, XboxController, OpenVR, Custom };

  InputType inputType = InputType::Desktop;
  /// Each is a named axis or button, or a key's name for the toggles. Empty ones are left alone.
  std::string forwardBackward, strafeLeftRight, riseLower, turn;
  std::string toggleMotor, toggleCameraMode, toggleCameraGyro, toggleFollowMode;
  /// Used in place of the above for the custom type.
  std::string cforwardBackward, cstrafeLeftRight, criseLower, cturn;
  std::string ctoggleMotor, ctoggleCameraMode, ctoggleCameraGyro, ctoggleFollowMode;
  Ref<Drone_Controller> dcoScript;
  Ref<Drone_Camera> dcScript;
  /// One edge for the four toggles: set while an axis toggle is off zero.
  bool AxisDown = false;
  /// The rotors' speed at rest; they spin up to twice that with the sticks.
  float speed = 0;

 private:
  void OnWake() override;
  void OnUpdate() override;
  bool Toggled(const std::string& name);
};

class Drone_DesktopInput : public Component {
 public:
  enum class UsingDevice { Mouse, Keyboard };

  Key forward = Key::W, backward = Key::S, strafeLeft = Key::A, strafeRight = Key::D;
  Key rise = Key::Space, lower = Key::Shift, toggleMotor = Key::Z;
  Key turnLeft = Key::J, turnRight = Key::L;
  /// With the mouse, the named axis "Mouse X" turns.
  UsingDevice usingDevice = UsingDevice::Mouse;
  Ref<Drone_Controller> dcoScript;

 private:
  void OnWake() override;
  void OnUpdate() override;
};

}  // namespace tavix
