// Widgets that arrange their node's active children, whose anchors then count for nothing.
#pragma once

#include "platform/ui/text.h"

namespace tavix {

/// A right-to-left rectangle mirrors its layout, padding included.
class Layout : public Widget {
 public:
  Insets padding;
  /// Where the children go when there is room to spare.
  Align align = Align::Start;
  VerticalAlign verticalAlign = VerticalAlign::Top;

 protected:
  Layout() : Widget(Kind::Layout) {}
};

/// A column from the top, or a row from the start. A child keeps its `size`; one with none across the stack fills it.
class StackLayout final : public Layout {
 public:
  bool horizontal = false;
  float spacing = 0;
  /// Where room is lacking and no child grows, those that fit their content give it up.
  bool shrinks = false;
};

/// Equal cells, row by row.
class GridLayout final : public Layout {
 public:
  Vec2 cellSize{100};
  Vec2 spacing{0};
  /// With neither set, as many columns as fit. With `rows` set, it is filled column by column.
  int columns = 0, rows = 0;
};

}  // namespace tavix
