/*
 * Builds the widgets that show something, from single texts and images up to gauges, out of Label
 * and Shape. A compound widget returns a handle whose node is its outer frame and whose widget is
 * the inner part that the game updates. So Size and At act on the frame, while a write through the
 * arrow reaches the text or the fill.
 */
#include "content/kit/finish.h"
#include "game/shell/language/language_selector.h"

namespace tavix::ui {

Piece<Text> Parent::Label(std::string name, const Words& words, Type type) const {
  constexpr float SmallestSize = 9;
  Text& text = node.AddChild(std::move(name)).Add<Text>();
  text.text = WithLineBreaks(words.texts[LanguageIndex()]);
  text.style = {.size = type.size, .minSize = SmallestSize, .bold = type.bold};
  text.color = type.color;
  text.align = Align::Start;
  // The text set above suits the current language only, so translated words also carry a selector
  // with all their texts.
  if (words.IsTranslated()) text.node.Add<LanguageSelector>().texts = words.texts;

  const Ref<StackLayout> stack = node.Find<StackLayout>();
  text.rect.fitWidth = stack && stack->horizontal;
  text.rect.fitHeight = true;
  return text;
}

Piece<Text> Parent::Paragraph(std::string name, const Words& words, Type type) const {
  // Width 0 takes the breadth of the column, which gives the wrapping an edge to break at; the
  // fitHeight set by Label then lets the height follow the lines.
  const Piece<Text> paragraph = Label(std::move(name), words, type).Width(0);
  paragraph->style.wrap = true;
  return paragraph;
}

Piece<Image> Parent::Icon(std::string name, std::string_view icon, float size, Color color) const {
  const Piece<Image> image = Shape(std::move(name), color).Size(size, size);
  image->sprite = IconSprite(icon);
  return image;
}

Piece<Image> Parent::Picture(std::string name, SpritePtr sprite) const {
  const Piece<Image> image = Shape(std::move(name), Colors::White);
  image->sprite = std::move(sprite);
  image->fit = Image::Fit::Inside;
  return image;
}

Piece<Text> Parent::Badge(std::string name, const Words& words, Color color) const {
  const Stack tag = Row(name + "Badge").Height(26).Padded(Insets::Sides(10)).Aligned(Align::Center);
  tag.rect.fitWidth = true;
  Image& face = AddFace(tag.node);
  face.color = color;
  face.cornerRadius = 6;
  face.blocksPointer = false;
  // Weighs brightness by channel to pick a text colour that stands out: yellow gives 0.3 + 0.6 =
  // 0.9 and dark text, pure red gives 0.3 and white text.
  const bool light = 0.3f * color.r + 0.6f * color.g + 0.1f * color.b > 0.6f;
  return {tag.node, tag.Label(std::move(name), words, {16, true, light ? Theme::Sunken : Colors::White}).widget};
}

Piece<Text> Parent::Counter(std::string name, std::string_view icon, Color color) const {
  const Stack pill = Row(name + "Counter").Height(44).Padded({.left = 6, .right = 16}).Unmirrored();
  pill.rect.fitWidth = true;
  Image& face = AddFace(pill.node);
  Hollow(face);
  // Has to follow Hollow, which sets the colour to Sunken; the thin border from there is kept.
  face.color = Theme::Panel;
  face.cornerRadius = Theme::Round;

  const Piece<Image> coin = pill.Shape("coin", color, Theme::Round).Size(32, 32);
  coin->gradient = {Colors::White, {0.8f, 0.72f, 0.72f}};
  coin->border = 2;
  coin->borderColor = Lerp(color, Colors::White, 0.4f);
  coin.Icon("icon", icon, 20, Colors::White);
  const Piece<Text> amount = pill.Label(std::move(name), Words::Plain("0"), Strong).Aligned(Align::Right);
  amount.rect.size.x = 40;
  return {pill.node, amount.widget};
}

Piece<Image> Parent::Bar(std::string name, Color color) const {
  const Piece<Image> track = Shape(name + "Track", Theme::Line.WithAlpha(0.8f), Theme::Round).Height(8);
  const Piece<Image> fill = track.Shape(std::move(name), color, Theme::Round);
  fill->gradient = {{0.8f, 0.72f, 0.72f}, Colors::White, true};
  return {track.node, fill.widget};
}

Dial Parent::Gauge(std::string name, const Words& unit, float diameter, Color color) const {
  constexpr float Sweep = 270;
  constexpr int Ticks = 19;
  const Piece<Image> face = Panel(name + "Gauge").Size(diameter, diameter);
  face->cornerRadius = Theme::Round;
  face->blocksPointer = false;

  const auto arc = [&](std::string arcName, Color arcColor) {
    const Piece<Image> ring =
        face.Shape(std::move(arcName), arcColor, Theme::Round).Fill(Insets::All(diameter * 0.05f));
    ring->ring = diameter * 0.05f;
    ring->fill = Image::Fill::Clockwise;
    // Half the sweep to either side of zero, from -135 to 135 degrees, which leaves a gap of 90.
    ring->fillStart = -Sweep / 2;
    ring->fillSweep = Sweep;
    return ring;
  };
  arc("track", Theme::Line);
  const Piece<Image> fill = arc(name + "Fill", color);
  fill->fillAmount = 0;

  for (int i = 0; i < Ticks; ++i) {
    // 19 ticks make 18 gaps of 15 degrees, hence Ticks - 1: the first stands at 135, the tenth at
    // 0 and the last at -135.
    const Quat turn = AngleAxis(Sweep / 2 - Sweep * i / (Ticks - 1), Axis::Forward);
    const bool major = i % 3 == 0;
    // The same turn carries the tick round the middle and tilts it to lie along the radius. Major
    // ticks are longer but sit nearer the middle, so the outer ends line up: 0.35 + 0.045 / 2 and
    // 0.36 + 0.025 / 2 are both 0.3725 of the diameter.
    face.Shape("tick", Theme::QuietText.WithAlpha(major ? 1 : 0.45f))
        .Size(2, diameter * (major ? 0.045f : 0.025f))
        .At(Middle, Vec2(turn * Axis::Up) * diameter * (major ? 0.35f : 0.36f))
        .node.SetLocalRotation(turn);
  }

  const Piece<Text> value = face.Label(std::move(name), Words::Plain("0"), {diameter * 0.28f, true});
  value.Size(diameter * 0.58f, diameter * 0.4f).At(Middle).Aligned(Align::Center)->style.italic = true;
  face.Label("unit", unit, Small).Size(diameter * 0.44f, 24).At(Bottom, {0, diameter * 0.14f}).Aligned(Align::Center);
  return {{face.node, fill.widget}, value.widget};
}

}  // namespace tavix::ui
