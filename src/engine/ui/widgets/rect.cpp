/*
 * Answers questions of place by asking Arrange on each call, with local points measured from the
 * pivot and window points passing through toCanvas. Widgets register with their rectangle here,
 * and canvases join the running list that surveys read.
 */
#include "platform/ui/rect.h"

#include <cmath>

#include "engine/ui/survey.h"

namespace tavix {

using engine::Arrange;

void UiRect::Place(Vec2 anchor, Vec2 newPosition, Vec2 newSize) {
  anchorMin = anchorMax = pivot = anchor;
  position = newPosition;
  size = newSize;
}

// Uses the pivot as it stands, so set that first: 10 to 110 with pivot 0.5 gives size 100 and
// position 60.
void UiRect::SetOffsets(Vec2 min, Vec2 max) {
  size = max - min;
  position = min + size * pivot;
}

Vec2 UiRect::Size() const { return Arrange(*this).area.Size(); }

Rect UiRect::LocalRect() const {
  const engine::Arranged arranged = Arrange(*this);
  return {arranged.area.min + arranged.pivotInParent, arranged.area.max + arranged.pivotInParent};
}

Rect UiRect::WindowRect() const {
  const engine::Arranged arranged = Arrange(*this);
  return arranged.toCanvas.Around(arranged.area);
}

Vec2 UiRect::WindowPosition() const { return Arrange(*this).toCanvas.origin; }
Vec2 UiRect::PointFromWindow(Vec2 point) const { return Arrange(*this).toCanvas.Undo(point); }

void UiRect::SetWindowPosition(Vec2 point) {
  const Vec2 pivotInParent = Arrange(*this).pivotInParent;
  const Ref<UiRect> parent = node.Parent() ? node.Parent()->Find<UiRect>() : nullptr;
  const Vec2 target = parent ? parent->PointFromWindow(point) : point;
  // A target that is not finite is dropped, because adding it would spoil the position for good.
  if (IsFinite(Vec3(target, 0))) position += target - pivotInParent;
}

Widget::Widget(Kind kind) : rect(node.FindOrAdd<UiRect>()), kind(kind) { rect.widgets_.emplace_back(this); }

float Canvas::Scale() const {
  if (const Ref<Node> parent = node.Parent(); parent && !engine::AsRootCanvas(rect)) {
    return parent->FindInParents<Canvas>()->Scale();
  }
  const Vec2 ratio = Screen::Size() / referenceSize;
  // The smaller ratio keeps the whole reference size on the screen.
  if (matchWidthOrHeight < 0) return std::min(ratio.x, ratio.y);
  const float match = std::min(matchWidthOrHeight, 1.f);
  // Blended as logarithms, so that double and half cancel out: ratios 2 and 0.5 with a match of
  // 0.5 give 1, not 1.25.
  return std::exp2(std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match);
}

void Canvas::OnEnable() { engine::RunningCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(engine::RunningCanvases(), this); }

}  // namespace tavix
