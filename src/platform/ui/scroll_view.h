// A window onto a larger rectangle, moved by dragging or with the mouse wheel.
#pragma once

#include "platform/ui/controls.h"

namespace tavix {

class ScrollView : public DragArea {
 public:
  /// Its parent is the window, and carries the Mask. Content that fits rests at the top left.
  Ref<UiRect> content;
  bool horizontal = false, vertical = true;
  /// Its anchors span the part of its parent that matches what is in view, and it hides when all is. May be absent.
  Ref<UiRect> thumb;

  /// Each 0..1: x from the left end, y from the bottom.
  Vec2 Position() const;
  void SetHorizontalPosition(float position);
  void SetVerticalPosition(float position);

 private:
  /// How far the content is scrolled from its top left, and how far it can be.
  struct Travel {
    Vec2 offset, range;
  };

  bool TakesDrag(Vec2 direction) const override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer&) override { dragging_ = false; }
  bool OnWheel(float notches) override;
  void OnLateUpdate() override;
  Travel Measure() const;
  void ScrollBy(Vec2 distance);
  void ShowThumb(const Travel& travel);

  Vec2 velocity_{0};
  bool dragging_ = false;
};

}  // namespace tavix
