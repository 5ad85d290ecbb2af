/*
 * Builds the controls that take input. Each one makes a node, draws its parts as children, adds
 * the control component to that node and hands it the parts it works with, such as a handle, a
 * fill or a label. The returned handle is therefore the control itself, and placing it moves all
 * its parts. AddControlBox gives most of them a common size, and AddKnob draws the round grips.
 */
#include <fmt/format.h>

#include "content/kit/finish.h"

namespace tavix::ui {
namespace {

constexpr float ControlWidth = 232;

/// As wide as a column that it is in.
Box AddControlBox(const Parent& parent, std::string name) {
  // A width of 0 fills the breadth of a column. In a row, or with no stack at all, that has no use
  // here, so the control gets its fixed width.
  const Ref<StackLayout> stack = parent.node.Find<StackLayout>();
  return parent.Group(std::move(name)).Size(stack && !stack->horizontal ? 0 : ControlWidth, Theme::TouchSize);
}

Piece<Image> AddKnob(const Parent& parent, float diameter, Color color = Theme::Text) {
  const Piece<Image> knob = parent.Shape("knob", color, Theme::Round).Size(diameter, diameter);
  knob->shadow = {Colors::Black.WithAlpha(0.45f), 6, 2};
  return knob;
}

}  // namespace

Piece<Slider> Parent::Slider(std::string name, float min, float max) const {
  constexpr float Knob = 26;
  const Box box = AddControlBox(*this, std::move(name));
  // The track stops half a knob short of the box at either end, so a knob centred on an end of the
  // track still lies inside the box: a box of 232 has a track of 206.
  const Piece<Image> track = box.Shape("track", Theme::Line, Theme::Round).Fill(Insets::Sides(Knob / 2)).Height(6);
  auto& slider = box.node.Add<tavix::Slider>();
  slider.feedback = SteadyFeedback;
  slider.fill = track.Shape("fill", Theme::Accent, Theme::Round).rect;
  const Piece<Image> knob = AddKnob(track, Knob);
  knob.Shape("dot", Theme::Accent, Theme::Round).Size(10, 10);
  slider.handle = knob.rect;
  slider.SetRange(min, max);
  return slider;
}

Piece<ColorPicker> Parent::ColourPicker(std::string name, float height) const {
  constexpr float Strip = 40;
  // Replaces the touch height that AddControlBox has set.
  const Box box = AddControlBox(*this, std::move(name)).Height(height);
  auto& picker = box.node.Add<tavix::ColorPicker>();
  picker.feedback = SteadyFeedback;

  // White, then the hue fading in to the right, then black rising from the bottom.
  const Piece<Image> square = box.Shape("square", Colors::White, Theme::Corner).Fill({0, 0, Strip + Theme::Gap, 0});
  const Piece<Image> hue = square.Shape("hue", Colors::White, Theme::Corner);
  // The last argument turns the gradient sideways; the shade below goes without it and runs from
  // top to bottom.
  hue->gradient = Image::Gradient{Colors::White.WithAlpha(0), Colors::White, true};
  const Piece<Image> shade = square.Shape("shade", Colors::Black, Theme::Corner);
  shade->gradient = Image::Gradient{Colors::White.WithAlpha(0), Colors::White};
  picker.square = square.rect;
  // The hue layer is handed over as an image, not just as a rect, because its colour depends on
  // the chosen hue. The white and black layers are the same for every hue.
  picker.squareHue = hue.widget;

  const Box strip = box.Group("hueStrip").Fill();
  // Puts the strip's left anchor on the right edge too, so the offsets make it exactly 40 wide
  // there. The square ends 48 short of that edge, which leaves a gap of 8.
  strip.rect.anchorMin.x = 1;
  strip.rect.SetOffsets({-Strip, 0}, {0, 0});
  constexpr int Bands = 6;
  // A gradient blends just two colours, so the rainbow is cut into six bands that meet in equal
  // hues. The first colour is the upper one: band 0 runs from hue 0 at the bottom to 1/6 at its
  // top, and band 5 ends at 1, which is red again.
  for (int band = 0; band < Bands; ++band) {
    const Piece<Image> part = strip.Shape(fmt::format("band{}", band), Colors::White);
    part.rect.anchorMin = {0, float(band) / Bands};
    part.rect.anchorMax = {1, float(band + 1) / Bands};
    part->gradient =
        Image::Gradient{Color::FromHsv({float(band + 1) / Bands, 1, 1}), Color::FromHsv({float(band) / Bands, 1, 1})};
  }
  picker.hueStrip = strip.rect;

  const Piece<Image> ring = square.Shape("handle", Colors::White, Theme::Round).Size(26, 26);
  ring->ring = 4;
  ring->shadow = {Colors::Black.WithAlpha(0.45f), 6, 2};
  picker.squareHandle = ring.rect;
  const Piece<Image> marker = strip.Shape("handle", Theme::Text, Theme::Round).Height(10);
  marker.rect.anchorMin = {0, 0};
  marker.rect.anchorMax = {1, 0};
  marker.rect.size.x = 8;
  marker->shadow = {Colors::Black.WithAlpha(0.45f), 6, 2};
  picker.hueHandle = marker.rect;
  return picker;
}

Piece<Toggle> Parent::Toggle(std::string name) const {
  const Box box = Group(std::move(name)).Size(64, Theme::TouchSize);
  const Piece<Image> off = box.Shape("off", Theme::Sunken, Theme::Round).Height(34);
  Hollow(off.widget);
  // The margins centre each knob in the rounded end of its 34 high pill: (34 - 24) / 2 = 5 here,
  // and (34 - 26) / 2 = 4 for the larger knob of the other state.
  AddKnob(off, 24, Theme::QuietText).At(Left, {5, 0});
  const Piece<Image> on = box.Shape("on", Theme::Accent, Theme::Round).Height(34).Hidden();
  AddKnob(on, 26).At(Right, {4, 0});

  auto& toggle = box.node.Add<tavix::Toggle>();
  toggle.feedback = ButtonFeedback;
  toggle.whenOn = on.node;
  toggle.whenOff = off.node;
  return toggle;
}

Piece<TextField> Parent::Field(std::string name, const Words& placeholder, int characterLimit) const {
  const Box box = AddControlBox(*this, std::move(name)).Mirrored();
  Hollow(AddFace(box.node));
  const Piece<Image> focus = box.Shape("focus", Theme::Accent, Theme::Corner).Hidden();
  focus->ring = 2;
  // The mask cuts off at 12 units from the edges and the texts start 4 further in, so there is a
  // little room inside the cut at both ends.
  const Box window = box.Group("window").Fill(Insets::Sides(12));
  window.node.Add<Mask>();

  TextField& field = box.node.Add<TextField>();
  field.feedback = SteadyFeedback;
  field.characterLimit = characterLimit;
  field.caretColor = Theme::Accent;
  field.whenFocused = focus.node;
  field.placeholder = window.Label("placeholder", placeholder, Body.In(Theme::QuietText)).Fill(Insets::Sides(4)).node;
  field.label = window.Label("value").Fill(Insets::Sides(4)).widget;
  field.label->style.minSize = 0;
  return field;
}

Piece<Dropdown> Parent::Dropdown(std::string name) const {
  constexpr float ListHeight = 264;
  const Box box = AddControlBox(*this, std::move(name)).Mirrored();
  Hollow(AddFace(box.node));
  auto& dropdown = box.node.Add<tavix::Dropdown>();
  dropdown.feedback = {.disabledAlpha = SteadyFeedback.disabledAlpha};
  const Stack row = box.Row("shown").Fill({16, 0, 16, 0});
  dropdown.label = row.Label("value").Width(0).Grow().widget;
  row.Icon("arrow", "expand_more", 28, Theme::QuietText);

  const Piece<Image> list = box.Panel("list").Hidden();
  list->color = Theme::Raised;
  // The list fills the box until its upper anchor is brought down to the bottom edge. The offsets
  // then hang it below the box, from 4 to 264 units down, so it is 260 high.
  list.rect.anchorMax = BottomRight;
  list.rect.SetOffsets({0, -ListHeight}, {0, -4});
  // A canvas of its own, sorted higher, lets the open list cover widgets that come later on the
  // screen.
  list.node.Add<Canvas>().sortOrder = 1;
  const Scroller options = list.List("options");
  options.Fill({6, 6, 4, 6});
  options.content->spacing = 2;
  dropdown.list = list.node;
  dropdown.rows = options.content.node;
  // No options are made here: the dropdown gets the container and a recipe for one row.
  dropdown.row = Template("option", [](Node& node) {
    const Parent option(node);
    option.rect.size.y = Theme::TouchSize;
    AddFace(node).color = Theme::Raised;
    auto& button = node.Add<tavix::Button>();
    button.feedback = ButtonFeedback;
    button.label = option.Label("label").Fill(Insets::Sides(10)).widget;
  });
  return dropdown;
}

Piece<Joystick> Parent::Joystick(std::string name, float diameter) const {
  const Piece<Image> base =
      Shape(std::move(name), Theme::Panel.WithAlpha(0.55f), Theme::Round).Size(diameter, diameter);
  base->border = 2;
  base->borderColor = Theme::QuietText.WithAlpha(0.7f);
  for (const auto& [side, icon] :
       {std::pair{Left, "chevron_left"}, {Right, "chevron_right"}, {Top, "expand_less"}, {Bottom, "expand_more"}}) {
    // The margin of 0 is spelled out because At without one would push each arrow 24 units inward.
    base.Icon("arrow", icon, 28, Theme::QuietText).At(side, {0, 0});
  }
  const Piece<Image> thumb = AddKnob(base, diameter * 0.4f);
  // Comes before the border lines, as Dress sets a border of its own that they replace.
  Dress(thumb.widget, Secondary);
  thumb->border = 2;
  thumb->borderColor = Theme::Accent;

  auto& joystick = base.node.Add<tavix::Joystick>();
  joystick.thumb = thumb.rect;
  return joystick;
}

}  // namespace tavix::ui
