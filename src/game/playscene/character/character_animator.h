// The walking driver's body: its gait by the "Speed" parameter (idle, walk, run, sprint), the jump and landing, and a
// second layer of gestures over the upper body. The gait carries the character: `RootVelocity` is how fast the feet
// take it along its forward axis, in m/s, and nothing else moves it over the ground.
#pragma once

#include <string>
#include <string_view>

#include "platform/node.h"

namespace tavix {

class CharacterAnimator : public Component {
 public:
  /// The gesture layer's resting state.
  static constexpr const char* NullState = "NULL";
  static constexpr float GestureLength = 2.4f;  ///< Seconds.
  static constexpr float JumpLength = 0.9f;     ///< Of the jump animation, take-off to landing, in seconds.

  // The limbs it poses, each turning about its own joint. Any may be absent.
  Ref<Node> model, hips, head, leftLeg, rightLeg, leftArm, rightArm;
  /// Metres from foot-fall to foot-fall of one leg at a run.
  float strideLength = 2.6f;

  /// "Speed", moved toward `target` by exponential damping over `dampTime` seconds.
  void SetSpeed(float target, float dampTime, float deltaTime);
  float Speed() const { return speed_; }
  bool grounded = true;
  /// Starting it plays the jump from the beginning.
  void SetJump(bool on);
  bool Jump() const { return jump_; }
  /// Whether the jump animation has run its length.
  bool JumpPlayed() const { return jump_ && jumpTime_ >= JumpLength; }

  /// Fires the gesture's trigger; the gesture layer takes it only from its "NULL" state. False when it was dropped.
  bool SetTrigger(std::string_view gesture);
  /// The gesture layer's state: "NULL" or the gesture playing.
  const std::string& GestureState() const { return gesture_; }

  /// m/s along the character's forward axis.
  Vec3 RootVelocity() const;
  /// The gait's ground speed for a value of "Speed": 0 standing, 1.4 walking (0.15), 4 running (1), 7 sprinting (2).
  static float GroundSpeed(float speed);

 private:
  void OnUpdate() override;
  void Pose();

  float speed_ = 0;
  bool jump_ = false;
  float jumpTime_ = 0, jumpSpeed_ = 0;
  std::string gesture_ = NullState;
  float gestureTime_ = 0;
  float phase_ = 0;
};

}  // namespace tavix
