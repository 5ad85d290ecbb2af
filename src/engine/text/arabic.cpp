/*
 * Turns text from typing order into the joined letters and left-to-right order in which it is
 * drawn. Digits are restyled over the whole text first, then it is split into paragraphs, wrapped
 * if a label's width is given, and converted line by line with FriBidi. Wrapping has to come
 * before conversion, because the words of a right-to-left line change places once it is reordered.
 * ToDisplayLine also records where each typed character ended up, as a span between gaps in the
 * drawn text.
 */
#include "platform/arabic.h"

#include <fribidi.h>

#include <algorithm>

#include "engine/text/bidi.h"
#include "engine/text/typesetting.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

constexpr char32_t ArabicZero = 0x660;
constexpr char32_t LigatureFiller = 0xFEFF;  ///< What joining leaves of the second letter of lam-alef.
constexpr std::u32string_view IsolatedForms =
    U"\uFE80\uFE83\uFE85\uFE87\uFE89\uFE8D\uFE8F\uFE93\uFE95\uFE99\uFE9D\uFEA1\uFEA5\uFEA9\uFEAB\uFEAD\uFEAF\uFEB1"
    U"\uFEB5\uFEB9\uFEBD\uFEC1\uFEC5\uFEC9\uFECD\uFED1\uFED5\uFED9\uFEDD\uFEE1\uFEE5\uFEE9\uFEED\uFEEF\uFEF1";

std::u32string Restyled(std::u32string text, Digits digits) {
  // One object serves the whole text, as the form of a digit depends on the characters before it.
  Arabic::DigitForms forms(digits);
  for (char32_t& c : text) c = forms(c);
  return text;
}

bool IsLatinDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsArabicDigit(char32_t c) { return c >= ArabicZero && c <= ArabicZero + 9; }

/// A letter of the Latin alphabet, accented or not; an icon or another symbol is none.
bool IsLatinLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

/// What may stand between the words of a name without ending it.
bool JoinsAName(char32_t c) {
  return IsLatinDigit(c) || IsArabicDigit(c) || std::u32string_view(U" -.'/&+_").find(c) != std::u32string_view::npos;
}

