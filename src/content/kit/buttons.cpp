#include <array>

#include "content/kit/finish.h"
#include "game/shell/language/language_selector.h"
#include "platform/lettering.h"

namespace tavix::ui {
namespace {

std::string KeyCaption(Key key) {
  const auto after = [key](Key first) { return static_cast<int>(key) - static_cast<int>(first); };
  if (key <= Key::Z) return {static_cast<char>('A' + after(Key::A))};
  if (key <= Key::Digit0) return std::to_string((after(Key::Digit1) + 1) % 10);
  constexpr std::array Named{"ENTER", "ESC", "BACK", "TAB", "SPACE", "DEL", "HOME", "END"};
  if (key <= Key::End) return Named.at(after(Key::Enter));
  constexpr std::array Arrows{"arrow_back", "arrow_forward", "arrow_upward", "arrow_downward"};
  if (key <= Key::Down) return IconText(Arrows.at(after(Key::Left)));
  return key == Key::Shift ? "SHIFT" : "CTRL";
}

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
  on.node.SetSiblingIndex(0);
  return on.node;
}

/// A stepper's arrow, which points the way its button goes along the reading: in Arabic, "next" points left.
class ReadingArrow : public Component {
 public:
  explicit ReadingArrow(bool forward) : forward_(forward) {}

 private:
  void OnWake() override {
    LanguageSelector::updateLanguage.Subscribe(this, &ReadingArrow::Follow);
    Follow();
  }
  void Follow() { node.Get<Image>().sprite = IconSprite(forward_ != IsArabic() ? "chevron_right" : "chevron_left"); }

  bool forward_;
};

}  // namespace

void Parent::BindKey(Key key, bool hint) const {
  node.FindOrAdd<Control>().keys.push_back(key);
  if (!hint) return;
  const Piece<Text> cap = Badge("key", Words::Plain(KeyCaption(key)), Theme::Sunken).Height(20).At(Bottom, {0, -11});
  cap->style.size = 13;
  cap->color = Theme::QuietText;
  cap.node.Get<StackLayout>().padding = Insets::Sides(6);
  Hollow(cap.node.Get<Image>());
}

Piece<Button> Parent::Button(std::string name, const Words& words, Look look, std::string_view icon) const {
  const Stack row = Row(std::move(name)).Height(Theme::TouchSize).Aligned(Align::Center).Mirrored();
  row->padding = Insets::Sides(20);
  row->shrinks = true;
  if (row.rect.fitWidth) row.rect.size.x = 2 * Theme::TouchSize;
  tavix::Button& button = AddButton(row.node, look);
  if (!icon.empty()) row.Icon("icon", icon, 26);
  button.label = row.Label("label", words, Strong.In(look == Primary ? Colors::White : Theme::Text)).widget;
  button.label->align = Align::Center;
  button.label->style.letterSpacing = 0.5f;
  return button;
}

Piece<Button> Parent::IconButton(std::string name, std::string_view icon, Look look, float size) const {
  const Box box = Group(std::move(name)).Size(size, size);
  tavix::Button& button = AddButton(box.node, look);
  button.feedback.pressedScale = 0.92f;
  button.image->cornerRadius = Theme::Round;
  button.image = box.Icon("icon", icon, size / 2).widget;
  return button;
}

Choice Parent::Tab(std::string name, const Words& words, std::string_view icon) const {
  const Piece<tavix::Button> button = Button(std::move(name), words, Secondary, icon);
  button->image->color = Theme::Raised.WithAlpha(0.92f);
  button->image->borderColor = Theme::Line;
  return {button, AddChosenLook(button, Theme::Accent)};
}

Choice Parent::Tile(std::string name, const Words& words, SpritePtr picture, Vec2 size) const {
  constexpr float CaptionHeight = 36, Edge = 6;
  const Box box = Group(std::move(name)).Size(size.x, size.y);
  tavix::Button& button = AddButton(box.node, Secondary);
  const float pad = picture && !picture->symbol.empty() ? size.y * 0.11f : 0;
  const Insets aboveCaption{Edge, Edge + pad, Edge, Edge + CaptionHeight + pad / 4};
  button.image = box.Picture("picture", std::move(picture)).Fill(aboveCaption).widget;
  const Piece<Text> caption = box.Label("label", words, {18, true}).Aligned(Align::Center);
  button.label = caption.Fill({Edge, -CaptionHeight - Edge, Edge, Edge}).widget;
  caption.rect.anchorMax = BottomRight;
  caption->style.wrap = true;
  return {{button}, AddChosenLook(button, Theme::Accent)};
}

Stepper Parent::Steps(std::string name) const {
  const Stack row = Row(name + "Steps", 0).Size(232, Theme::TouchSize).Mirrored();
  Hollow(AddFace(row.node));
  const auto arrow = [&row](std::string arrowName, bool forward) -> tavix::Button& {
    tavix::Button& button =
        row.IconButton(std::move(arrowName), forward ? "chevron_right" : "chevron_left", Bare).widget;
    button.image->node.Add<ReadingArrow>(forward);
    return button;
  };
  tavix::Button& previous = arrow(name + "Previous", false);
  Text& value = row.Label(name, {}, Strong).Width(0).Grow().Aligned(Align::Center).widget;
  return {{row.node, value}, previous, arrow(name + "Next", true)};
}

}  // namespace tavix::ui
