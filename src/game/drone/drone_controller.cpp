/*
 * Turns stored target speeds into rigidbody motion on the physics step, and drives rotors, spoke
 * colours and sound on the frame update. A physics step measures the distances first, because both
 * the leaning and the limits read them. The limits then cut the stored inputs before the velocity
 * is eased toward them, so a blocked direction never reaches the body in that step. With the motor
 * off the step only hands the body to gravity, while the frame update lets the rotors run down.
 * The two updates share state: the step uses the tilt measure that the last frame computed, and
 * the sound's pitch follows the lift speed from the step.
 */
#include "game/drone/drone_controller.h"

#include <algorithm>
#include <cmath>

#include "game/drone/drone_builder.h"
#include "platform/audio.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {
namespace {

// Heights and ranges of the limits, in metres, and the tilting forces' share of the mass.
constexpr float TiltClearance = 0.2f;
constexpr float TiltShare = 0.1f;
constexpr float DeadZone = 0.1f;
constexpr float GroundReach = 3.5f, NoDescent = 1.5f;
constexpr float WallReach = 4, WallStop = 2.5f, WallFactor = 0.25f;

// Both speeds are given as positive magnitudes and the sign comes from the input: with 7 forward
// and 5 backward, an input of -0.5 gives -2.5.
float Target(float input, float positive, float negative) {
  if (input > 0) return positive * input;
  if (input < 0) return negative * input;
  return 0;
}

float Distance(const std::optional<RaycastHit>& hit) { return hit ? hit->distance : Drone_Controller::NoHit; }

}  // namespace

void Drone_Controller::TurnInput(float input) { turnForce = turnSensitivty * input; }
void Drone_Controller::DriveInput(float input) { driveInput = Target(input, forwardSpeed, backwardSpeed); }
void Drone_Controller::StrafeInput(float input) { strafeInput = Target(input, rightSpeed, leftSpeed); }
// Any upward input also starts the motor, so a drone that fell after a crash can take off again
// without the toggle.
void Drone_Controller::LiftInput(float input) {
  liftInput = Target(input, riseSpeed, lowerSpeed);
  if (input > 0) motorOn = true;
}

// Tilt presses only on the four targets set here, so they must be chosen once before flight;
// OnWake does that with the outside view's set.
void Drone_Controller::ChangeTilts(bool isFPS) {
  frontTiltTarget = isFPS ? frontTiltFPS : frontTilt;
  backTiltTarget = isFPS ? backTiltFPS : backTilt;
  rightTiltTarget = isFPS ? rightTiltFPS : rightTilt;
  leftTiltTarget = isFPS ? leftTiltFPS : leftTilt;
}

void Drone_Controller::ResetDronePosition() {
  node.SetPose(startPosition, startRotation);
  rigidBody_->velocity = {};
}

void Drone_Controller::OnWake() {
  rigidBody_ = Find<Rigidbody>();
  startPosition = node.Position();
  startRotation = node.Rotation();
  if (!propellers.empty() && propellers.front()) {
    if (const Ref<Node> spokes = propellers.front()->FindChild("Spokes"))
      spokesRenderer_ = spokes->Find<MeshRenderer>();
    if (const Ref<Node> fade = propellers.front()->FindChild("Fade_Spokes")) {
      fadeSpokesRenderer_ = fade->Find<MeshRenderer>();
    }
  }
  droneModificationBuilder_ = Find<DroneModificationBuilder>();
  ChangeTilts(false);
}