std::vector<std::u32string> Split(std::u32string_view text, char32_t separator) {
  // There is at least one piece, even for empty text; Joined() relies on that when it removes the
  // last line break. Two separators in a row give an empty piece.
  std::vector<std::u32string> pieces(1);
  for (const char32_t c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::vector<std::u32string> Paragraphs(std::string_view text, Digits digits) {
  return Split(Restyled(Utf8::Decode(text), digits), U'\n');
}

bool IsLamAlef(char32_t c) { return c >= 0xFEF5 && c <= 0xFEFC; }

std::string Joined(const std::vector<std::u32string>& lines, Direction paragraph) {
  std::string joined;
  for (const auto& line : lines) joined += Utf8::Encode(engine::ToDisplayLine(line, paragraph).text) + '\n';
  joined.pop_back();
  return joined;
}

/// Adds one paragraph's lines. A word that is too long for a line of its own is cut.
template <class Fits>
void AddWrapped(std::u32string_view paragraph, const Fits& fits, std::vector<std::u32string>& lines) {
  // Each paragraph opens its own line, so an empty one stays as an empty line.
  lines.emplace_back();
  for (const std::u32string& word : Split(paragraph, U' ')) {
    if (!lines.back().empty()) {
      // The whole line is measured again with the word added, since joining and reordering can
      // change its width.
      if (fits(lines.back() + U' ' + word)) {
        lines.back() += U' ' + word;
        continue;
      }
      lines.emplace_back();
    }
    // Where three characters fit, "ab cdefg" becomes "ab", "cde" and "fg". A line takes at least
    // one character even if that is too wide, so the loop moves on.
    for (const char32_t c : word) {
      if (!lines.back().empty() && !fits(lines.back() + c)) lines.emplace_back();
      lines.back() += c;
    }
  }
}

}  // namespace

engine::DisplayLine engine::Unconverted(std::u32string line) {
  DisplayLine display{std::move(line)};
  for (int i = 0; i < std::ssize(display.text); ++i) display.spans.push_back({i, i + 1});
  return display;
}

engine::DisplayLine engine::ToDisplayLine(std::u32string line, Direction paragraph) {
  // Without a right-to-left character nothing is joined or reordered, whatever the paragraph's
  // direction.
  if (std::ranges::none_of(line, Arabic::IsRightToLeft)) return Unconverted(std::move(line));

  // Marks are taken out before joining, as one between lam and alef would keep them apart, and put back after the
  // letter they sit on. A mark with no letter before it is left out.
  std::vector<FriBidiChar> typed;
  // For each typed character, its letter's index in `typed`. Lam, mark, alef gives 0, 0, 1; a mark
  // before any letter keeps -1.
  std::vector<int> letterOf(line.size(), -1);
  std::vector<std::u32string> marks;
  for (int i = 0; i < std::ssize(line); ++i) {
    if (!Arabic::IsVowelMark(line[i])) {
      typed.push_back(line[i]);
      marks.emplace_back();
    } else if (!typed.empty()) {
      marks.back() += line[i];
    }
    letterOf[i] = static_cast<int>(typed.size()) - 1;
  }
  const auto count = static_cast<FriBidiStrIndex>(typed.size());
  std::vector<FriBidiChar> drawn(count);
  std::vector<FriBidiStrIndex> sources(count);
  std::vector<FriBidiLevel> levels(count);
  // FriBidi may write the direction it settled on back into this variable.
  FriBidiParType base = paragraph == Direction::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // `sources` gives the typed index of each drawn position, while `levels` is in typed order and
  // has to be read through `sources`. A result of 0 means failure, and the line is then left as
  // typed.
  if (!fribidi_log2vis(typed.data(), count, &base, drawn.data(), nullptr, sources.data(), levels.data())) {
    return Unconverted(std::move(line));
  }

  DisplayLine display;
  std::vector<DisplayLine::Span> spans(count);
  std::u32string waiting;  // The marks of an alef joined to the lam that is drawn after it.
  for (int i = 0; i < count; ++i) {
    const int source = sources[i], left = static_cast<int>(display.text.size());
    if (drawn[i] != LigatureFiller) {
      // A letter that joins nothing goes back to its plain code. HoldsTypedArabic() builds on
      // this: plain letters in converted text are those without a join.
      display.text += IsolatedForms.find(drawn[i]) != IsolatedForms.npos ? typed[source] : drawn[i];
      display.text += marks[source] + waiting;
      // The filler itself is not written. If it follows its ligature, its marks are added at once;
      // if it comes first, they wait until the ligature is there.
      waiting.clear();
    } else if (i > 0 && IsLamAlef(drawn[i - 1])) {
      display.text += marks[source];
    } else {
      waiting += marks[source];
    }
    const int right = static_cast<int>(display.text.size());
    // An odd level is right-to-left, where a letter begins at its right edge: drawn as character 3
    // without marks, it has the span 4 to 3.
    spans[source] = levels[source] % 2 ? DisplayLine::Span{right, left} : DisplayLine::Span{left, right};
  }
  display.text += waiting;
  for (int i = 0; i < std::ssize(line); ++i) {
    const DisplayLine::Span letter = letterOf[i] < 0 ? DisplayLine::Span{0, 0} : spans[letterOf[i]];
    // A mark gets an empty span at the end of its letter, whose own span already covers it.
    display.spans.push_back(Arabic::IsVowelMark(line[i]) ? DisplayLine::Span{letter.end, letter.end} : letter);
  }
  return display;
}

std::string Arabic::ToDisplay(std::string_view text, Digits digits, Direction paragraph) {
  return Joined(Paragraphs(text, digits), paragraph);
}

std::string Arabic::ToDisplayWrapped(std::string_view text, const Text& label, Digits digits, Direction paragraph) {
  const float width = label.rect.Size().x;
  const auto fits = [&](std::u32string line) {
    const std::string display = Utf8::Encode(engine::ToDisplayLine(std::move(line), paragraph).text);
    // Measured without a width limit, so that the text is not wrapped a second time.
    return engine::SetText(display, label.style).Measure(Infinity).x <= width;
  };
  std::vector<std::u32string> lines;
  for (const auto& typed : Paragraphs(text, digits)) AddWrapped(typed, fits, lines);
  return Joined(lines, paragraph);
}

std::string Arabic::WithDigits(std::string_view text, Digits digits) {
  return Utf8::Encode(Restyled(Utf8::Decode(text), digits));
}

char32_t Arabic::DigitForms::operator()(char32_t c) {
  // Digits are neither left-to-right nor right-to-left here, so they leave the state as it is and
  // a whole number gets one form.
  if (IsRightToLeft(c)) afterArabic_ = true;
  if (IsLeftToRight(c) || c == U'\n') afterArabic_ = false;
  // A name starts with a Latin letter and runs on through digits, spaces and some punctuation. In
  // "Room 5" the 5 still belongs to it; a 5 with no Latin letter before it does not.
  inLatin_ = IsLatinLetter(c) || (inLatin_ && JoinsAName(c));
  const bool toIndic = digits_ == Digits::ArabicIndic || (digits_ == Digits::ArabicBesideLatin && !inLatin_) ||
                       (digits_ == Digits::Context && afterArabic_);
  const bool toLatin = digits_ == Digits::Latin || (digits_ == Digits::ArabicBesideLatin && inLatin_);
  // The two ranges lie 0x630 apart: '1' is 0x31 and becomes 0x661.
  if (toIndic && IsLatinDigit(c)) return c + (ArabicZero - U'0');
  if (toLatin && IsArabicDigit(c)) return c - (ArabicZero - U'0');
  return c;
}

bool Arabic::IsVowelMark(char32_t c) { return (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || c == 0x670; }

bool Arabic::HoldsTypedArabic(std::string_view text) {
  // Drawn, a letter comes after the one it follows in reading; two that would join are never both left plain.
  const std::u32string characters = Utf8::Decode(text);
  const auto plain = [](char32_t c) { return c >= 0x620 && c <= 0x64A; };
  char32_t drawnBefore = 0;
  for (const char32_t c : characters) {
    // Marks stand between letters that join, and would hide the pair.
    if (IsVowelMark(c)) continue;
    // `c` comes first in reading, so it must join to its left and the letter drawn before it to
    // its right. Two letters that join on both sides, such as beh and seen, give true when left
    // plain next to each other.
    if (plain(c) && plain(drawnBefore) && FRIBIDI_IS_JOINING_TYPE_LC(fribidi_get_joining_type(c)) &&
        FRIBIDI_IS_JOINING_TYPE_RC(fribidi_get_joining_type(drawnBefore))) {
      return true;
    }
    drawnBefore = c;
  }
  return false;
}

bool Arabic::IsLeftToRight(char32_t character) { return fribidi_get_bidi_type(character) == FRIBIDI_TYPE_LTR; }

bool Arabic::IsRightToLeft(char32_t character) {
  const FriBidiCharType type = fribidi_get_bidi_type(character);
  return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
}

}  // namespace tavix
