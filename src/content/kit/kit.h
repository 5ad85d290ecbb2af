// The widgets that every screen is built from. Each call adds a child and returns a handle to place it, fill it, or
// give to the game as a Ref:
//
//   auto screen = ui::Screen(scene, "Garage");
//   auto card = screen.Card("tuning", {"TUNING", "التعديل"}).At(ui::TopRight);
//   tab.massSlider = card.Setting({"Mass", "الوزن"}).Slider("massSlider");
//   tab.reset = card.Button("reset", {"RESET", "إعادة"}, ui::Secondary);
//
// A widget is named after the field it is bound to, and comes at a size that suits a row or a column. Cards, dialogs,
// settings, lists, buttons and fields are mirrored in Arabic; anything else only if it asks. No label ever clips: it
// shrinks.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "content/kit/theme.h"
#include "content/kit/words.h"
#include "platform/widgets.h"

namespace tavix {
class OptionsToggle;
}

namespace tavix::ui {

template <class T>
class Piece;
using Box = Piece<UiRect>;
using Stack = Piece<StackLayout>;
struct Choice;
struct Dial;
struct Scroller;
struct Stepper;

/// A node that widgets are added to.
class Parent {
 public:
  Node& node;
  UiRect& rect;

  Parent(Node& node) : node(node), rect(node.FindOrAdd<UiRect>()) {}

  // Arranging. None of these draws anything or takes a touch.

  /// Fills its parent.
  Box Group(std::string name) const;
  /// As large as what it holds, but as wide as a column that it is in.
  Stack Row(std::string name, float spacing = Theme::Gap) const;
  Stack Column(std::string name, float spacing = Theme::Gap) const;
  Piece<GridLayout> Grid(std::string name, Vec2 cellSize, int columns = 0) const;
  /// Takes the room that is left in a row or column.
  Box Spacer() const;
  /// A column, or a row, that scrolls. It fills its parent, or the rest of a stack.
  Scroller List(std::string name) const;
  Scroller Strip(std::string name) const;

  // Surfaces

  /// Plain colour that lets touches through. Fills its parent.
  Piece<Image> Shape(std::string name, Color color, float cornerRadius = 0) const;
  /// Dark glass. Fills its parent.
  Piece<Image> Panel(std::string name) const;
  /// Dims all that is under it, and keeps touches and keys from it.
  Piece<Image> Veil(std::string name) const;
  /// A screen that opens over another: it fills its parent and keeps touches and keys from what it leaves in view.
  Box Sheet(std::string name) const;
  /// A column on glass, as high as what it holds. Its heading, if it has one, is the label "title".
  Stack Card(std::string name, const Words& title = {}, float width = 400) const;
  /// A line across a column.
  Piece<Image> Divider() const;

  // Showing

  /// One line, as wide as its words until it is given a size; in a column, as wide as that.
  Piece<Text> Label(std::string name, const Words& words = {}, Type type = Body) const;
  /// Wraps, and is as high as its lines.
  Piece<Text> Paragraph(std::string name, const Words& words = {}, Type type = Body) const;
  /// A Material icon, by name.
  Piece<Image> Icon(std::string name, std::string_view icon, float size = 28, Color color = Theme::Text) const;
  /// Keeps its shape inside its parent.
  Piece<Image> Picture(std::string name, SpritePtr sprite = {}) const;
  /// A small coloured tag. The handle is the tag's, and leads to its text.
  Piece<Text> Badge(std::string name, const Words& words, Color color = Theme::Accent) const;
  /// An amount beside an icon. The handle leads to the number.
  Piece<Text> Counter(std::string name, std::string_view icon, Color color) const;
  /// The handle leads to the image whose `fillAmount` it shows.
  Piece<Image> Bar(std::string name, Color color = Theme::Accent) const;
  Dial Gauge(std::string name, const Words& unit, float diameter = 176, Color color = Theme::Accent) const;

  // Controls

  Piece<tavix::Button> Button(std::string name, const Words& words, Look look = Secondary,
                              std::string_view icon = {}) const;
  /// Round. Its `image` is the icon.
  Piece<tavix::Button> IconButton(std::string name, std::string_view icon, Look look = Secondary,
                                  float size = Theme::TouchSize) const;
  /// One of several in a row. Made unselected.
  Choice Tab(std::string name, const Words& words, std::string_view icon = {}) const;
  /// A picture over a caption. Its `image` is the picture. Made unselected.
  Choice Tile(std::string name, const Words& words, SpritePtr picture, Vec2 size = {144, 128}) const;
  Piece<tavix::Slider> Slider(std::string name, float min = 0, float max = 1) const;
  Piece<tavix::Toggle> Toggle(std::string name) const;
  /// A square of saturation and value beside a strip of hues, as wide as its column.
  Piece<tavix::ColorPicker> ColourPicker(std::string name, float height = 176) const;
  Piece<TextField> Field(std::string name, const Words& placeholder = {}, int characterLimit = 0) const;
  Piece<tavix::Dropdown> Dropdown(std::string name) const;
  /// A value between two arrows, named "previous" and "next" after `name`.
  Stepper Steps(std::string name) const;
  Piece<tavix::Joystick> Joystick(std::string name, float diameter = 176) const;
  /// A row with a caption at its start. What is added to it goes at its end.
  Stack Setting(const Words& caption) const;