void Drone_Controller::OnUpdate() {
  // 0 when upright, 1 when lying on its side and 2 when upside down.
  uprightAngleDistance = 1 - node.Up().y;
  if (initialized && droneModificationBuilder_) {
    spokesColor = droneModificationBuilder_->spokesColor();
    // r runs from 0 at rest to 1 at full speed and crosses the two materials over; the zero test
    // avoids a division by zero.
    const float r = propSpinSpeed != 0 ? calPropSpeed / propSpinSpeed : 0;
    const Color clear = spokesColor.WithAlpha(0);
    if (spokesRenderer_ && !spokesRenderer_->materials.empty()) {
      spokesRenderer_->materials.front()->color = Lerp(spokesColor, clear, r);
    }
    if (fadeSpokesRenderer_ && !fadeSpokesRenderer_->materials.empty()) {
      fadeSpokesRenderer_->materials.front()->color = Lerp(clear, spokesColor, r);
    }
  }
  // The rotors reach full speed at once but run down by a share each frame: with propStopSpeed at
  // 1, 50 becomes 25, then 12.5.
  calPropSpeed = motorOn ? propSpinSpeed : calPropSpeed * (1 - 0.5f * propStopSpeed);
  // A fixed turn a frame, whatever the frame's length.
  const Quat turn = AngleAxis(calPropSpeed, Axis::Forward);
  for (const Ref<Node>& propeller : propellers) {
    if (propeller) propeller->Rotate(turn);
  }
  if (flyingSound) {
    flyingSound->volume = propSpinSpeed != 0 ? calPropSpeed / propSpinSpeed : 0;
    flyingSound->pitch = 1 + 0.02f * liftForce;
  }
}

// Drive and strafe are eased from the body's measured speed in its own axes, so a collision that
// slows the drone is felt. Lift is eased from its own last value instead and written along the
// world's vertical, which holds the height steady while the drone leans.
void Drone_Controller::OnPhysicsStep() {
  Rigidbody& body = *rigidBody_;
  body.useGravity = !motorOn;
  if (!motorOn) return;
  MeasureSurroundings();
  Tilt();
  if (Scene::Name() != PreviewScene) KeepAway();

  const Quat rotation = node.Rotation();
  const Vec3 local = Inverse(rotation) * body.velocity;
  // With acceleration at 0.5 each step covers 0.15 of the gap, so from rest toward 7 the first
  // step gives 1.05.
  const float driveT = Clamp01(driveInput != 0 ? acceleration * 0.3f : deceleration * 0.2f);
  const float z = Lerp(local.z, driveInput, driveT);
  // The dead zone only quiets the force used for leaning; the velocity below still takes the full
  // z.
  driveForce = std::abs(z) > DeadZone ? z : 0;
  const float strafeT = Clamp01(strafeInput != 0 ? acceleration * 0.3f : deceleration * 0.2f);
  const float x = Lerp(local.x, strafeInput, strafeT);
  strafeForce = std::abs(x) > DeadZone ? x : 0;
  body.velocity = rotation * Vec3(x, local.y, z);

  const float liftT = Clamp01(liftInput != 0 ? acceleration * 0.2f : deceleration * 0.3f);
  liftForce = Lerp(liftForce, liftInput, liftT);
  // Must follow the rotated write above, which would otherwise leave the lean's vertical part in
  // the speed.
  body.velocity.y = liftForce;

  const float weight = body.mass + node.Scale().x;
  body.angularVelocity *= 1 - 1.4f * stability / weight;
  const Quat upright = FromToRotation(node.Up(), Axis::Up);
  // The torque grows with the lean but has a floor, so small leans are still corrected. For a
  // weight of 2 and stability 0.1 the floor is 1.428, which rules until the tilt measure passes
  // about 0.05.
  const float strength = std::max(uprightAngleDistance * (stability + 14.28f * weight), 0.714f * weight);
  body.AddTorque(Vec3(upright.x, 0, upright.z) * strength);

  // Written last, so the damping above does not slow the commanded turn.
  body.angularVelocity.y = turnForce;
}

// The side rays use the yaw alone, so they stay level while the drone leans and do not strike the
// floor ahead of it. Their order, front, right, back, left, must match the arrays in KeepAway.
void Drone_Controller::MeasureSurroundings() {
  const Vec3 from = node.Position();
  groundDistance = Distance(Physics::Raycast(from, -Axis::Up, Infinity, LayerMask));
  const Quat heading = Euler(0, node.EulerAngles().y, 0);
  const std::array<Vec3, 4> sides{Axis::Forward, Axis::Right, -Axis::Forward, -Axis::Right};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    surroundDistance[i] = Distance(Physics::Raycast(from, heading * sides[i], Infinity, LayerMask));
  }
  roofDistance = Distance(Physics::Raycast(from, Axis::Up, Infinity, LayerMask));
}

