/*
 * Turns a single "Speed" value into both a procedural gait pose and the velocity that carries the
 * body, so feet and movement stay matched. `SetSpeed` and `SetJump` leave state that `OnUpdate`
 * advances each frame and `Pose` turns into limb rotations, with a gesture laid over the finished
 * gait. `RootVelocity` reads the same state, so a caller sets speed and jump first and asks for
 * the velocity afterwards.
 */
#include "game/playscene/character/character_animator.h"

#include <cmath>

#include "platform/time.h"

namespace tavix {
namespace {

void Turn(const Ref<Node>& limb, float pitch, float yaw = 0, float roll = 0) {
  if (limb) limb->SetLocalRotation(Euler(pitch, yaw, roll));
}

}  // namespace

// Piecewise linear, with the pieces meeting at 1.4 and 4 so the pace never jumps: 0.5 gives 1.4 +
// 0.35 / 0.85 * 2.6 = 2.47 m/s. Above 2 it stays at 7.
float CharacterAnimator::GroundSpeed(float speed) {
  if (speed <= 0) return 0;
  if (speed < 0.15f) return speed / 0.15f * 1.4f;
  if (speed < 1) return 1.4f + (speed - 0.15f) / 0.85f * 2.6f;
  return 4 + (std::min(speed, 2.f) - 1) * 3;
}

void CharacterAnimator::SetSpeed(float target, float dampTime, float deltaTime) {
  if (dampTime <= 0) {
    speed_ = target;
    return;
  }
  // The factor 3 closes about 95% of the gap within `dampTime`, whatever the frame rate; the snap
  // below ends the endless tail.
  speed_ += (target - speed_) * (1 - std::exp(-deltaTime / dampTime * 3));
  if (std::abs(target - speed_) < 0.001f) speed_ = target;
}

void CharacterAnimator::SetJump(bool on) {
  // Only the change from off to on restarts the clock and records the take-off pace; repeated
  // calls with true leave a running jump alone.
  if (on && !jump_) {
    jumpTime_ = 0;
    jumpSpeed_ = GroundSpeed(speed_);
  }
  jump_ = on;
}

bool CharacterAnimator::SetTrigger(std::string_view gesture) {
  if (gesture_ != NullState || gesture.empty()) return false;
  gesture_ = gesture;
  gestureTime_ = 0;
  return true;
}

Vec3 CharacterAnimator::RootVelocity() const {
  // In the air the feet keep the pace they took off with.
  const float ground = jump_ ? jumpSpeed_ : GroundSpeed(speed_);
  return node.Forward() * ground;
}

void CharacterAnimator::OnUpdate() {
  const float dt = Time::Delta();
  if (jump_) jumpTime_ += dt;
  if (gesture_ != NullState && (gestureTime_ += dt) >= GestureLength) gesture_ = NullState;
  // One stride is a full turn of the phase: at 4 m/s, 2.6 m takes 0.65 s. During a jump the phase
  // stands still, so the gait resumes where it stopped.
  phase_ += GroundSpeed(jump_ ? 0 : speed_) * dt / strideLength * 2 * Pi;
  Pose();
}

void CharacterAnimator::Pose() {
  const float ground = GroundSpeed(speed_);
  const float swing = std::min(ground * 9, 50.f);  // degrees each way
  const float s = std::sin(phase_);
  float legs = swing * s, arms = swing * 0.8f * s, lean = std::min(ground * 2.5f, 14.f), bob = 0;
  float leftArmRoll = 6, rightArmRoll = -6;
  if (jump_) {
    // Knees up in the air, arms out for balance.
    const float t = std::sin(std::min(jumpTime_ / JumpLength, 1.f) * Pi);
    legs = -35 * t;
    arms = -20 * t;
    leftArmRoll += 40 * t;
    rightArmRoll -= 40 * t;
  } else {
    bob = std::abs(std::cos(phase_)) * std::min(ground * 0.02f, 0.08f);
  }
  if (hips) hips->SetLocalPosition({0, 0.95f + bob, 0});
  Turn(hips, lean);
  Turn(leftLeg, legs);
  Turn(rightLeg, jump_ ? legs * 0.6f : -legs);
  Turn(leftArm, -arms, 0, leftArmRoll);
  Turn(rightArm, arms, 0, rightArmRoll);
  Turn(head, -lean * 0.6f);
  if (gesture_ == NullState) return;
  // The gesture layer: the upper body only, eased in and out over a fifth of a second.
  const float t = gestureTime_;
  // The nearer end of the gesture sets the weight: 0.1 s after the start or before the end it is
  // 0.5, and in between it is held at 1.
  const float weight = Clamp01(std::min(t, GestureLength - t) / 0.2f);
  const auto blend = [weight](float base, float gesture) { return base + (gesture - base) * weight; };
  if (gesture_ == "Wave") {
    Turn(rightArm, blend(arms, -150), 0, blend(rightArmRoll, -20 + 25 * std::sin(t * 10)));
  } else if (gesture_ == "Clap") {
    const float clap = 20 + 18 * std::sin(t * 14);
    Turn(leftArm, blend(-arms, -75), 0, blend(leftArmRoll, -clap));
    Turn(rightArm, blend(arms, -75), 0, blend(rightArmRoll, clap));
  } else if (gesture_ == "Dance") {
    const float sway = std::sin(t * 8);
    Turn(hips, blend(lean, 0), blend(0, 25 * sway));
    Turn(leftArm, blend(-arms, -160), 0, blend(leftArmRoll, 20 + 20 * sway));
    Turn(rightArm, blend(arms, -160), 0, blend(rightArmRoll, -20 + 20 * sway));
    Turn(head, blend(-lean * 0.6f, 0), 0, blend(0, 12 * sway));
  } else if (gesture_ == "Point") {
    Turn(rightArm, blend(arms, -90));
    Turn(head, blend(-lean * 0.6f, 8));
  }
}

}  // namespace tavix
