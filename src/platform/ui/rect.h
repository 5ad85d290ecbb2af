// The rectangle that every widget has. Lengths are canvas units (pixels at 1280x720), y up.
//
// Widgets are plain fields, read whenever they are needed: nothing has to be refreshed or rebuilt after a change.
// The node's local rotation and scale apply about the pivot, and its local position is one more offset.
#pragma once

#include <optional>
#include <vector>

#include "platform/arabic.h"
#include "platform/node.h"

namespace tavix {

class Widget;

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  static constexpr Insets All(float all) { return {all, all, all, all}; }
  static constexpr Insets Sides(float sides, float ends = 0) { return {sides, ends, sides, ends}; }
  Vec2 Size() const { return {left + right, top + bottom}; }
  Rect Inside(Rect outer) const { return {outer.min + Vec2(left, bottom), outer.max - Vec2(right, top)}; }
};

/// By default it fills its parent. Later siblings are drawn over earlier ones.
class UiRect final : public Component {
 public:
  /// Two points of the parent, each 0..1 from its bottom left. The rectangle stretches with the span between them.
  Vec2 anchorMin{0}, anchorMax{1};
  Vec2 pivot{0.5f};
  /// Of the pivot, from its place between the anchors, or from the place that the parent's layout gave it.
  Vec2 position{0};
  /// Beyond the span of the anchors.
  Vec2 size{0};
  /// Takes that length from its text or layout, with `size` as the least.
  bool fitWidth = false, fitHeight = false;
  /// In a row or column, its share of the room that is left over or lacking.
  float grow = 0;
  bool ignoresLayout = false;
  /// Which side is the start, for the layouts and texts here and below. Unset, it is the parent's.
  std::optional<Direction> direction;

  /// Gives it a fixed size, with both anchors and the pivot at one point.
  void Place(Vec2 anchor, Vec2 newPosition, Vec2 newSize);
  /// The bottom left corner from `anchorMin`, and the top right one from `anchorMax`.
  Vec2 OffsetMin() const { return position - size * pivot; }
  Vec2 OffsetMax() const { return position + size * (1.f - pivot); }
  void SetOffsets(Vec2 min, Vec2 max);

  // These answer for the fields as they stand, layouts included.

  Vec2 Size() const;
  /// From the parent's pivot, before rotation and scale.
  Rect LocalRect() const;
  /// The box around it, in window pixels from the bottom left.
  Rect WindowRect() const;
  /// Of the pivot.
  Vec2 WindowPosition() const;
  void SetWindowPosition(Vec2 point);
  /// A point of the window, in this rectangle's units from its pivot.
  Vec2 PointFromWindow(Vec2 point) const;

  /// The widgets on this node, in the order they were added.
  const std::vector<Ref<Widget>>& Widgets() const { return widgets_; }

 private:
  friend class Widget;
  std::vector<Ref<Widget>> widgets_;
};

/// A component that lives in its node's rectangle, which it adds if there is none.
class Widget : public Component {
 public:
  enum class Kind { Canvas, Group, Mask, Layout, Image, Text, Control };

  UiRect& rect;
  const Kind kind;

 protected:
  explicit Widget(Kind kind);
};

}  // namespace tavix
