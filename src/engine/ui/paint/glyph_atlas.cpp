/*
 * Rasterises a glyph when it is first asked for and copies it into a square sheet, filling rows
 * from left to right. When the next row would run off the sheet, everything is wiped, the side
 * doubles up to a limit and the generation rises, so slots and texture coordinates taken earlier
 * must be fetched again.
 */
#include "engine/ui/paint/glyph_atlas.h"

#include <algorithm>
#include <utility>

namespace tavix::engine {
namespace {

constexpr int FirstSide = 1024, LargestSide = 2048;
constexpr int WhiteSide = 8;
constexpr float GrowSteps = 4;  ///< To a pixel.

}  // namespace

GlyphAtlas::GlyphAtlas(bool mipmaps) : margin_(mipmaps ? 4 : 1) {
  sheet_->mipmaps = mipmaps;
  Reset(FirstSide);
}

void GlyphAtlas::Reset(int side) {
  sheet_->picture = Picture(side, side, {255, 255, 255, 0});
  for (int y = 0; y < WhiteSide; ++y) std::fill_n(&sheet_->picture.At(0, y), WhiteSide, Color32{});
  sheet_->Changed();
  slots_.clear();
  // Packing begins to the right of the white block, which keeps the corner that White points into.
  x_ = rowHeight_ = WhiteSide;
  y_ = 0;
  ++generation_;
}

const GlyphAtlas::Slot& GlyphAtlas::Find(Glyph glyph, int size, float grow, int phase) {
  // Rounded to quarter pixels, so that nearly equal growths share a slot: 0.3 gives 1.7, cut to 1
  // step, which is rasterised as 0.25.
  const auto steps = static_cast<std::uint64_t>(Clamp(grow * GrowSteps + 0.5f, 0, 255));
  const std::uint64_t key = steps << 48 | std::uint64_t(size) << 32 | phase << 24 | glyph.face << 16 | glyph.index;
  if (const auto found = slots_.find(key); found != slots_.end()) return found->second;
  const Slot slot = Pack(Fonts::Rasterise(glyph, size, steps / GrowSteps, static_cast<float>(phase) / Phases));
  // Stored only once Pack is done, as Pack may empty slots_ through Reset.
  return slots_[key] = slot;
}

GlyphAtlas::Slot GlyphAtlas::Pack(const GlyphPicture& glyph) {
  const Picture& picture = glyph.picture;
  if (picture.pixels.empty()) return {};
  const int side = sheet_->picture.width;
  const int width = picture.width + 2 * margin_, height = picture.height + 2 * margin_;
  if (x_ + width > side) {
    y_ += std::exchange(rowHeight_, 0);
    x_ = 0;
  }
  if (y_ + height > side) Reset(std::min(2 * side, LargestSide));

  for (int row = 0; row < picture.height; ++row) {
    const auto source = picture.pixels.begin() + row * picture.width;
    std::copy_n(source, picture.width, &sheet_->picture.At(x_ + margin_, y_ + margin_ + row));
  }
  sheet_->Changed();

  // One clear pixel on each side keeps the edges smooth when the glyph is turned or scaled.
  const Vec2 size = Vec2(picture.width, picture.height) + 2.f, corner = Vec2(x_, y_) + (margin_ - 1.f);
  const Vec2 bottomLeft = glyph.topLeft + Vec2(-1, 1 - size.y);
  x_ += width;
  rowHeight_ = std::max(rowHeight_, height);
  return {{bottomLeft, bottomLeft + size}, corner / sheet_->Size(), (corner + size) / sheet_->Size()};
}

}  // namespace tavix::engine
