// The flight of a drone: each step it sets the body's speeds from four stored inputs (turn, drive, strafe, lift),
// leans it into its motion, keeps it upright and holds it off the ground, a roof and walls that it measures with six
// rays. Each frame it spins the rotors and fades the solid spokes into the blurred ones as they speed up.
//
// Inputs are target speeds in m/s (turn: rad/s), written by the HUD's sticks, the keys or a peer's stream.
#pragma once

#include <array>
#include <limits>
#include <vector>

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class AudioSource;
class DroneModificationBuilder;
class MeshRenderer;
class Rigidbody;

class Drone_Controller : public Component {
 public:
  /// Beyond this a ray has hit nothing.
  static constexpr float NoHit = std::numeric_limits<float>::infinity();
  /// While this scene is active the walls, roof and ground limits are off (the garage's preview).
  static constexpr const char* PreviewScene = "MainMenu";

  LayerMask LayerMask = AllLayers;
  float forwardSpeed = 7, backwardSpeed = 5, leftSpeed = 5, rightSpeed = 5;
  float riseSpeed = 5, lowerSpeed = 5;
  float acceleration = 0.5f, deceleration = 0.2f;
  float stability = 0.1f;
  float turnSensitivty = 2;  ///< rad/s at full turn.
  bool motorOn = true;
  /// Each has the children "Spokes" and "Fade_Spokes".
  std::vector<Ref<Node>> propellers;
  float propSpinSpeed = 50;  ///< Degrees a frame at full speed.
  float propStopSpeed = 1;
  Ref<Node> frontTilt, backTilt, rightTilt, leftTilt;
  Ref<Node> frontTiltFPS, backTiltFPS, rightTiltFPS, leftTiltFPS;
  Ref<Node> FPSTransform;
  bool fallAfterCollision = false;
  float fallMinimumForce = 6;   ///< m/s of impact.
  float sparkMinimumForce = 1;  ///< m/s of impact.
  Template sparkTemplate;
  Ref<AudioSource> flyingSound, sparkSound;
  float nearGroundForce = 5;

  // Run-time state.
  Ref<Node> frontTiltTarget, backTiltTarget, rightTiltTarget, leftTiltTarget;
  float collisionMagnitude = 0;
  float liftForce = 0, driveForce = 0, strafeForce = 0, turnForce = 0;
  float groundDistance = NoHit;
  float uprightAngleDistance = 0;
  float calPropSpeed = 0;
  Vec3 startPosition;
  Quat startRotation;
  float driveInput = 0, strafeInput = 0, liftInput = 0;
  bool initialized = false;
  Color spokesColor = Colors::White;
  /// Front, right, back, left.
  std::array<float, 4> surroundDistance{NoHit, NoHit, NoHit, NoHit};
  float roofDistance = NoHit;

  void TurnInput(float input);
  void DriveInput(float input);
  void StrafeInput(float input);
  void LiftInput(float input);
  void ToggleMotor() { motorOn = !motorOn; }
  void ChangeTilts(bool isFPS);
  void ResetDronePosition();

  void AdjustLift(float value) { riseSpeed = lowerSpeed = value; }
  void AdjustSpeed(float value) {
    forwardSpeed = value + 2;
    backwardSpeed = value;
  }
  void AdjustStrafe(float value) { leftSpeed = rightSpeed = value; }
  void AdjustTurn(float value) { turnSensitivty = value; }
  void AdjustAccel(float value) { acceleration = value; }
  void AdjustDecel(float value) { deceleration = value; }
  void AdjustStable(float value) { stability = value; }
  void AdjustColl(bool state) { fallAfterCollision = state; }

  Rigidbody& Body() const { return *rigidBody_; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;

  void MeasureSurroundings();
  void Tilt();
  void KeepAway();

  Ref<Rigidbody> rigidBody_;
  Ref<MeshRenderer> spokesRenderer_, fadeSpokesRenderer_;
  Ref<DroneModificationBuilder> droneModificationBuilder_;
};

}  // namespace tavix
