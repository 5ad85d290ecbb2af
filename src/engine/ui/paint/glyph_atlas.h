// Glyphs as they have been asked for, packed in rows on one texture.
#pragma once

#include <unordered_map>

#include "engine/text/fonts.h"

namespace tavix::engine {

class GlyphAtlas {
 public:
  static constexpr int LargestSize = 320;  ///< In pixels. Larger type is magnified.
  static constexpr int Phases = 3;         ///< Places within one pixel that a glyph can be drawn at.

  struct Slot {
    Rect pixels;                ///< From the pen, y up. Empty for a blank.
    Vec2 topLeft, bottomRight;  ///< In texture coordinates.
  };

  explicit GlyphAtlas(bool mipmaps);

  const Slot& Find(Glyph glyph, int size, float grow, int phase);
  const TexturePtr& Sheet() const { return sheet_; }
  /// Texture coordinates of plain white.
  Vec2 White() const { return 1.f / sheet_->Size(); }
  /// Rises when the atlas was full and began again: the slots given out before are void.
  int Generation() const { return generation_; }

 private:
  void Reset(int side);
  Slot Pack(const GlyphPicture& glyph);

  TexturePtr sheet_ = std::make_shared<Texture>(Picture());
  std::unordered_map<std::uint64_t, Slot> slots_;
  int margin_;
  int x_ = 0, y_ = 0, rowHeight_ = 0;
  int generation_ = 0;
};

}  // namespace tavix::engine
