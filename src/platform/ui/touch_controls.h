// On-screen sticks, pads and swipes. Those with named axes write them to Input before any other update.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tavix {

/// A control that gives two numbers each frame.
class AxisControl : public DragArea {
 public:
  std::string axisX, axisY;
  /// Raised every frame while the value is not zero, and once more, with (0, 0), when it returns there.
  Event<Vec2> onMove;

  Vec2 Value() const { return value_; }

 protected:
  void Report(Vec2 value);
  int Order() const override { return -1000; }
  void OnDisable() override;

 private:
  Vec2 value_{0};
};

/// Its value lies in the unit circle: where the finger is, from the middle of the rectangle to its edge.
class Joystick final : public AxisControl {
 public:
  struct DirectionKeys {
    Key left, right, down, up;
  };
  static constexpr DirectionKeys Wasd{Key::A, Key::D, Key::S, Key::W};
  static constexpr DirectionKeys Arrows{Key::Left, Key::Right, Key::Down, Key::Up};

  Ref<UiRect> thumb;
  std::vector<DirectionKeys> directionKeys;

 private:
  void OnPress(const Pointer& pointer) override { OnDrag(pointer); }
  void OnDrag(const Pointer& pointer) override;
  void OnUpdate() override;
  Vec2 KeyedValue() const;

  Vec2 touched_{0};
};

/// Its value is how far the finger moved this frame, in canvas units times `sensitivity`.
class DragPad final : public AxisControl {
 public:
  float sensitivity = 1;

 private:
  void OnDrag(const Pointer& pointer) override;
  void OnUpdate() override;

  Vec2 moved_{0};
};

enum class Swipe { Left, Right, Up, Down, Diagonal };

/// Watches the whole window while it is enabled.
class SwipeDetector final : public Component {
 public:
  float minLength = 0.06f;  ///< Of the window's height.
  /// Raised as the finger lifts.
  Event<Swipe> onSwipe;

 private:
  void OnUpdate() override;
  void OnDisable() override { began_.clear(); }

  std::vector<Touch> began_;
};

}  // namespace tavix
