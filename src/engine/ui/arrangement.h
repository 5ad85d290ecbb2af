// Where rectangles lie, worked out from the widgets' fields each time it is asked.
#pragma once

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace tavix::engine {

/// Moves, turns and scales the plane.
struct Affine {
  Vec2 x{1, 0}, y{0, 1}, origin{0};

  Vec2 operator()(Vec2 point) const { return origin + x * point.x + y * point.y; }
  /// `inner` applies first.
  Affine operator*(const Affine& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.origin)};
  }
  /// Not a number when it has flattened the plane.
  Vec2 Undo(Vec2 point) const;
  Rect Around(Rect rect) const;
};

/// A rectangle in its place.
struct Arranged {
  UiRect* rect;
  Rect area;        ///< In its own units, from its pivot.
  Affine toCanvas;  ///< On a screen canvas, to window pixels.
  bool rightToLeft = false;
  Vec2 pivotInParent{0};
};

/// The first enabled widget of a kind. `T` must be the class of that kind.
template <class T>
T* WidgetOn(const UiRect& rect, Widget::Kind kind) {
  for (const Ref<Widget>& widget : rect.Widgets()) {
    if (widget && widget->kind == kind && widget->IsEnabled()) return static_cast<T*>(widget.Get());
  }
  return nullptr;
}

Arranged Arrange(const UiRect& rect);
/// Its switched-on children, in order.
std::vector<Arranged> ArrangeChildren(const Arranged& parent);
/// From (0, 0) at the top left to (1, 1).
Vec2 AlignmentShares(Align align, VerticalAlign verticalAlign, bool rightToLeft);
/// Whether the rectangle is that of a canvas which no other lies around.
Canvas* AsRootCanvas(const UiRect& rect);

}  // namespace tavix::engine
