/*
 * Turns touches and keys into axis values and swipes. Joystick and DragPad note the pointer in
 * OnDrag and pass the result on in OnUpdate through Report, which sets the named axes and raises
 * onMove. SwipeDetector follows the touches itself, from beginning to end.
 */
#include "platform/ui/touch_controls.h"

#include <algorithm>

namespace tavix {
namespace {

Vec2 WithinUnitCircle(Vec2 v) { return Length(v) > 1 ? Normalized(v) : v; }

Swipe SwipeOf(Vec2 travel) {
  constexpr float Straightness = 1.7f;  // Within about 30 degrees of an axis.
  // Travel of (100, 50) beats 1.7 * 50 = 85 and goes right; (100, 80) passes neither test and is
  // diagonal.
  if (std::abs(travel.x) > Straightness * std::abs(travel.y)) return travel.x < 0 ? Swipe::Left : Swipe::Right;
  if (std::abs(travel.y) > Straightness * std::abs(travel.x)) return travel.y < 0 ? Swipe::Down : Swipe::Up;
  return Swipe::Diagonal;
}

}  // namespace

// The first zero after a movement is still sent, or the axes would stay pushed.
void AxisControl::Report(Vec2 value) {
  // One at rest leaves its axes alone, as another control may share them.
  if (std::exchange(value_, value) == Vec2{} && value == Vec2{}) return;
  if (!axisX.empty()) Input::SetAxis(axisX, value.x);
  if (!axisY.empty()) Input::SetAxis(axisY, value.y);
  onMove.Raise(value);
}

void AxisControl::OnDisable() {
  DragArea::OnDisable();
  Report({});
}

void Joystick::OnDrag(const Pointer& pointer) {
  // Turns a point measured from the pivot into a share from the middle: the right edge gives 0.5,
  // doubled to 1 below.
  const Vec2 fromMiddle = rect.PointFromWindow(pointer.position) / rect.Size() + rect.pivot - 0.5f;
  touched_ = WithinUnitCircle(2.f * fromMiddle);
}

Vec2 Joystick::KeyedValue() const {
  Vec2 value{0};
  for (const DirectionKeys& set : directionKeys) {
    // Opposite keys cancel out.
    value += Vec2(Input::IsHeld(set.right) - Input::IsHeld(set.left), Input::IsHeld(set.up) - Input::IsHeld(set.down));
  }
  return WithinUnitCircle(value);
}

void Joystick::OnUpdate() {
  constexpr float ThumbReach = 0.32f;  // Of the rectangle.
  const Vec2 value = !IsInteractable() ? Vec2{} : IsPressed() ? touched_ : KeyedValue();
  if (thumb) thumb->anchorMin = thumb->anchorMax = 0.5f + value * ThumbReach;
  Report(value);
}

void DragPad::OnDrag(const Pointer& pointer) {
  moved_ += rect.PointFromWindow(pointer.position) - rect.PointFromWindow(pointer.position - pointer.delta);
}

// Empties the sum as it reads it, so each movement counts once and a still finger reports zero.
void DragPad::OnUpdate() { Report(std::exchange(moved_, {}) * sensitivity); }

void SwipeDetector::OnUpdate() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == Touch::Phase::Began) began_.push_back(touch);
    const auto start = std::ranges::find(began_, touch.id, &Touch::id);
    if (touch.phase != Touch::Phase::Ended || start == began_.end()) continue;
    // Taken before the erase, which makes start invalid.
    const Vec2 travel = touch.position - start->position;
    began_.erase(start);
    // The least length is a share of the screen's height: 0.1 on a height of 1000 asks for 100.
    if (Length(travel) >= minLength * Screen::Size().y) onSwipe.Raise(SwipeOf(travel));
  }
}

}  // namespace tavix
