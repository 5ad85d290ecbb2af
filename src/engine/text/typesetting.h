// From a text to glyphs in their places. Lengths are in the unit of the style's size, y up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/fonts.h"
#include "platform/ui/text.h"

namespace tavix::engine {

struct PlacedGlyph {
  Glyph glyph;
  Vec2 pen;
  float size;
  std::optional<Color> color;  ///< From markup.
};

/// A text with its markup read and its glyphs chosen, ready to be broken into lines of any width.
class SetText {
 public:
  /// `digits` changes the digits outside markup.
  /// Latin or Arabic-Indic `digits` change the digits outside markup.
  SetText(std::string_view text, const TextStyle& style, Digits digits = Digits::AsWritten);

  const TextStyle& Style() const { return style_; }
  /// Without its markup.
  const std::string& Plain() const { return plain_; }
  /// At full size; wrapped to `width` if the style wraps.
  Vec2 Measure(float width) const { return SizeOf(Break(width)); }
  /// `align` runs from (0, 0), the top left, to (1, 1).
  std::vector<PlacedGlyph> Place(Rect box, Vec2 align) const;
  /// Of a text of one line: how far along it the gap before a code point lies.
  float OffsetOf(int codePoint) const;

 private:
  struct Letter {
    Glyph glyph;
    char32_t character;
    int codePoint;
    float size, advance;
    std::optional<Color> color;
    /// A vowel mark is drawn here from the pen of the letter before it, in shares of its size, and takes no room.
    std::optional<Vec2> onLetter;
  };
  struct Line {
    int begin, end;
    float width = 0, size = 0;
    float gapAbove = 0;
  };
  struct Pen {
    int bold = 0;
    std::vector<float> sizes;
    std::vector<std::optional<Color>> colors{std::nullopt};
  };

  static bool TakeTag(std::u32string_view& text, Pen& pen);
  void SetNumbersApart();
  void Add(Glyph glyph, char32_t character, int codePoint, const Pen& pen);
  std::vector<Line> Break(float width) const;
  void BreakParagraph(int begin, int end, float width, std::vector<Line>& lines) const;
  Line MakeLine(int begin, int end) const;
  float ScaleToFit(Vec2 room) const;
  static Vec2 SizeOf(const std::vector<Line>& lines);

  TextStyle style_;
  std::string plain_;
  std::vector<Letter> letters_;
};

/// Sets a Text anew only when its words or style have changed.
class TextCache {
 public:
  static const SetText& Of(const Text& text);

 private:
  std::string source_;
  Digits digits_ = Digits::AsWritten;
  std::optional<SetText> set_;
};

}  // namespace tavix::engine
