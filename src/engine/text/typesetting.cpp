/*
 * Turns a string into glyphs, breaks them into lines and gives them pens. The constructor reads
 * the tags, chooses glyphs and fills letters_ at full size. Break cuts letters_ into index ranges
 * for a width, and both Measure and Place work from those lines. Shrinking to fit scales the room
 * instead of setting the letters again. TextCache keeps a finished SetText until the text, style
 * or digits differ.
 */
#include "engine/text/typesetting.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/log.h"
#include "platform/utf8.h"

namespace tavix::engine {
namespace {

constexpr float LineHeight = 1.25f;
constexpr float ArabicLeading = 0.25f;  ///< Its dots and tails need more room between lines.
constexpr float Tolerance = 0.01f;      ///< A text still fits a rectangle that was measured from it.
constexpr std::size_t LongestTag = 24;
constexpr char32_t ArabicZero = 0x660, ArabicDecimalPoint = 0x66B;

bool IsLatinDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsArabicDigit(char32_t c) { return c >= ArabicZero && c <= ArabicZero + 9; }

}  // namespace

SetText::SetText(std::string_view text, const TextStyle& style, Digits digits) : style_(style) {
  std::u32string characters = Utf8::Decode(text);
  Pen pen{.bold = style.bold, .sizes = {style.size}};
  Arabic::DigitForms forms(digits);
  for (std::u32string_view rest = characters; !rest.empty();) {
    // Tags are taken before digits are changed, so the number in a size tag stays readable to
    // atoi.
    if (style.markup && TakeTag(rest, pen)) continue;
    char32_t& next = characters[characters.size() - rest.size()];
    next = forms(next);
    // After an Arabic-Indic digit and before a digit, a point is a decimal point, which Arabic writes its own way.
    const std::size_t at = characters.size() - rest.size();
    // The character before has already been through forms but the one after has not, so a Latin
    // digit is accepted there too.
    if (next == U'.' && at > 0 && at + 1 < characters.size() && IsArabicDigit(characters[at - 1]) &&
        (IsArabicDigit(characters[at + 1]) || IsLatinDigit(characters[at + 1]))) {
      next = ArabicDecimalPoint;
    }
    const std::u32string_view before = rest;
    const Glyph glyph = Fonts::Take(rest, pen.bold > 0);
    // An emoji of several characters becomes one Letter, known by its first character and that
    // character's index in the text with its markup.
    Add(glyph, before.front(), static_cast<int>(characters.size() - before.size()), pen);
    plain_ += Utf8::Encode(before.substr(0, before.size() - rest.size()));
  }
  SetNumbersApart();
}

// Runs after the last Add, because it needs the letters on both sides of a space. Marks are left
// out of the list, so that neighbours are whole letters.
void SetText::SetNumbersApart() {
  // The Arabic-Indic one is a stroke like an alef: beside an Arabic word, a single space would join the two. A unit
  // of one letter ("٢٣س") stays as close as it is.
  std::vector<Letter*> shown;
  for (Letter& letter : letters_) {
    if (!letter.onLetter) shown.push_back(&letter);
  }
  const auto at = [&shown](std::ptrdiff_t i) {
    return i >= 0 && i < std::ssize(shown) ? shown[static_cast<std::size_t>(i)]->character : U'\0';
  };
  // Two right-to-left letters in a row, counted away from the space, make a word.
  const auto word = [&at](std::ptrdiff_t i, std::ptrdiff_t away) {
    return Arabic::IsRightToLeft(at(i)) && Arabic::IsRightToLeft(at(i + away));
  };
  for (std::ptrdiff_t i = 0; i < std::ssize(shown); ++i) {
    if (at(i) == U' ' &&
        ((IsArabicDigit(at(i - 1)) && word(i + 1, 1)) || (word(i - 1, -1) && IsArabicDigit(at(i + 1))))) {
      shown[static_cast<std::size_t>(i)]->advance *= 2;
    }
  }
}

// Takes a known tag off the text and applies it to the pen. An unknown or malformed one returns
// false and is shown as written. The closing bracket must lie within the first LongestTag
// characters.
bool SetText::TakeTag(std::u32string_view& text, Pen& pen) {
  const std::size_t close = text.front() == U'<' ? text.substr(0, LongestTag).find(U'>') : text.npos;
  if (close == text.npos) return false;
  const std::string tag = Utf8::Encode(text.substr(1, close - 1));
  // Without an equals sign, find gives npos, which wraps to 0, so the value is the whole tag.
  const std::string value = tag.substr(tag.find('=') + 1);

  if (tag == "b" || tag == "/b") {
    pen.bold += tag == "b" ? 1 : -1;
  } else if (const int size = std::atoi(value.c_str()); tag.starts_with("size=") && size > 0) {
    pen.sizes.push_back(static_cast<float>(size));
  } else if (tag.starts_with("color=") && Color::Parse(value)) {
    pen.colors.push_back(Color::Parse(value));
  } else if (tag == "/size") {
    // The style's own size stays at the bottom, because Add reads the back of the stack.
    if (pen.sizes.size() > 1) pen.sizes.pop_back();
  } else if (tag == "/color") {
    if (pen.colors.size() > 1) pen.colors.pop_back();
  } else {
    return false;
  }
  text.remove_prefix(close + 1);
  return true;
}

void SetText::Add(Glyph glyph, char32_t character, int codePoint, const Pen& pen) {
  const float size = pen.sizes.back();
  // A mark joins the last letter that is not itself a mark. A mark that opens the text has no such
  // letter and is added like a letter.
  if (Arabic::IsVowelMark(character) && !letters_.empty()) {
    auto base = letters_.end() - 1;
    while (base->onLetter && base != letters_.begin()) --base;
    if (!base->onLetter) {
      // Until the typeface places it, the mark sits at the end of the letter's advance. Pushing
      // may move the letters in memory, so base is found again afterwards.
      letters_.push_back({glyph, character, codePoint, size, 0, pen.colors.back(), Vec2{base->glyph.advance, 0}});
      base = letters_.end() - 1;
      while (base->onLetter) --base;
      std::u32string cluster;
      for (auto letter = base; letter != letters_.end(); ++letter) cluster += letter->character;
      // The whole cluster is placed anew with each further mark, since a later mark can change the
      // glyphs of earlier ones. An empty answer keeps the provisional places.
      const std::vector<PlacedMark> marks = Fonts::PlaceMarks(cluster, base->glyph);
      for (std::size_t i = 0; i < marks.size(); ++i) {
        base[static_cast<std::ptrdiff_t>(i) + 1].glyph = marks[i].glyph;
        base[static_cast<std::ptrdiff_t>(i) + 1].onLetter = marks[i].offset;
      }
      return;
    }
  }
  if (!letters_.empty()) {
    Letter& last = letters_.back();
    last.advance += Fonts::Kerning(last.glyph, glyph) * size;
    // Spacing would tear joined Arabic letters apart. It is added when another letter follows, so
    // the text's last letter gets none.
    if (!Arabic::IsRightToLeft(last.character) && !last.onLetter) last.advance += style_.letterSpacing;
  }
  letters_.push_back({glyph, character, codePoint, size, glyph.advance * size, pen.colors.back()});
}

std::vector<SetText::Line> SetText::Break(float width) const {
  std::vector<Line> lines;
  // Running one past the last letter closes the final paragraph. Even an empty text gives one
  // line, which the call to front() below relies on.
  for (int begin = 0, end = 0; end <= std::ssize(letters_); ++end) {
    if (end < std::ssize(letters_) && letters_[end].character != U'\n') continue;
    BreakParagraph(begin, end, style_.wrap ? width + Tolerance : Infinity, lines);
    begin = end + 1;
  }
  lines.front().gapAbove = 0;
  return lines;
}

// Letters of a backward paragraph are stored as drawn, left to right, so reading starts at the
// end. Lines are still added from top to bottom.
void SetText::BreakParagraph(int begin, int end, float width, std::vector<Line>& lines) const {
  const auto paragraph = std::span(letters_).subspan(begin, end - begin);
  const bool backward = std::ranges::count_if(paragraph, Arabic::IsRightToLeft, &Letter::character) >
                        std::ranges::count_if(paragraph, Arabic::IsLeftToRight, &Letter::character);
  const int count = end - begin;
  const auto read = [&](int nth) -> const Letter& { return paragraph[backward ? count - 1 - nth : nth]; };

  int first = 0;
  do {
    int stop = first, space = 0;
    for (float used = 0; stop < count; ++stop) {
      if (read(stop).character == U' ') space = stop;
      used += read(stop).advance;
      // A line takes at least one letter, however narrow the width, or the loop would not advance.
      if (used > width && stop > first) break;
    }
    // With advances of 1 and width 3, "ab cd" overflows at c; the line ends at the space, which is
    // dropped, and the next starts at c. Without a space, the word itself is cut.
    const bool atSpace = stop < count && space > first;
    if (atSpace) stop = space;
    // Read positions count from the end when backward: in a paragraph of letters 0 to 4, the first
    // two read are 3 and 4.
    lines.push_back(backward ? MakeLine(end - stop, end - first) : MakeLine(begin + first, begin + stop));
    lines.back().gapAbove += backward ? lines.back().size * ArabicLeading : 0;
    first = stop + atSpace;
  } while (first < count);
}

SetText::Line SetText::MakeLine(int begin, int end) const {
  // An empty line takes the style's size, so a blank line keeps its height.
  Line line{begin, end, 0, begin == end ? style_.size : 0};
  for (int i = begin; i < end; ++i) {
    line.width += letters_[i].advance;
    line.size = std::max(line.size, letters_[i].size);
  }
  line.gapAbove = line.size * LineHeight * (style_.lineSpacing - 1);
  return line;
}

Vec2 SetText::SizeOf(const std::vector<Line>& lines) {
  Vec2 size{0};
  for (const Line& line : lines) size = {std::max(size.x, line.width), size.y + line.gapAbove + line.size * LineHeight};
  return size;
}

float SetText::ScaleToFit(Vec2 room) const {
  if (style_.minSize <= 0) return 1;
  float size = style_.size;
  // Trying size 20 for a style of 40 means measuring at full size in twice the room, which also
  // wraps anew. Stops at minSize even if the text still does not fit.
  for (; size > style_.minSize; size = std::max(size - 1, style_.minSize)) {
    const Vec2 scaledRoom = room * (style_.size / size);
    const Vec2 needed = Measure(scaledRoom.x);
    if (needed.x <= scaledRoom.x + Tolerance && needed.y <= scaledRoom.y + Tolerance) break;
  }
  return size / style_.size;
}

std::vector<PlacedGlyph> SetText::Place(Rect box, Vec2 align) const {
  const Vec2 room = box.Size();
  const float scale = ScaleToFit(room);
  const std::vector<Line> lines = Break(room.x / scale);
  // A text taller than the box gives a negative remainder, so it overflows by the same shares.
  float top = box.max.y - (room.y - SizeOf(lines).y * scale) * align.y;

  std::vector<PlacedGlyph> placed;
  placed.reserve(letters_.size());
  for (const Line& line : lines) {
    top -= line.gapAbove * scale;
    // Puts the middle of capitals at the middle of the line: at size 100 the line is 125 high and
    // the baseline 95.5 below its top, 33 below the middle at 62.5.
    Vec2 pen{box.min.x + (room.x - line.width * scale) * align.x,
             top - line.size * scale * (LineHeight / 2 + CapitalMiddle)};
    Vec2 letterPen = pen;
    for (const Letter& letter : std::span(letters_).subspan(line.begin, line.end - line.begin)) {
      if (letter.onLetter) {
        // The pen has already passed the letter, so a mark is measured from letterPen.
        placed.push_back(
            {letter.glyph, letterPen + *letter.onLetter * letter.size * scale, letter.size * scale, letter.color});
        continue;
      }
      letterPen = pen;
      if (letter.character != U' ') placed.push_back({letter.glyph, pen, letter.size * scale, letter.color});
      pen.x += letter.advance * scale;
    }
    top -= line.size * scale * LineHeight;
  }
  return placed;
}

// Counts code points of the text with its markup. An index inside an emoji of several code points
// lies after the whole emoji.
float SetText::OffsetOf(int codePoint) const {
  float offset = 0;
  for (const Letter& letter : letters_) offset += letter.codePoint < codePoint ? letter.advance : 0;
  return offset;
}

// The reference lasts until a call for the same Text finds a change and sets it anew in place.
const SetText& TextCache::Of(const Text& text) {
  TextCache& cache = *text.cache_;
  const Digits digits = text.asStored || !Text::shownDigits ? Digits::AsWritten : Text::shownDigits();
  if (!cache.set_ || cache.source_ != text.text || cache.digits_ != digits || cache.set_->Style() != text.style) {
    cache.source_ = text.text;
    cache.digits_ = digits;
    cache.set_.emplace(text.text, text.style, digits);
    // Checked when the text is set anew, so an unchanged text is not logged at every call.
    if (!text.asStored && Arabic::HoldsTypedArabic(text.text)) {
      const Ref<Node> holder = text.node.Parent();
      Log::Error("\"{}/{}\" shows Arabic as typed, which reads unjoined and backwards: \"{}\"",
                 holder ? holder->name : "", text.node.name, text.text);
    }
  }
  return *cache.set_;
}

}  // namespace tavix::engine
