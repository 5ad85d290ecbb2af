/*
 * Works out where interface rectangles lie. Arrange climbs to the root canvas and comes back down,
 * placing a rectangle by its parent's layout or by its anchors; ArrangeChildren does one level
 * downwards. Sizes come from the content: ContentSize asks Cells, and stacks ask WidthOf and
 * HeightOf of their items, which may call ContentSize again. Cells run from the start corner with
 * y down, and InCell turns them into the parent's y-up space, mirrored for right-to-left.
 */
#include "engine/ui/arrangement.h"

#include <algorithm>

#include "engine/text/typesetting.h"
#include "platform/input.h"

namespace tavix::engine {
namespace {

using Rects = std::vector<UiRect*>;

Layout* LayoutOn(const UiRect& rect) { return WidgetOn<Layout>(rect, Widget::Kind::Layout); }
Text* TextOn(const UiRect& rect) { return WidgetOn<Text>(rect, Widget::Kind::Text); }

/// A plain node that groups others is given a rectangle, which fills its parent.
Rects ChildrenOf(const UiRect& parent) {
  Rects children;
  for (int i = 0; i < parent.node.ChildCount(); ++i) {
    Node& child = parent.node.Child(i);
    if (child.IsActiveSelf()) children.push_back(&child.FindOrAdd<UiRect>());
  }
  return children;
}

// ArrangeChildren hands out cells by walking the children in this same order with the same test,
// so the two must agree.
Rects ItemsOf(const Layout& layout) {
  Rects items = ChildrenOf(layout.rect);
  std::erase_if(items, [](const UiRect* item) { return item->ignoresLayout; });
  return items;
}

// A layout places its items in cells, measured from the top start corner of its padding with y down.
std::vector<Rect> Cells(const Layout& layout, const Rects& items, Vec2 room);

/// With no room given along an axis, a layout takes what its items ask for.
constexpr float Unbounded = -1;

Vec2 ContentSize(const UiRect& rect, float width) {
  if (const Layout* layout = LayoutOn(rect)) {
    const Vec2 padding = layout->padding.Size();
    // Held at 0 or above, because a negative remainder of -1 would read as Unbounded.
    const Vec2 room{width == Unbounded ? Unbounded : std::max(0.f, width - padding.x), Unbounded};
    Vec2 size{0};
    for (const Rect& cell : Cells(*layout, ItemsOf(*layout), room)) size = glm::max(size, cell.max);
    return size + padding;
  }
  const Text* text = TextOn(rect);
  return text ? TextCache::Of(*text).Measure(width == Unbounded ? Infinity : width) : Vec2{0};
}

// Fitting can widen a rectangle beyond least but not narrow it.
float WidthOf(const UiRect& rect, float least) {
  return rect.fitWidth ? std::max(least, ContentSize(rect, Unbounded).x) : least;
}

float HeightOf(const UiRect& rect, float width, float least) {
  return rect.fitHeight ? std::max(least, ContentSize(rect, width).y) : least;
}

/// Shares what is spare or lacking along a stack among those that grow, and answers what remains.
float ShareOut(const StackLayout& stack, const Rects& items, std::vector<Vec2>& sizes, int axis, float room) {
  if (room == Unbounded) return 0;
  // One spacing is added because n items have n - 1 gaps: in 100 with spacing 10, three items of
  // 20 leave 110 - 90 = 20.
  float spare = room + stack.spacing;
  for (const Vec2 size : sizes) spare -= size[axis] + stack.spacing;
  // When nothing grows and the stack may shrink, items that fit their content give way in
  // proportion to their size: 80 and 40 in a room of 90 without spacing become 60 and 30.
  const bool squeezed = stack.shrinks && spare < 0 && std::ranges::none_of(items, &UiRect::grow);
  const auto shareOf = [&](std::size_t i) {
    return squeezed && (axis ? items[i]->fitHeight : items[i]->fitWidth) ? sizes[i][axis] : items[i]->grow;
  };

  float shares = 0;
  for (std::size_t i = 0; i < items.size(); ++i) shares += shareOf(i);
  // Nobody takes the remainder, so StackCells uses it for alignment.
  if (shares == 0) return spare;
  for (std::size_t i = 0; i < items.size(); ++i)
    sizes[i][axis] = std::max(0.f, sizes[i][axis] + spare * shareOf(i) / shares);
  return 0;
}

std::vector<Rect> StackCells(const StackLayout& stack, const Rects& items, Vec2 room, Vec2 shares) {
  const int along = stack.horizontal ? 0 : 1, across = 1 - along;
  // An item with no size of its own across the stack is stretched to the room, if that is known.
  const auto fills = [&](const UiRect& item) {
    return item.size[across] == 0 && !(across ? item.fitHeight : item.fitWidth) && room[across] != Unbounded;
  };

  // Widths come first, because a text's height depends on its width.
  std::vector<Vec2> sizes;
  for (const UiRect* item : items) sizes.emplace_back(along && fills(*item) ? room.x : WidthOf(*item, item->size.x), 0);
  // A row must settle its widths before any height is asked for, while a column shares out its
  // heights last.
  float spare = along ? 0 : ShareOut(stack, items, sizes, 0, room.x);
  for (std::size_t i = 0; i < items.size(); ++i) {
    sizes[i].y = across && fills(*items[i]) ? room.y : HeightOf(*items[i], sizes[i].x, items[i]->size.y);
  }
  if (along) spare = ShareOut(stack, items, sizes, 1, room.y);

  std::vector<Rect> cells;
  Vec2 corner{0};
  // A negative remainder moves the start back, so an overflowing stack sticks out according to its
  // alignment.
  corner[along] = spare * shares[along];
  for (const Vec2 size : sizes) {
    corner[across] = room[across] == Unbounded ? 0 : (room[across] - size[across]) * shares[across];
    cells.push_back({corner, corner + size});
    corner[along] += size[along] + stack.spacing;
  }
  return cells;
}

std::vector<Rect> GridCells(const GridLayout& grid, int count, Vec2 room, Vec2 shares) {
  const Vec2 pitch = grid.cellSize + grid.spacing;
  // A line of n cells needs n pitches less one spacing: 320 with cells of 100 and spacing 10 gives
  // 330 / 110 = 3. The small addend keeps rounding from losing a cell that just fits.
  const int fitting = room.x == Unbounded ? count : Truncate((room.x + grid.spacing.x) / pitch.x + 1e-3f);
  // Rows win over columns, and columns over what fits. At least 1, since it is a divisor below.
  const int perLine = std::max(1, grid.rows > 0 ? grid.rows : grid.columns > 0 ? grid.columns : fitting);
  // With rows set, a line is a column: with 2 rows, item 2 opens the second column.
  const auto oriented = [&](int inLine, int line) { return grid.rows > 0 ? Vec2(line, inLine) : Vec2(inLine, line); };

  const Vec2 used = oriented(std::min(count, perLine), (count + perLine - 1) / perLine) * pitch - grid.spacing;
  // The clamp keeps an overflowing grid at the start corner, and gives 0 along an unbounded axis.
  const Vec2 start = glm::max(room - used, Vec2(0)) * shares;
  std::vector<Rect> cells;
  for (int i = 0; i < count; ++i) {
    const Vec2 corner = start + oriented(i % perLine, i / perLine) * pitch;
    cells.push_back({corner, corner + grid.cellSize});
  }
  return cells;
}

std::vector<Rect> Cells(const Layout& layout, const Rects& items, Vec2 room) {
  // Passes false even for right-to-left, because cells count from the start side and InCell
  // mirrors them.
  const Vec2 shares = AlignmentShares(layout.align, layout.verticalAlign, false);
  if (const auto* stack = dynamic_cast<const StackLayout*>(&layout)) return StackCells(*stack, items, room, shares);
  // What is not a StackLayout is taken for a GridLayout without a check, so a further kind of
  // layout needs its own branch before this.
  return GridCells(static_cast<const GridLayout&>(layout), static_cast<int>(items.size()), room, shares);
}

// The pivot is the origin of a rectangle's own space: 200 by 100 with pivot (0.5, 0) runs from
// (-100, 0) to (100, 100).
Rect AreaOf(const UiRect& rect, Vec2 size) { return {-size * rect.pivot, size * (1.f - rect.pivot)}; }

// Takes the pivot in the parent's space, and adds the rectangle's position and the node's own
// movement, rotation and scale. A direction that is not set is inherited.
Arranged Put(UiRect& rect, const Arranged& parent, Vec2 pivot, Vec2 size) {
  const Node& node = rect.node;
  pivot += rect.position + Vec2(node.LocalPosition());
  const Affine local{Vec2(node.LocalRotation() * Axis::Right) * node.LocalScale().x,
                     Vec2(node.LocalRotation() * Axis::Up) * node.LocalScale().y, pivot};
  const bool rightToLeft = rect.direction ? rect.direction == Direction::RightToLeft : parent.rightToLeft;
  return {&rect, AreaOf(rect, size), parent.toCanvas * local, rightToLeft, pivot};
}

Arranged ByAnchors(UiRect& rect, const Arranged& parent) {
  // The size is added to the anchored span: anchors 0.25 and 0.75 in a parent 400 wide with size
  // -20 give 200 - 20 = 180.
  const Vec2 room = parent.area.Size(), span = room * (rect.anchorMax - rect.anchorMin);
  const float width = WidthOf(rect, span.x + rect.size.x);
  const Vec2 size{width, HeightOf(rect, width, span.y + rect.size.y)};
  return Put(rect, parent, parent.area.min + room * rect.anchorMin + span * rect.pivot, size);
}

Arranged InCell(UiRect& rect, const Arranged& parent, Rect cell, const Insets& padding) {
  const Vec2 size = cell.Size();
  const float start = padding.left + cell.min.x;
  // In an area from 0 to 300 with left padding 10, a first cell 50 wide starts at 10, or at 300 -
  // 10 - 50 = 240 from right to left. The left padding thus serves as the start padding.
  const Vec2 corner{parent.rightToLeft ? parent.area.max.x - start - size.x : parent.area.min.x + start,
                    parent.area.max.y - padding.top - cell.max.y};
  return Put(rect, parent, corner + size * rect.pivot, size);
}

Arranged AsRoot(const Canvas& canvas) {
  UiRect& rect = canvas.rect;
  const bool rightToLeft = rect.direction == Direction::RightToLeft;
  if (canvas.space == Canvas::Space::World) return {&rect, AreaOf(rect, rect.size), {}, rightToLeft};
  const float scale = canvas.Scale();
  const Affine toWindow{{scale, 0}, {0, scale}, Screen::Size() * rect.pivot};
  // The area is the window divided by the scale, which toWindow multiplies back, so the canvas
  // covers the window at any scale.
  return {&rect, AreaOf(rect, Screen::Size() / scale), toWindow, rightToLeft};
}

}  // namespace

// Solves point = origin + x * a + y * b for (a, b). The axes must not be parallel or of zero
// length, as the divisor is then 0.
Vec2 Affine::Undo(Vec2 point) const {
  const Vec2 offset = point - origin;
  return Vec2(offset.x * y.y - offset.y * y.x, offset.y * x.x - offset.x * x.y) / (x.x * y.y - x.y * y.x);
}

// The smallest upright rectangle around the transformed one: a 2 by 2 square turned by 45 degrees
// reaches about 1.41 each way.
Rect Affine::Around(Rect rect) const {
  const Vec2 center = (*this)(rect.Center()), half = rect.Size() / 2.f;
  const Vec2 reach = glm::abs(x * half.x) + glm::abs(y * half.y);
  return {center - reach, center + reach};
}

// A world canvas is a root even inside another canvas; other canvases are roots only when no
// canvas lies above.
Canvas* AsRootCanvas(const UiRect& rect) {
  const Ref<Canvas> canvas = rect.Find<Canvas>();
  const Ref<Node> parent = rect.node.Parent();
  if (!canvas || canvas->space == Canvas::Space::World) return canvas.Get();
  return parent && parent->FindInParents<Canvas>() ? nullptr : canvas.Get();
}

Arranged Arrange(const UiRect& constRect) {
  UiRect& rect = const_cast<UiRect&>(constRect);
  if (const Canvas* canvas = AsRootCanvas(rect)) return AsRoot(*canvas);
  const Ref<Node> above = rect.node.Parent();
  const Ref<UiRect> parentRect = above ? above->FindInParents<UiRect>() : nullptr;
  if (!parentRect) return ByAnchors(rect, {});

  const Arranged parent = Arrange(above->FindOrAdd<UiRect>());
  if (LayoutOn(*parent.rect)) {
    // A cell depends on the siblings, so the whole row or grid is arranged to find one child. An
    // inactive child is not among them and falls back to its anchors.
    for (const Arranged& child : ArrangeChildren(parent)) {
      if (child.rect == &rect) return child;
    }
  }
  return ByAnchors(rect, parent);
}

std::vector<Arranged> ArrangeChildren(const Arranged& parent) {
  const Layout* layout = LayoutOn(*parent.rect);
  std::vector<Rect> cells;
  // Clamped so that padding wider than the area does not pass for Unbounded.
  if (layout) cells = Cells(*layout, ItemsOf(*layout), glm::max(parent.area.Size() - layout->padding.Size(), Vec2(0)));

  std::vector<Arranged> children;
  auto cell = cells.begin();
  for (UiRect* child : ChildrenOf(*parent.rect)) {
    const bool laidOut = layout && !child->ignoresLayout;
    children.push_back(laidOut ? InCell(*child, parent, *cell++, layout->padding) : ByAnchors(*child, parent));
  }
  return children;
}

Vec2 AlignmentShares(Align align, VerticalAlign verticalAlign, bool rightToLeft) {
  // Start and End swap sides with the direction, while Right stays right. The bool becomes a share
  // of 0 or 1.
  const bool right = align == Align::Right || align == (rightToLeft ? Align::Start : Align::End);
  return {align == Align::Center ? 0.5f : right, static_cast<int>(verticalAlign) / 2.f};
}

}  // namespace tavix::engine
