/*
 * Steers a physics body from the input fields and lets the animator decide how fast it travels.
 * `OnUpdate` takes over the jump and sprint inputs each frame; a physics step then turns the body,
 * feeds the animator its "Speed", runs the jump and writes the animator's velocity into the body.
 * The order matters, since `RootVelocity` depends on the speed and jump state just set. Without a
 * body or an animator the step does nothing.
 */
#include "game/playscene/character/character_controller.h"

#include <cmath>

#include "game/playscene/character/character_animator.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {

void CharacterController::OnWake() {
  body_ = Find<Rigidbody>();
  animator_ = FindInChildren<CharacterAnimator>(Search::All);
  capsule_ = Find<CapsuleCollider>();
  if (capsule_) {
    // Its own, since a jump changes the friction.
    capsule_->material = std::make_shared<PhysicMaterial>(capsule_->material ? *capsule_->material : PhysicMaterial{});
    halfExtents_ = {capsule_->radius, capsule_->height / 2, capsule_->radius};
  }
  if (animator_) animator_->grounded = true;
  speedSeeker_ = runSpeed;
}

bool CharacterController::IsSprinting() const { return sprint_ && IsMoving() && canSprint; }

void CharacterController::PlayGesture(const std::string& gesture) {
  if (animator_) animator_->SetTrigger(gesture);
}

bool CharacterController::IsGrounded() const {
  // The sphere's centre starts 2r above the node and travels r + 0.2, so its underside ends 0.2 m
  // below the node's position.
  const float r = halfExtents_.x;
  return Physics::SphereCast(node.Position() + Axis::Up * (2 * r), r, -Axis::Up, r + 0.2f).has_value();
}

void CharacterController::OnUpdate() {
  // Latched, so that a press shorter than a physics step is not lost; `JumpStep` clears it on
  // landing.
  if (!jump_ && JumpInput) jump_ = true;
  sprint_ = SprintInput;
  if (animator_) animator_->grounded = IsGrounded();
}

void CharacterController::OnPhysicsStep() {
  if (!body_ || !animator_) return;
  Move();
  JumpStep();
  // The gait carries it: the horizontal velocity is the animation's, on the ground and in the air.
  const Vec3 root = animator_->RootVelocity();
  body_->velocity = {root.x, body_->velocity.y, root.z};
}

void CharacterController::Move() {
  const float h = MoveInput.x, v = MoveInput.y;
  if (IsGrounded()) body_->useGravity = true;
  Vec3 forward = playerCamera ? playerCamera->Forward() : Axis::Forward;
  forward.y = 0;
  // A camera looking straight up or down has no flattened forward to normalize, so the world's
  // stands in.
  forward = Length(forward) > 0 ? Normalized(forward) : Axis::Forward;
  const Vec3 right(forward.z, 0, -forward.x);
  const Vec3 wanted = forward * v + right * h;
  if (IsMoving() && Length(wanted) > 0) {
    node.SetRotation(Slerp(node.Rotation(), LookRotation(wanted), turnSmoothing));
    lastDirection_ = wanted;
  }
  // With the stick let go, this finishes the turn toward the last heading.
  if (std::abs(h) <= 0.9f && std::abs(v) <= 0.9f) {
    Vec3 last = lastDirection_;
    last.y = 0;
    if (Length(last) > 0) node.SetRotation(Slerp(node.Rotation(), LookRotation(last), turnSmoothing));
  }
  // With the default speeds, half deflection gives 0.5, while a sprint gives 2 whatever the
  // deflection.
  speed_ = std::min(Length(MoveInput), 1.f) * Clamp(speedSeeker_, walkSpeed, runSpeed);
  if (IsSprinting()) speed_ = sprintSpeed;
  animator_->SetSpeed(speed_, speedDampTime, Time::Delta());
}

void CharacterController::SetFriction(float friction) {
  if (!capsule_ || !capsule_->material) return;
  capsule_->material->dynamicFriction = capsule_->material->staticFriction = friction;
}

void CharacterController::JumpStep() {
  const float gravity = std::abs(Physics::Gravity().y);
  if (jump_ && !animator_->Jump() && IsGrounded()) {
    animator_->SetJump(true);
    if (animator_->Speed() > 0.1f) {
      SetFriction(0);
      // Take-off speed for a given height is sqrt(2gh): 1.5 m under a gravity of 9.81 needs 5.42
      // m/s.
      body_->AddForce(Axis::Up * std::sqrt(2 * gravity * jumpHeight), ForceMode::VelocityChange);
    }
    // The body is still on the ground in this step, so the landing test below waits for a later
    // one.
    return;
  }
  if (!animator_->Jump()) return;
  const bool grounded = IsGrounded();
  if (!grounded && !isColliding_) {
    body_->AddForce(node.Forward() * (jumpIntertialForce * Length(Physics::Gravity()) * sprintSpeed),
                    ForceMode::Acceleration);
  }
  // A standing jump has no lift to fall from: it lands when its animation has played.
  if (grounded && (body_->velocity.y < 0 || animator_->JumpPlayed())) {
    animator_->grounded = true;
    SetFriction(0.6f);
    jump_ = false;
    animator_->SetJump(false);
  }
}

}  // namespace tavix
