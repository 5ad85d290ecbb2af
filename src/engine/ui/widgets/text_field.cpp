/*
 * Edits the value as code points, with caret_ an index from 0 to their number, and shows it
 * through a display line that may convert and reorder Arabic. Type and Edit change a decoded copy
 * and move the caret, then hand the text to SetValue, which limits, stores, shows and announces
 * it. The Dispatcher holds the focus, and the caret is drawn only while this field has it.
 */
#include "platform/ui/text_field.h"

#include <algorithm>

#include "engine/text/bidi.h"
#include "engine/text/typesetting.h"
#include "engine/ui/dispatcher.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

constexpr float CaretWidth = 2;
constexpr float BlinkPeriod = 1;
constexpr int LongestValue = 2000;  ///< Where there is no limit, so that a huge paste cannot stall the game.

engine::DisplayLine DisplayOf(const TextField& field) {
  std::u32string typed = Utf8::Decode(field.Value());
  // One dot for each character, so caret indices still match the value.
  if (field.masked) typed.assign(typed.size(), U'•');
  if (!field.convertsArabic) return engine::Unconverted(typed);
  const auto letter =
      std::ranges::find_if(typed, [](char32_t c) { return Arabic::IsLeftToRight(c) || Arabic::IsRightToLeft(c); });
  // The first letter with a direction decides; a value without one, such as "123", runs right to
  // left.
  const bool beginsInLatin = letter != typed.end() && Arabic::IsLeftToRight(*letter);
  return engine::ToDisplayLine(typed, beginsInLatin ? Direction::LeftToRight : Direction::RightToLeft);
}

int LimitOf(const TextField& field) { return field.characterLimit > 0 ? field.characterLimit : LongestValue; }

}  // namespace

void TextField::SetValue(std::string value) {
  value = Utf8::First(value, LimitOf(*this));
  if (value == value_) return;
  value_ = value;
  caret_ = std::min(caret_, Utf8::Length(value_));
  Show();
  // Raises the local copy, as a listener may set value_ again meanwhile.
  onChanged.Raise(value);
}

bool TextField::HasFocus() const { return engine::Dispatcher::Focus() == this; }

void TextField::SetFocus(bool focus) {
  if (focus == HasFocus() || (focus && !IsRunning())) return;
  caret_ = Utf8::Length(value_);
  engine::Dispatcher::SetFocus(focus ? this : nullptr);
}

void TextField::OnEnable() {
  Show();
  if (IsInteractable()) engine::Dispatcher::OfferField();
}

void TextField::OnDisable() {
  SetFocus(false);
  Control::OnDisable();
}

void TextField::OnPress(const Pointer& pointer) {
  // The press that brings focus leaves the caret at the end; only later presses place it.
  if (!HasFocus()) return SetFocus(true);
  if (!label) return;
  const float x = label->rect.PointFromWindow(pointer.position).x;
  const std::vector<float> places = CaretPlaces();
  const auto nearest = std::ranges::min_element(places, {}, [x](float place) { return std::abs(place - x); });
  // CaretPlaces holds at least the starting place, so there is a nearest one, and its index is the
  // caret's.
  caret_ = static_cast<int>(nearest - places.begin());
  Show();
}

void TextField::Type(std::string_view text) {
  std::u32string value = Utf8::Decode(value_), added = Utf8::Decode(text);
  std::erase_if(added, [](char32_t c) { return c < U' '; });
  // Trimmed before the insertion, so that text behind the caret is not pushed out: with 8 of 10
  // used, a paste adds 2. The max covers a value already over the limit.
  added = added.substr(0, std::max<std::ptrdiff_t>(0, LimitOf(*this) - std::ssize(value)));
  value.insert(caret_, added);
  // Moved before SetValue, whose Show draws the caret at this index.
  caret_ += static_cast<int>(added.size());
  SetValue(Utf8::Encode(value));
}

void TextField::Edit(Key key) {
  std::u32string value = Utf8::Decode(value_);
  const int length = static_cast<int>(value.size());
  if (key == Key::Backspace && caret_ > 0) value.erase(--caret_, 1);
  // At the end of the value this erases nothing, since a position equal to the size is allowed.
  if (key == Key::Delete) value.erase(caret_, 1);
  if (key == Key::Home) caret_ = 0;
  if (key == Key::End) caret_ = length;
  if ((key == Key::Left || key == Key::Right) && length > 0) {
    const auto first = DisplayOf(*this).spans.front();
    // A span that begins left of its end runs left to right, so there Right goes forward; in a
    // right-to-left span Left does. The first character decides for the whole value.
    const bool forward = (key == Key::Right) == (first.begin < first.end);
    caret_ = std::clamp(caret_ + (forward ? 1 : -1), 0, length);
  }
  // When only the caret moved SetValue returns early, so the blink is restarted here.
  caretMovedAt_ = Time::RealNow();
  SetValue(Utf8::Encode(value));
}

void TextField::Show() {
  if (placeholder) placeholder->SetActive(value_.empty());
  if (whenFocused) whenFocused->SetActive(HasFocus());
  if (!label) return;
  label->text = Utf8::Encode(DisplayOf(*this).text);
  label->asStored = true;  // What was typed keeps its digits.
  caretMovedAt_ = Time::RealNow();
  ShowCaret();
}

void TextField::ShowCaret() {
  if (!label) return;
  if (!HasFocus()) {
    if (caretImage_) caretImage_->SetEnabled(false);
    label->node.SetLocalPosition({});
    return;
  }
  if (!caretImage_) caretImage_ = label->node.AddChild("caret").Add<Image>();
  const float x = CaretPlaces()[caret_];
  caretImage_->color = caretColor;
  caretImage_->rect.Place({label->rect.pivot.x, 0.5f}, {x, 0}, {CaretWidth, label->style.size * 1.2f});
  caretImage_->SetEnabled(Repeat(Time::RealNow() - caretMovedAt_, BlinkPeriod) < BlinkPeriod * 0.6f);

  const Rect area = engine::Arrange(label->rect).area;
  const float slide = value_.empty() ? 0 : label->node.LocalPosition().x;
  const bool fits = label->PreferredSize().x <= area.Size().x;
  // Slides the label just far enough to show the caret: at 250 in an area from 0 to 200, the slide
  // is held to -250..-50, so 0 becomes -50.
  label->node.SetLocalPosition({fits ? 0 : Clamp(slide, area.min.x - x, area.max.x - x), 0, 0});
}

// One place before the first character and one after each, so "ab" gives three and caret_ indexes
// them directly. In right-to-left text they run leftwards.
std::vector<float> TextField::CaretPlaces() const {
  const engine::DisplayLine display = DisplayOf(*this);
  const engine::SetText set(Utf8::Encode(display.text), label->style);
  const engine::Arranged arranged = engine::Arrange(label->rect);
  const float share = engine::AlignmentShares(label->align, label->verticalAlign, arranged.rightToLeft).x;
  // Centred text 80 wide in an area of 200 starts (200 - 80) * 0.5 = 60 from the left.
  const float left = arranged.area.min.x + (arranged.area.Size().x - set.Measure(Infinity).x) * share;

  std::vector<float> places{left + set.OffsetOf(display.spans.empty() ? 0 : display.spans.front().begin)};
  for (const auto& span : display.spans) places.push_back(left + set.OffsetOf(span.end));
  return places;
}

}  // namespace tavix
