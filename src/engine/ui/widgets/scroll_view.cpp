/*
 * Moves the content within its parent's rectangle. Drags, the wheel, set positions and coasting
 * all end in ScrollBy, which clamps the step and places the thumb. Measure works the offset out
 * from the layout each time, so no scroll position is stored that could fall out of step.
 */
#include "platform/ui/scroll_view.h"

#include "engine/ui/arrangement.h"

namespace tavix {
namespace {

constexpr float WheelStep = 72;
constexpr float CoastingDrag = 4;  ///< Per second.
constexpr float RestingSpeed = 8;  ///< Units a second.
// Content moves left to show more on the right and up to show more below, so an offset step of
// (10, 10) moves it by (-10, 10).
constexpr Vec2 OffsetToPosition{-1, 1};

}  // namespace

ScrollView::Travel ScrollView::Measure() const {
  if (!content) return {};
  const Rect window = engine::Arrange(content->node.Parent()->FindOrAdd<UiRect>()).area, inner = content->LocalRect();
  // Content from -30 to 170 in a window from 0 to 100 is at offset 30 of a range of 100. Content
  // smaller than the window has range 0.
  return {{window.min.x - inner.min.x, inner.max.y - window.max.y}, glm::max(inner.Size() - window.Size(), Vec2(0))};
}

Vec2 ScrollView::Position() const {
  const auto [offset, range] = Measure();
  return {InverseLerp(0, range.x, offset.x), 1 - InverseLerp(0, range.y, offset.y)};
}

void ScrollView::SetHorizontalPosition(float position) {
  const auto [offset, range] = Measure();
  velocity_ = {};
  ScrollBy({range.x * position - offset.x, 0});
}

void ScrollView::SetVerticalPosition(float position) {
  const auto [offset, range] = Measure();
  velocity_ = {};
  ScrollBy({0, range.y * (1 - position) - offset.y});
}

void ScrollView::ScrollBy(Vec2 distance) {
  if (!content) return;
  Travel travel = Measure();
  const Vec2 free(horizontal, vertical);
  // Clamps the target and not the distance, so even a distance of 0 brings back content that a
  // layout change left out of range. An axis that is switched off stays put.
  const Vec2 step = (glm::clamp(travel.offset + distance, Vec2(0), travel.range) - travel.offset) * free;
  content->position += step * OffsetToPosition;
  travel.offset += step;
  ShowThumb(travel);
}

void ScrollView::ShowThumb(const Travel& travel) {
  if (!thumb) return;
  const int axis = vertical ? 1 : 0;
  const float length = content->Size()[axis];
  thumb->node.SetActive(travel.range[axis] > 1);
  if (travel.range[axis] <= 1) return;
  const float hidden = travel.range[axis] / length, before = travel.offset[axis] / length;
  // Content 400 high in a window of 100 hides 0.75 of itself; at offset 0 the thumb spans 0.75 to
  // 1, at the top.
  thumb->anchorMin[axis] = vertical ? hidden - before : before;
  thumb->anchorMax[axis] = thumb->anchorMin[axis] + 1 - hidden;
}

bool ScrollView::TakesDrag(Vec2 direction) const {
  return std::abs(direction.x) > std::abs(direction.y) ? horizontal : vertical;
}

void ScrollView::OnDrag(const Pointer& pointer) {
  const Vec2 moved = rect.PointFromWindow(pointer.position) - rect.PointFromWindow(pointer.position - pointer.delta);
  dragging_ = true;
  if (Time::RealDelta() > 0) velocity_ = moved * OffsetToPosition / Time::RealDelta();
  ScrollBy(moved * OffsetToPosition);
}

bool ScrollView::OnWheel(float notches) {
  velocity_ = {};
  ScrollBy(-notches * WheelStep * (vertical ? Vec2(0, 1) : Vec2(1, 0)));
  return horizontal || vertical;
}

void ScrollView::OnLateUpdate() {
  // A finger that comes to rest before it lifts throws nothing.
  const bool held = dragging_ || IsPressed();
  // The exponential slows coasting alike at any frame rate.
  velocity_ *= held ? 0.5f : std::exp(-CoastingDrag * Time::RealDelta());
  if (Length(velocity_) < RestingSpeed) velocity_ = {};
  ScrollBy(held ? Vec2{} : velocity_ * Time::RealDelta());
}

}  // namespace tavix
