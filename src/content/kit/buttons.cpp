/*
 * Builds buttons and the controls made from them: tabs, tiles and steppers. They share AddButton,
 * which puts a dressed face and a Button on one node; the callers then add icon and label, and
 * some point the button's image at the icon or picture instead. The choosable ones get a hidden
 * overlay that marks the chosen state. Arrow icons and arrow keys are tied to the language, and
 * that works through the button's image, so the order of these steps matters.
 */
#include <array>

#include "content/kit/finish.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/settings/options_toggle.h"
#include "platform/lettering.h"

namespace tavix::ui {
namespace {

// Relies on the order of the Key enumeration: letters, digits, the named keys from Enter to End,
// the arrows, then the rest. Each test counts on the ones above it having returned.
std::string KeyCaption(Key key) {
  const auto after = [key](Key first) { return static_cast<int>(key) - static_cast<int>(first); };
  if (key <= Key::Z) return {static_cast<char>('A' + after(Key::A))};
  // The digits run from 1 to 9 and then 0. Digit1 gives (0 + 1) % 10 = 1, and Digit0 gives (9 + 1)
  // % 10 = 0.
  if (key <= Key::Digit0) return std::to_string((after(Key::Digit1) + 1) % 10);
  constexpr std::array Named{"ENTER", "ESC", "BACK", "TAB", "SPACE", "DEL", "HOME", "END"};
  // The names must follow the enumeration one for one; an index past the table throws.
  if (key <= Key::End) return Named.at(after(Key::Enter));
  constexpr std::array Arrows{"arrow_back", "arrow_forward", "arrow_upward", "arrow_downward"};
  if (key <= Key::Down) return IconText(Arrows.at(after(Key::Left)));
  return key == Key::Shift ? "SHIFT" : "CTRL";
}

// The node must not have a face yet. The button's image starts as that face.
Button& AddButton(Node& node, Look look) {
  Image& face = AddFace(node);
  Dress(face, look);
  Button& button = node.Add<Button>();
  button.feedback = ButtonFeedback;
  button.image = face;
  return button;
}

/// The game locks the chosen one, which must not dim for that.
Node& AddChosenLook(const Piece<Button>& button, Color wash) {
  button->feedback.disabledAlpha = 1;
  const Piece<Image> on = button.Shape("on", wash, Theme::Corner).Fill().Hidden();
  on->gradient = {Colors::White.WithAlpha(0.05f), Colors::White.WithAlpha(0.4f)};
  on->border = 2;
  on->borderColor = Theme::Accent;
  // Moved to the front of the children, so that it is drawn behind the icon and the label.
  on.node.SetSiblingIndex(0);
  return on.node;
}

/// The arrow that points the other way, or nothing for an icon that is not one.
std::string_view Opposite(std::string_view icon) {
  // Both directions of a pair are listed, so one lookup serves an arrow built either way.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Pairs{{{"arrow_back", "arrow_forward"},
                                                                                {"arrow_forward", "arrow_back"},
                                                                                {"chevron_left", "chevron_right"},
                                                                                {"chevron_right", "chevron_left"}}};
  for (const auto& [icon_, other] : Pairs) {
    if (icon_ == icon) return other;
  }
  return {};
}

/// An arrow that means a way along the reading, "next" or "back": built as it points in English, it turns round in
/// Arabic, where "next" points left.
class ReadingArrow : public Component {
 public:
  // The names are copied into strings, as the views passed in may not last as long as the
  // component.
  ReadingArrow(std::string_view english, std::string_view arabic) : english_(english), arabic_(arabic) {}

 private:
  void OnWake() override {
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingArrow::Follow);
    Follow();
  }
  void Follow() { node.Get<Image>().sprite = IconSprite(IsArabic() ? arabic_ : english_); }

  std::string english_, arabic_;
};

/// The arrow key of a button whose arrow turns with the reading. The button stands on the other side in Arabic, and
/// the key that points to that side is the one that presses it.
class ReadingKey : public Component {
 public:
  ReadingKey(Key english, Text& caption) : english_(english), caption_(caption) {}

 private:
  void OnWake() override {
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingKey::Follow);
    Follow();
  }
  void Follow() {
    // Holds for the two sideways keys, which are the ones BindKey passes: whatever is not Left is
    // taken as Right.
    const Key other = english_ == Key::Left ? Key::Right : Key::Left;
    const Key shown = IsArabic() ? other : english_;
    // Either sideways key is replaced, whichever the last language left there. Other keys bound to
    // the same control stay as they are.
    for (Key& key : node.Get<Control>().keys) {
      if (key == english_ || key == other) key = shown;
    }
    if (caption_) caption_->text = KeyCaption(shown);
  }

  Key english_;
  Ref<Text> caption_;
};

void PointAlongReading(Node& icon, std::string_view english) {
  // An icon without an opposite, such as a car, gets no component and looks the same in both
  // languages.
  if (const std::string_view other = Opposite(english); !other.empty()) icon.Add<ReadingArrow>(english, other);
}

}  // namespace

