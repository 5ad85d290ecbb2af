/*
 * Makes the containers that other pieces are placed in, and keeps them in step with the reading
 * direction. Stacks, scrollers and grids set up rectangles whose anchors, pivot and fit flags
 * decide who controls each axis: the contents, the parent or a fixed length. Three small
 * components listen for a change of language and rewrite direction, side or strip. The placing
 * methods of Parent change the same rectangle fields, so a later call overrides an earlier one.
 */
#include "content/kit/finish.h"
#include "game/shell/language/language_selector.h"

namespace tavix::ui {
namespace {

/// Keeps its rectangle's direction that of the language.
class ReadingOrder : public Component {
  void OnWake() override {
    // The event tells of later changes; the direct call below sets the language that is in force
    // now.
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingOrder::Follow);
    Follow();
  }
  void Follow() { node.Get<UiRect>().direction = IsArabic() ? Direction::RightToLeft : Direction::LeftToRight; }
};

/// Keeps its rectangle on the side of its parent where the language starts: as built in English, mirrored in Arabic.
class ReadingSide : public Component {
  void OnWake() override {
    // What stands here at waking counts as the English layout. A horizontal change made to the
    // rectangle later is lost when the language next changes.
    const UiRect& rect = node.Get<UiRect>();
    anchors_ = {rect.anchorMin.x, rect.anchorMax.x};
    pivot_ = rect.pivot.x;
    position_ = rect.position.x;
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingSide::Follow);
    Follow();
  }
  void Follow() {
    UiRect& rect = node.Get<UiRect>();
    const bool mirrored = IsArabic();
    // Worked out from the stored values, so switching back and forth does not drift. Minimum and
    // maximum swap as they mirror: 0 to 0.25 becomes 0.75 to 1, still in order. A position of 20
    // becomes -20.
    rect.anchorMin.x = mirrored ? 1 - anchors_.y : anchors_.x;
    rect.anchorMax.x = mirrored ? 1 - anchors_.x : anchors_.y;
    rect.pivot.x = mirrored ? 1 - pivot_ : pivot_;
    rect.position.x = mirrored ? -position_ : position_;
  }

  Vec2 anchors_{0};
  float pivot_ = 0, position_ = 0;
};

/// Lets a strip start where the reading does. Its row, which the scroll rests at the left when it fits, is at least
/// as wide as the window in Arabic, and hangs from the window's right end, so that it runs from there and grows left.
class ReadingStrip : public Component {
  void OnWake() override {
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingStrip::Follow);
    Follow();
  }
  // Done at each update, since the window's width can change without a change of language.
  void OnUpdate() override { Fit(); }
  void Follow() {
    UiRect& rect = node.Get<UiRect>();
    const bool mirrored = IsArabic();
    rect.direction = mirrored ? Direction::RightToLeft : Direction::LeftToRight;
    rect.anchorMin.x = rect.anchorMax.x = rect.pivot.x = mirrored ? 1.f : 0.f;
    rect.position.x = 0;
    Fit();
  }
  void Fit() {
    const Ref<Node> window = node.Parent();
    // Acts as a least width, because the row also fits its contents; 0 leaves the width to them.
    node.Get<UiRect>().size.x = IsArabic() && window ? window->Get<UiRect>().Size().x : 0;
  }
};

// A plain box has no stack and so does not count as a column.
bool IsColumn(const Node& node) {
  const Ref<StackLayout> stack = node.Find<StackLayout>();
  return stack && !stack->horizontal;
}

Stack AddStack(const Parent& parent, std::string name, bool horizontal, float spacing) {
  StackLayout& stack = parent.node.AddChild(std::move(name)).Add<StackLayout>();
  stack.horizontal = horizontal;
  stack.spacing = spacing;
  stack.verticalAlign = horizontal ? VerticalAlign::Middle : VerticalAlign::Top;
  // In a column the width is left to the column; elsewhere the stack is as wide as its contents.
  stack.rect.fitWidth = !IsColumn(parent.node);
  stack.rect.fitHeight = true;
  return stack;
}

