/*
 * Reads axes, buttons and keys each frame and passes them to the flight component, which acts on
 * them in its own physics step. The axis component goes through the flight's input methods, which
 * scale a stick's reading to a speed, whereas the key component writes the speeds straight into
 * the flight's fields. Both look up the flight on waking and do nothing without it. Names given
 * for toggles are resolved as a key first, then as a button, then as an axis.
 */
#include "game/drone/drone_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/drone/drone_camera.h"
#include "game/drone/drone_controller.h"
#include "platform/scene.h"

namespace tavix {

// Gives nothing for an unknown name, which is how Toggled knows to try it as a button or an axis.
// Letters count on from Key::A in either case, so the letter keys must be consecutive in the
// enumeration.
std::optional<Key> KeyFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + name[0] - 'A');
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + name[0] - 'a');
  std::string_view digit = name;
  if (digit.starts_with("Alpha")) digit.remove_prefix(5);
  if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') {
    // Zero is mapped by itself and the others count on from Digit1, so "Alpha7" becomes Digit1 +
    // 6.
    return digit[0] == '0' ? Key::Digit0 : static_cast<Key>(static_cast<int>(Key::Digit1) + digit[0] - '1');
  }
  static constexpr std::array<std::pair<std::string_view, Key>, 15> named{{{"Space", Key::Space},
                                                                           {"LeftShift", Key::Shift},
                                                                           {"RightShift", Key::Shift},
                                                                           {"LeftControl", Key::Ctrl},
                                                                           {"Return", Key::Enter},
                                                                           {"Enter", Key::Enter},
                                                                           {"Escape", Key::Escape},
                                                                           {"Tab", Key::Tab},
                                                                           {"Backspace", Key::Backspace},
                                                                           {"UpArrow", Key::Up},
                                                                           {"DownArrow", Key::Down},
                                                                           {"LeftArrow", Key::Left},
                                                                           {"RightArrow", Key::Right},
                                                                           {"Up", Key::Up},
                                                                           {"Down", Key::Down}}};
  for (const auto& [text, key] : named) {
    if (text == name) return key;
  }
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  return std::nullopt;
}

// By named axes.

void Drone_AxisInput::OnWake() {
  dcoScript = Find<Drone_Controller>();
  dcScript = Scene::Find<Drone_Camera>(Search::All);
  if (inputType == InputType::Custom) {
    forwardBackward = cforwardBackward;
    strafeLeftRight = cstrafeLeftRight;
    riseLower = criseLower;
    turn = cturn;
    toggleMotor = ctoggleMotor;
    toggleCameraMode = ctoggleCameraMode;
    toggleCameraGyro = ctoggleCameraGyro;
    toggleFollowMode = ctoggleFollowMode;
  }
  // Whatever the type: with no base the rotors would stand still, and the flight divides by their speed.
  if (dcoScript) speed = dcoScript->propSpinSpeed;
}

// Reports a single press, whatever kind of control the name stands for. An axis has no press
// event, so its first reading off zero counts and it must return to zero before the next: readings
// of 0, 0.4, 1 and 0 give one true, at 0.4.
bool Drone_AxisInput::Toggled(const std::string& name) {
  if (name.empty()) return false;
  if (const std::optional<Key> key = KeyFromName(name)) return Input::WasPressed(*key);
  if (Input::WasButtonPressed(name)) return true;
  const float value = Input::Axis(name);
  if (value == 0) {
    AxisDown = false;
    return false;
  }
  if (AxisDown) return false;
  AxisDown = true;
  return true;
}

void Drone_AxisInput::OnUpdate() {
  if (!dcoScript) return;
  Drone_Controller& drone = *dcoScript;
  const auto axis = [](const std::string& name) { return name.empty() ? 0.f : Input::Axis(name); };
  if (!forwardBackward.empty() && !strafeLeftRight.empty() && !riseLower.empty() && !turn.empty()) {
    const float sticks = std::abs(axis(forwardBackward)) + std::abs(axis(strafeLeftRight)) + std::abs(axis(riseLower)) +
                         std::abs(axis(turn));
    // Always computed from the base saved on waking, since scaling the current value would make it
    // grow every frame. With a base of 50, two sticks fully over give 75 and four give 100, the
    // upper limit. The base must not be negative, or the clamp's bounds would be reversed.
    drone.propSpinSpeed = std::clamp(speed + speed * sticks * 0.25f, speed, 2 * speed);
  }
  if (!forwardBackward.empty()) drone.DriveInput(axis(forwardBackward));
  if (!strafeLeftRight.empty()) drone.StrafeInput(axis(strafeLeftRight));
  if (!riseLower.empty()) drone.LiftInput(axis(riseLower));
  if (!turn.empty()) drone.TurnInput(axis(turn));
  if (Toggled(toggleMotor)) drone.ToggleMotor();
  // The toggles below act on the camera alone, so a scene without one still gets the flight
  // controls above.
  if (!dcScript) return;
  if (Toggled(toggleFollowMode)) dcScript->ChangeFollowMode();
  if (Toggled(toggleCameraMode)) dcScript->ChangeCameraMode();
  if (Toggled(toggleCameraGyro)) dcScript->ChangeGyroscope();
}

// By keys.

void Drone_DesktopInput::OnWake() { dcoScript = Find<Drone_Controller>(); }

// Held keys rewrite their speed every frame, which also renews an input that the flight's limits
// have cut down.
void Drone_DesktopInput::OnUpdate() {
  if (!dcoScript) return;
  Drone_Controller& drone = *dcoScript;
  // In this order: a later key wins over an earlier one in the same frame.
  const auto hold = [](Key key, float& input, float value) {
    if (Input::IsHeld(key)) input = value;
    // Zero is written only on release, so an idle key leaves the value that something else has
    // set. Letting go of S with W still down gives 0 for that frame and forward speed again on the
    // next.
    if (Input::WasReleased(key)) input = 0;
  };
  hold(forward, drone.driveInput, drone.forwardSpeed);
  hold(backward, drone.driveInput, -drone.backwardSpeed);
  hold(strafeRight, drone.strafeInput, drone.rightSpeed);
  hold(strafeLeft, drone.strafeInput, -drone.leftSpeed);
  hold(rise, drone.liftInput, drone.riseSpeed);
  // Holding rise switches the motor on every frame, so a toggle to off made meanwhile lasts until
  // the next frame.
  if (Input::IsHeld(rise)) drone.motorOn = true;
  hold(lower, drone.liftInput, -drone.lowerSpeed);
  if (Input::WasPressed(rise)) drone.motorOn = true;
  if (Input::WasPressed(toggleMotor)) drone.ToggleMotor();
  // The turn follows the mouse's movement and drops to zero when it rests. The return leaves the
  // turn keys without effect in this mode.
  if (usingDevice == UsingDevice::Mouse) {
    drone.turnForce = Input::Axis("Mouse X") * drone.turnSensitivty;
    return;
  }
  // The turn is written on the press and stays until either turn key is released, even if the
  // other is still down.
  if (Input::WasPressed(turnLeft)) drone.turnForce = -drone.turnSensitivty;
  if (Input::WasPressed(turnRight)) drone.turnForce = drone.turnSensitivty;
  if (Input::WasReleased(turnLeft) || Input::WasReleased(turnRight)) drone.turnForce = 0;
}

}  // namespace tavix