void Parent::BindKey(Key key, bool hint) const {
  // Added to the keys already there, so a control can answer to several.
  node.FindOrAdd<Control>().keys.push_back(key);
  // The badge and the turning of arrow keys below belong to a key that shows its hint.
  if (!hint) return;
  const Piece<Text> cap = Badge("key", Words::Plain(KeyCaption(key)), Theme::Sunken).Height(20).At(Bottom, {0, -11});
  cap->style.size = 13;
  cap->color = Theme::QuietText;
  cap.node.Get<StackLayout>().padding = Insets::Sides(6);
  Hollow(cap.node.Get<Image>());
  const Ref<tavix::Button> button = node.Find<tavix::Button>();
  // Looks for the ReadingArrow on the button's image, so TurnWithReading has to come before the
  // key is bound.
  const bool turns = button && button->image && button->image->node.Find<ReadingArrow>();
  if (turns && (key == Key::Left || key == Key::Right)) node.Add<ReadingKey>(key, cap.widget);
}

Piece<Button> Parent::Button(std::string name, const Words& words, Look look, std::string_view icon) const {
  const Stack row = Row(std::move(name)).Height(Theme::TouchSize).Aligned(Align::Center).Mirrored();
  row->padding = Insets::Sides(20);
  row->shrinks = true;
  // A least width for a row that fits its contents, so that a short word still gives a broad
  // button.
  if (row.rect.fitWidth) row.rect.size.x = 2 * Theme::TouchSize;
  tavix::Button& button = AddButton(row.node, look);
  // The icon is added before the label and so comes first in the reading, on the right in Arabic.
  if (!icon.empty()) PointAlongReading(row.Icon("icon", icon, 26).node, icon);
  button.label = row.Label("label", words, Strong.In(look == Primary ? Colors::White : Theme::Text)).widget;
  button.label->align = Align::Center;
  button.label->style.letterSpacing = 0.5f;
  return button;
}

Piece<Button> Parent::IconButton(std::string name, std::string_view icon, Look look, float size) const {
  const Box box = Group(std::move(name)).Size(size, size);
  tavix::Button& button = AddButton(box.node, look);
  button.feedback.pressedScale = 0.92f;
  // The face must be rounded before the next line, after which `image` means the icon.
  button.image->cornerRadius = Theme::Round;
  button.image = box.Icon("icon", icon, size / 2).widget;
  return button;
}

void Parent::TurnWithReading() const {
  const Ref<tavix::Button> button = node.Find<tavix::Button>();
  // The sprite's name serves as the icon's name. A button without a picture, or with one that is
  // not an arrow, is left alone.
  if (button && button->image && button->image->sprite) {
    PointAlongReading(button->image->node, button->image->sprite->name);
  }
}

Choice Parent::Tab(std::string name, const Words& words, std::string_view icon) const {
  const Piece<tavix::Button> button = Button(std::move(name), words, Secondary, icon);
  button->image->color = Theme::Raised.WithAlpha(0.92f);
  button->image->borderColor = Theme::Line;
  return {button, AddChosenLook(button, Theme::Accent)};
}

// The toggle gets the overlay to show as `on` and the button that selects it, both from the same
// Choice.
Ref<OptionsToggle> AddOptionsToggle(const Choice& choice) {
  auto& toggle = choice.node.Add<OptionsToggle>();
  toggle.on = choice.on;
  toggle.selectionButton = choice.widget;
  return toggle;
}

Choice Parent::Tile(std::string name, const Words& words, SpritePtr picture, Vec2 size) const {
  constexpr float CaptionHeight = 36, Edge = 6;
  const Box box = Group(std::move(name)).Size(size.x, size.y);
  tavix::Button& button = AddButton(box.node, Secondary);
  // Symbols get some air, photographs fill the tile. A symbol on a tile 200 high has 22 more above
  // it and 5.5 more below. This must be read before the picture is moved away two lines down.
  const float pad = picture && !picture->symbol.empty() ? size.y * 0.11f : 0;
  const Insets aboveCaption{Edge, Edge + pad, Edge, Edge + CaptionHeight + pad / 4};
  button.image = box.Picture("picture", std::move(picture)).Fill(aboveCaption).widget;
  const Piece<Text> caption = box.Label("label", words, {18, true}).Aligned(Align::Center);
  button.label = caption.Fill({Edge, -CaptionHeight - Edge, Edge, Edge}).widget;
  // Brings the top anchor down to the tile's bottom edge. The negative top inset then lifts the
  // caption's top to 42 above that edge, and with 6 below it the caption is 36 high.
  caption.rect.anchorMax = BottomRight;
  caption->style.wrap = true;
  return {{button}, AddChosenLook(button, Theme::Accent)};
}

Stepper Parent::Steps(std::string name) const {
  // The fixed width keeps the arrows in place while the value between them changes in length.
  const Stack row = Row(name + "Steps", 0).Size(232, Theme::TouchSize).Mirrored();
  Hollow(AddFace(row.node));
  const auto arrow = [&row](std::string arrowName, bool forward) -> tavix::Button& {
    return row.IconButton(std::move(arrowName), forward ? "chevron_right" : "chevron_left", Bare).AlongReading().widget;
  };
  tavix::Button& previous = arrow(name + "Previous", false);
  Text& value = row.Label(name, {}, Strong).Width(0).Grow().Aligned(Align::Center).widget;
  // The row's order is the order of creation: the previous arrow, the value, and the next arrow,
  // which is made here last.
  return {{row.node, value}, previous, arrow(name + "Next", true)};
}

}  // namespace tavix::ui