Scroller AddScroller(const Parent& parent, std::string name, bool horizontal) {
  constexpr float Breadth = 4, Clearance = 12;
  const Box view = parent.Group(std::move(name)).Grow();
  ScrollView& scroll = view.node.Add<ScrollView>();
  scroll.horizontal = horizontal;
  scroll.vertical = !horizontal;

  // The 12 kept free hold the track, 4 thick, and a gap of 8.
  const Box window = view.Group("window").Fill(horizontal ? Insets{.bottom = Clearance} : Insets{.right = Clearance});
  window.node.Add<Mask>();
  const Stack content = AddStack(window, "content", horizontal, Theme::Gap);
  // Replaces what AddStack chose. The content fits its length along the scroll, and the anchors
  // below stretch it across: a strip takes the window's height, a list its width.
  content.rect.fitWidth = horizontal;
  content.rect.fitHeight = !horizontal;
  content.rect.pivot = TopLeft;
  content.rect.anchorMin = horizontal ? BottomLeft : TopLeft;
  content.rect.anchorMax = horizontal ? TopLeft : TopRight;
  scroll.content = content.rect;

  const Box track = view.Group("track");
  track.rect.anchorMin = horizontal ? BottomLeft : BottomRight;
  track.rect.anchorMax = horizontal ? BottomRight : TopRight;
  // From this corner the track's thickness grows inwards, from the right edge or from the bottom
  // one.
  track.rect.pivot = BottomRight;
  track.rect.size = horizontal ? Vec2(0, Breadth) : Vec2(Breadth, 0);
  scroll.thumb = track.Shape("thumb", Theme::QuietText.WithAlpha(0.55f), Theme::Round).Hidden().rect;
  // A strip's direction is set by ReadingStrip, so just the list is mirrored in the usual way.
  if (horizontal) content.node.Add<ReadingStrip>();
  return {{scroll}, horizontal ? content : content.Mirrored()};
}

}  // namespace

Piece<Canvas> Screen(Node& parent, std::string name, int sortOrder) {
  Canvas& canvas = parent.AddChild(std::move(name)).Add<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

Piece<Canvas> Sign(Node& parent, std::string name, Vec2 size, float unitsPerMetre) {
  const Piece<Canvas> sign = Screen(parent, std::move(name));
  sign->space = Canvas::Space::World;
  sign.rect.size = size;
  // Sizes inside stay in canvas units: at 200 units per metre, a sign 400 wide measures 2 metres.
  sign.node.SetLocalScale(Vec3(1 / unitsPerMetre));
  return sign;
}

void Parent::PlaceAt(Vec2 anchor, Vec2 margin) const {
  // A margin counts inwards from the far sides: {20, 10} at the top right becomes -20 and -10. On
  // a middle axis it is a plain offset, right or up.
  rect.Place(anchor, margin * Vec2(anchor.x > 0.5f ? -1 : 1, anchor.y > 0.5f ? -1 : 1), rect.size);
  rect.ignoresLayout = true;
  // Text or a layout with no width set takes that of its contents.
  if (rect.size.x == 0 && (node.Find<Layout>() || node.Find<Text>())) rect.fitWidth = true;
}

void Parent::Stretch(Insets insets) const {
  rect.anchorMin = BottomLeft;
  rect.anchorMax = TopRight;
  // Right and top are negated because they are measured from the top right corner.
  rect.SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
  // Fitting to the contents would undo the stretch.
  rect.fitWidth = rect.fitHeight = false;
  rect.ignoresLayout = true;
}

void Parent::Resize(int axis, float length) const {
  rect.size[axis] = length;
  (axis ? rect.fitHeight : rect.fitWidth) = false;
  // Stretched anchors would tie the length to the parent's, so they are drawn together: 0 and 1
  // both become 0.5. A length of 0 keeps them.
  if (length > 0) rect.anchorMin[axis] = rect.anchorMax[axis] = (rect.anchorMin[axis] + rect.anchorMax[axis]) / 2;
}

// Calling either of these twice still leaves one component on the node.
void Parent::Mirror() const { node.FindOrAdd<ReadingOrder>(); }
void Parent::MirrorSide() const { node.FindOrAdd<ReadingSide>(); }

Box Parent::Group(std::string name) const { return node.AddChild(std::move(name)).Add<UiRect>(); }
Stack Parent::Row(std::string name, float spacing) const { return AddStack(*this, std::move(name), true, spacing); }
Stack Parent::Column(std::string name, float spacing) const { return AddStack(*this, std::move(name), false, spacing); }
Box Parent::Spacer() const { return Group("spacer").Grow(); }
Scroller Parent::List(std::string name) const { return AddScroller(*this, std::move(name), false); }
Scroller Parent::Strip(std::string name) const { return AddScroller(*this, std::move(name), true); }

Piece<GridLayout> Parent::Grid(std::string name, Vec2 cellSize, int columns) const {
  GridLayout& grid = node.AddChild(std::move(name)).Add<GridLayout>();
  grid.cellSize = cellSize;
  grid.spacing = Vec2(Theme::Gap);
  grid.columns = columns;
  // With 0 columns there is no fixed width to fit, so the width is left open.
  grid.rect.fitWidth = columns > 0 && !IsColumn(node);
  grid.rect.fitHeight = true;
  return grid;
}

Stack Parent::Setting(const Words& caption) const {
  const Stack row = Row("setting", 2 * Theme::Gap).Mirrored();
  row.rect.size.y = Theme::TouchSize;
  // With no width of its own the caption takes the free space, which pushes controls added later
  // to the far end of the row.
  row.Label("caption", caption).Width(0).Grow();
  return row;
}

}  // namespace tavix::ui
