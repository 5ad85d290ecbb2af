// The lane race's controls: lane buttons, swipes or tilt as the settings choose, the large nitro area that shows its
// button where the thumb lands, and the side barriers that push a player's car back onto the road.
#pragma once

#include "platform/node.h"
#include "platform/ui/controls.h"
#include "platform/ui/touch_controls.h"

namespace tavix {

class Rigidbody;

class SwipeManager : public Component {
 public:
  /// Swipes change lanes only; the gear controls shift.
  bool tapSwipe = false;
  Ref<SwipeDetector> detector;

  void OnSwipe(Swipe swipe);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class SteerButton : public Component {
 public:
  float value = 0;
  Ref<Control> control;
  Event<float> onInput;

 private:
  void OnStart() override;
};

class SteerButtons : public Component {
 public:
  Ref<SteerButton> left, right;
  float steerValue = 0;

  void Enable();
  void Disable();
  void ButtonPressed(float value);

 private:
  void OnStart() override;
};

class AreaButton : public Component {
 public:
  bool fadeAfterPress = true;
  Ref<Node> buttonShape;
  Ref<Control> button;

 private:
  void OnStart() override;
  void Down(const Pointer& pointer);
  void Up();
  std::vector<Ref<Widget>> children_;
};

class DR_SteerInputManager : public Component {
 public:
  enum class SteerType { Accelerometer, Button, Swipe };

  static inline Ref<DR_SteerInputManager> Instance;
  Ref<SteerButtons> steerButtons;
  Ref<SwipeManager> swipeManager;
  Ref<Node> gearControls;
  Ref<AreaButton> nitros, nitrosSwipe;
  SteerType steerType = SteerType::Button;

  float steerInput() const;
  void Buttons();
  void Swipe();
  void Accelerometer();

 private:
  void OnWake() override;
  void OnStart() override;
  void Show(bool swipes, bool buttons, bool nitroArea);
};

class DR_SideCollider : public Component {
 public:
  enum class CollisionSide { Left, Right };
  CollisionSide side = CollisionSide::Left;
  Ref<Rigidbody> playerRigidBody;

 private:
  void OnTriggerStay(Collider& other) override;
};

}  // namespace tavix
