// Widgets that answer to touches and keys. Their events are raised at the start of a frame, before any update.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui/text.h"

namespace tavix {

namespace engine {
class Dispatcher;
}

/// In window pixels from the bottom left. A key presses its control in the middle.
struct Pointer {
  Vec2 position;
  Vec2 delta;  ///< Since the last frame.
  Vec2 start;  ///< Where it went down.
};

/// Takes the touches on its rectangle, drawn or not. Every control on a node hears them.
class Control : public Widget {
 public:
  /// How it and all below it are drawn in each state. The widgets' own fields are left alone.
  struct Feedback {
    float hoverLight = 0;  ///< 0..1, toward white.
    float pressedScale = 1;
    float disabledAlpha = 1;
  };

  bool interactable = true;
  Feedback feedback;
  /// Each presses it like a finger, and clicks as it goes down, unless something over it fills the whole window.
  std::vector<Key> keys;
  /// The named button of Input that it holds while pressed.
  std::string inputButton;

  /// A release follows every press, even if the control is hidden or locked in between.
  Event<const Pointer&> onPress, onRelease;
  /// Pressed and released on it, without being dragged away.
  Event<> onClick;
  Event<> onEnter, onExit;

  Control() : Widget(Kind::Control) {}

  /// Its own switch, and that of every group above it.
  bool IsInteractable() const;
  /// Whether `key` belongs to a control on screen now, or pressed one this frame: what it does is that control's.
  static bool TakesKey(Key key);
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return presses_ > 0; }

 protected:
  virtual void OnPress(const Pointer&) {}
  virtual void OnRelease(const Pointer&) {}
  virtual void OnClick() {}
  void OnDisable() override;

 private:
  friend class engine::Dispatcher;
  int presses_ = 0;  ///< Fingers and keys.
  bool hovered_ = false;
};

class Button : public Control {
 public:
  /// Its face and its caption, for whoever changes them. Either may be absent.
  Ref<Image> image;
  Ref<Text> label;
};

/// A control that follows a finger. It takes over a drag that begins on a control below it in the tree.
class DragArea : public Control {
 public:
  Event<const Pointer&> onDragBegin, onDrag, onDragEnd;

 protected:
  virtual bool TakesDrag(Vec2 /*direction*/) const { return true; }
  virtual void OnDrag(const Pointer&) {}
  virtual void OnDragEnd(const Pointer&) {}
  /// Whether it made use of the mouse wheel.
  virtual bool OnWheel(float /*notches*/) { return false; }

 private:
  friend class engine::Dispatcher;
};

class Toggle final : public Control {
 public:
  /// Shown in one state only. Either may be absent.
  Ref<Node> whenOn, whenOff;
  /// Raised for every change, from code too.
  Event<bool> onChanged;

  bool IsOn() const { return on_; }
  void SetOn(bool on);

 private:
  void OnEnable() override { Show(); }
  void OnClick() override { SetOn(!on_); }
  void Show();

  bool on_ = false;
};

/// A number in a range, growing to the right.
class Slider final : public DragArea {
 public:
  /// The value moves their anchors along their parent, which is the track. Either may be absent.
  Ref<UiRect> fill, handle;
  bool wholeNumbers = false;
  /// Raised for every change of the value, from code too, but not when a new range pulls it in.
  Event<float> onChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  float Min() const { return min_; }
  float Max() const { return max_; }
  void SetRange(float min, float max);

 private:
  void OnEnable() override { Show(); }
  void OnPress(const Pointer& pointer) override { OnDrag(pointer); }
  void OnDrag(const Pointer& pointer) override;
  void Show();

  float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace tavix
