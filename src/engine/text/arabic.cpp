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

bool IsVowelMark(char32_t c) { return (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || c == 0x670; }

std::u32string Restyled(std::u32string text, Digits digits) {
  bool afterArabic = false;
  for (char32_t& c : text) {
    if (Arabic::IsRightToLeft(c)) afterArabic = true;
    if (Arabic::IsLeftToRight(c) || c == U'\n') afterArabic = false;
    const bool toIndic = digits == Digits::ArabicIndic || (digits == Digits::Context && afterArabic);
    if (toIndic && c >= U'0' && c <= U'9') c += ArabicZero - U'0';
    if (digits == Digits::Latin && c >= ArabicZero && c <= ArabicZero + 9) c -= ArabicZero - U'0';
  }
  return text;
}

std::vector<std::u32string> Split(std::u32string_view text, char32_t separator) {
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

/// Without vowel marks, which would keep lam and alef from joining.
std::vector<std::u32string> Paragraphs(std::string_view text, Digits digits) {
  std::u32string typed = Restyled(Utf8::Decode(text), digits);
  std::erase_if(typed, IsVowelMark);
  return Split(typed, U'\n');
}

std::string Joined(const std::vector<std::u32string>& lines, Direction paragraph) {
  std::string joined;
  for (const auto& line : lines) joined += Utf8::Encode(engine::ToDisplayLine(line, paragraph).text) + '\n';
  joined.pop_back();
  return joined;
}

/// Adds one paragraph's lines. A word that is too long for a line of its own is cut.
template <class Fits>
void AddWrapped(std::u32string_view paragraph, const Fits& fits, std::vector<std::u32string>& lines) {
  lines.emplace_back();
  for (const std::u32string& word : Split(paragraph, U' ')) {
    if (!lines.back().empty()) {
      if (fits(lines.back() + U' ' + word)) {
        lines.back() += U' ' + word;
        continue;
      }
      lines.emplace_back();
    }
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
  if (std::ranges::none_of(line, Arabic::IsRightToLeft)) return Unconverted(std::move(line));

  const std::vector<FriBidiChar> typed(line.begin(), line.end());
  const auto count = static_cast<FriBidiStrIndex>(typed.size());
  std::vector<FriBidiChar> drawn(count);
  std::vector<FriBidiStrIndex> sources(count);
  std::vector<FriBidiLevel> levels(count);
  FriBidiParType base = paragraph == Direction::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (!fribidi_log2vis(typed.data(), count, &base, drawn.data(), nullptr, sources.data(), levels.data())) {
    return Unconverted(std::move(line));
  }

  DisplayLine display{.spans = std::vector<DisplayLine::Span>(count)};
  for (int i = 0; i < count; ++i) {
    const int source = sources[i], left = static_cast<int>(display.text.size());
    if (drawn[i] != LigatureFiller && !IsVowelMark(line[source])) {
      display.text += IsolatedForms.find(drawn[i]) != IsolatedForms.npos ? line[source] : drawn[i];
    }
    const int right = static_cast<int>(display.text.size());
    display.spans[source] = levels[source] % 2 ? DisplayLine::Span{right, left} : DisplayLine::Span{left, right};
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
    return engine::SetText(display, label.style).Measure(Infinity).x <= width;
  };
  std::vector<std::u32string> lines;
  for (const auto& typed : Paragraphs(text, digits)) AddWrapped(typed, fits, lines);
  return Joined(lines, paragraph);
}

std::string Arabic::WithDigits(std::string_view text, Digits digits) {
  return Utf8::Encode(Restyled(Utf8::Decode(text), digits));
}

bool Arabic::IsLeftToRight(char32_t character) { return fribidi_get_bidi_type(character) == FRIBIDI_TYPE_LTR; }

bool Arabic::IsRightToLeft(char32_t character) {
  const FriBidiCharType type = fribidi_get_bidi_type(character);
  return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
}

}  // namespace tavix
