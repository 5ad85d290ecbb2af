// The walking driver: a body on a capsule, steered by the inputs that its networked car writes each frame (the
// on-foot joystick, jump and sprint) relative to the on-foot camera. It moves only by its gait's root motion, which
// replaces the body's horizontal velocity every physics step, in the air too. Metres, seconds.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class CapsuleCollider;
class CharacterAnimator;
class Rigidbody;

class CharacterController : public Component {
 public:
  /// Movement is relative to its flattened forward; absent: to the world's.
  Ref<Node> playerCamera;
  float turnSmoothing = 0.06f;  ///< Fraction of the turn toward the wanted heading per physics step.
  bool canSprint = true;
  // Values of the gait's "Speed".
  float walkSpeed = 0.15f, runSpeed = 1, sprintSpeed = 2;
  float speedDampTime = 0.1f;
  float jumpHeight = 1.5f, jumpIntertialForce = 10;

  Vec2 MoveInput;  ///< x sideways, y forward, each -1..1.
  bool JumpInput = false, SprintInput = false;

  /// Fires the gesture unless one is playing.
  void PlayGesture(const std::string& gesture);
  bool IsSprinting() const;
  bool IsMoving() const { return MoveInput.x != 0 || MoveInput.y != 0; }
  bool IsHorizontalMoving() const { return MoveInput.x != 0; }
  Vec3 GetLastDirection() const { return lastDirection_; }
  void SetLastDirection(Vec3 direction) { lastDirection_ = direction; }
  bool IsGrounded() const;
  /// A jump is requested or running.
  bool Jumping() const { return jump_; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnCollisionStay(const Collision&) override { isColliding_ = true; }
  void OnCollisionEnter(const Collision&) override { isColliding_ = true; }
  void OnCollisionExit(const Collision&) override { isColliding_ = false; }
  void Move();
  void JumpStep();
  void SetFriction(float friction);

  Ref<Rigidbody> body_;
  Ref<CharacterAnimator> animator_;
  Ref<CapsuleCollider> capsule_;
  Vec3 halfExtents_;
  Vec3 lastDirection_;
  bool sprint_ = false;
  float speed_ = 0, speedSeeker_ = 1;
  bool jump_ = false, isColliding_ = false;
};

}  // namespace tavix