 protected:
  void PlaceAt(Vec2 anchor, Vec2 margin) const;
  void Stretch(Insets insets) const;
  void Resize(int axis, float length) const;
  void Mirror() const;
  void MirrorSide() const;
  void BindKey(Key key, bool hint) const;
  void TurnWithReading() const;
};

/// A widget that has just been made. It converts to a Ref of its widget, or of its node or anything else on that.
template <class T>
class Piece : public Parent {
 public:
  T& widget;

  Piece(Node& node, T& widget) : Parent(node), widget(widget) {}
  Piece(T& widget) : Piece(widget.node, widget) {}

  T* operator->() const { return &widget; }
  template <class U>
  operator Ref<U>() const {
    if constexpr (std::same_as<U, Node>) {
      return node;
    } else if constexpr (std::derived_from<T, U>) {
      return Ref<U>(widget);
    } else {
      return node.Get<U>();
    }
  }

  /// Hangs it from a point of its parent, outside any layout. The margin points inward; from a middle, right and up.
  Piece At(Vec2 anchor, Vec2 margin) const { return PlaceAt(anchor, margin), *this; }
  /// With the usual margin from the edges it touches.
  Piece At(Vec2 anchor) const { return At(anchor, glm::abs(anchor - 0.5f) * 2.f * Theme::Margin); }
  /// Stretches it over its parent, outside any layout.
  Piece Fill(Insets insets = {}) const { return Stretch(insets), *this; }
  /// A length of 0 fills the breadth of a row or column.
  Piece Size(float width, float height) const { return Width(width).Height(height); }
  Piece Width(float width) const { return Resize(0, width), *this; }
  Piece Height(float height) const { return Resize(1, height), *this; }
  /// Takes a share of what is left in its row or column.
  Piece Grow(float share = 1) const { return rect.grow = share, *this; }
  Piece Hidden() const { return node.SetActive(false), *this; }
  /// Its rows, and the alignment of its texts, run from the right in Arabic.
  Piece Mirrored() const { return Mirror(), *this; }
  Piece Unmirrored() const { return rect.direction = Direction::LeftToRight, *this; }
  /// Hangs from the other side of its parent in Arabic, as a heading that starts where the reading does.
  Piece SideMirrored() const { return MirrorSide(), *this; }

  /// For a text or a layout.
  Piece Aligned(Align align) const { return widget.align = align, *this; }
  /// For a layout.
  Piece Padded(Insets padding) const { return widget.padding = padding, *this; }
  /// For a control: the key presses it, and is shown small on its edge.
  Piece WithKey(Key key) const { return BindKey(key, true), *this; }
  Piece WithHiddenKey(Key key) const { return BindKey(key, false), *this; }
  /// For a round button whose arrow means "next" or "back", not a way on the screen: it turns round in Arabic.
  /// A button with words does so by itself.
  Piece AlongReading() const { return TurnWithReading(), *this; }
};

/// A button that can be shown as the chosen one, by switching `on`.
struct Choice : Piece<tavix::Button> {
  Node& on;
};

/// Makes the choice one of a row of options: lit while chosen, and then not to be pressed again.
Ref<OptionsToggle> AddOptionsToggle(const Choice& choice);

/// The handle leads to the arc, whose `fillAmount` it shows.
struct Dial : Piece<Image> {
  Text& value;
};

struct Scroller : Piece<ScrollView> {
  Stack content;
};

/// The handle leads to the value.
struct Stepper : Piece<Text> {
  tavix::Button& previous;
  tavix::Button& next;
};

/// A card in the middle of a veil. What is added to it goes on the card.
struct DialogCard : Stack {
  Node& root;  ///< The veil: what is shown and hidden.
  Text& title;
};

/// A canvas that fills the window.
Piece<Canvas> Screen(Node& parent, std::string name, int sortOrder = 0);
/// A canvas in the world, `size` units large at `unitsPerMetre`.
Piece<Canvas> Sign(Node& parent, std::string name, Vec2 size, float unitsPerMetre);
DialogCard Dialog(const Parent& parent, std::string name, const Words& title, float width = 520);

}  // namespace tavix::ui