// Presses down on the side the drone is heading for. It is skipped at 0.2 m or less from the
// ground, and the forces it uses are those the previous step left. The size is taken without sign:
// 7 m/s at mass 1 presses with 0.7.
void Drone_Controller::Tilt() {
  if (groundDistance <= TiltClearance) return;
  Rigidbody& body = *rigidBody_;
  const auto press = [&](const Ref<Node>& at, float speed) {
    if (at) body.AddForceAtPosition(-Axis::Up * std::abs(speed * body.mass * TiltShare), at->Position());
  };
  if (driveInput > 0) press(frontTiltTarget, driveForce);
  if (driveInput < 0) press(backTiltTarget, driveForce);
  if (strafeInput > 0) press(rightTiltTarget, strafeForce);
  if (strafeInput < 0) press(leftTiltTarget, strafeForce);
}

// Each limit pushes away harder as the gap closes and shrinks the stored input, which stays shrunk
// until an input method or key writes it again. A ray without a hit is infinite and fails every
// range test.
void Drone_Controller::KeepAway() {
  Rigidbody& body = *rigidBody_;
  // Pushes are queued, so they land after this step's own velocity writes.
  const auto push = [&](Vec3 direction, float amount) { body.AddForce(direction * amount, ForceMode::VelocityChange); };
  const float g = groundDistance;
  // At 1.75 m the push is 2.5 with nearGroundForce at 5, and the lift input keeps a quarter; at
  // 1.5 m or less descent stops entirely.
  if (g <= GroundReach) {
    push(Axis::Up, nearGroundForce * (GroundReach - g) / GroundReach);
    liftInput *= (g / GroundReach) * 0.5f;
    if (g <= NoDescent && liftInput < 0) liftInput = 0;
  }
  const float c = roofDistance;
  if (c <= WallReach) {
    push(-Axis::Up, nearGroundForce * (WallReach - c) * WallFactor);
    liftInput *= (c * WallFactor) * 0.5f;
    if (c <= WallStop && liftInput > 0) liftInput = 0;
  }
  const Quat heading = Euler(0, node.EulerAngles().y, 0);
  const std::array<Vec3, 4> sides{Axis::Forward, Axis::Right, -Axis::Forward, -Axis::Right};
  // Front and back hold the drive, right and left the strafe; each side stops motion toward itself.
  const std::array<float*, 4> input{&driveInput, &strafeInput, &driveInput, &strafeInput};
  const std::array<float, 4> toward{1, 1, -1, -1};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const float d = surroundDistance[i];
    if (d > WallReach) continue;
    // At 3 m from a wall the push is 1.25 and the input keeps 0.375 of itself. Between two walls
    // both passes apply to the same input.
    push(-(heading * sides[i]), nearGroundForce * (WallReach - d) * WallFactor);
    *input[i] *= (d * WallFactor) * 0.5f;
    // The sign picks out motion toward this side: backing at -5 toward a rear wall gives -5 * -1 =
    // 5, so it is stopped, while driving forward is not.
    if (d <= WallStop && *input[i] * toward[i] > 0) *input[i] = 0;
  }
}

void Drone_Controller::OnCollisionEnter(const Collision& collision) {
  collisionMagnitude = Length(collision.relativeVelocity);
  // A soft touch ends here, so the motor cut below also needs an impact above the spark threshold.
  if (collisionMagnitude <= sparkMinimumForce) return;
  if (sparkTemplate && !collision.contacts.empty()) {
    if (const Ref<Node> sparks = sparkTemplate.CreateAt(collision.contacts.front().point)) {
      float lasts = 0;
      if (const Ref<ParticleSystem> particles = sparks->FindInChildren<ParticleSystem>()) {
        lasts = particles->duration + particles->lifetime.high;
      }
      // Waits for the emission plus the longest particle life, so that the last sparks fade out;
      // the node may be gone by then, hence the test.
      Delay(lasts, [sparks] {
        if (sparks) sparks->Destroy();
      });
    }
  }
  if (sparkSound) {
    // Harder hits sound higher and louder: an impact of 6 plays at pitch 0.6 and volume 0.3.
    sparkSound->pitch = 0.1f * collisionMagnitude;
    sparkSound->PlayOneShot(sparkSound->GetClip(), 0.05f * collisionMagnitude);
  }
  if (collisionMagnitude > fallMinimumForce && fallAfterCollision) motorOn = false;
}

}  // namespace tavix
