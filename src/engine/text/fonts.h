// The game's typefaces as one font: each character comes from the first that has it. Lengths are shares of the size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/texture.h"

namespace tavix::engine {

/// How far above the baseline the middle of a capital lies. Icons and emoji are centred there too.
inline constexpr float CapitalMiddle = 0.33f;

struct Glyph {
  std::uint8_t face = 0;
  std::uint32_t index = 0;
  float advance = 0;
  bool coloured = false;
};

struct GlyphPicture {
  Picture picture;  ///< White, unless the glyph has colours of its own.
  Vec2 topLeft;     ///< In pixels from the pen, y up.
};

struct PlacedMark {
  Glyph glyph;
  Vec2 offset;
};

namespace Fonts {

/// Throws StartupError when a file is missing. The others call it when they must.
void Load();
/// The glyph that `text` begins with, which is taken off it: one character, or all those of one emoji.
Glyph Take(std::u32string_view& text, bool bold);
float Kerning(Glyph left, Glyph right);
/// The glyphs that the typeface draws for the vowel marks of `cluster`, a letter and the marks on it, each with where
/// it is drawn from against the letter's pen. Marks that it draws as one leave glyphs that draw nothing. Empty when
/// the letter is not from a typeface that places marks.
std::vector<PlacedMark> PlaceMarks(std::u32string_view cluster, Glyph letter);
/// In pixels: the size, how far the shape is grown on every side, and how far it is moved right.
GlyphPicture Rasterise(Glyph glyph, float size, float grow = 0, float shift = 0);

}  // namespace Fonts
}  // namespace tavix::engine
