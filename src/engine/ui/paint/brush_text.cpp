/*
 * Paints texts, and the glyphs that images use as symbols, each as one four-cornered piece of the
 * atlas. Paint() places a text's glyphs, and PaintGlyph() chooses the raster size and adds the
 * piece. Small type on an upright screen canvas lands on whole pixels; other type is scaled from
 * its raster.
 */
#include <algorithm>

#include "engine/ui/paint/brush.h"

namespace tavix::engine {
namespace {

constexpr int WorldSize = 64;     ///< Pixels that type in the world is rasterised at.
constexpr int LargestExact = 48;  ///< Above this, sizes come in steps, so that a growing text does not flood the atlas.
constexpr float ItalicLean = 0.2f;

int RasterSize(float pixels) {
  const int size = std::clamp(RoundToInt(pixels), 1, GlyphAtlas::LargestSize);
  // Rounds up to a multiple of 8: 49 gives 56, 57 gives 64.
  return size <= LargestExact ? size : (size + 7) / 8 * 8;
}

}  // namespace

bool Brush::IsUpright() const {
  const Affine& to = list.transform;
  return onScreen && to.x.y == 0 && to.y.x == 0 && to.x.x > 0 && to.y.y > 0;
}

Color Brush::Lit(Color color) const { return Lerp(color, Colors::White, shown.light).WithAlpha(color.a * shown.alpha); }

void Brush::Paint(const Text& text) const {
  const Vec2 align = AlignmentShares(text.align, text.verticalAlign, shown.rightToLeft);
  const std::vector<PlacedGlyph> glyphs = TextCache::Of(text).Place(shown.area, align);
  const float lean = text.style.italic ? ItalicLean : 0;
  const auto faded = [&](Color color) { return color.WithAlpha(color.a * text.color.a); };
  if (text.outline > 0) {
    // All outlines go first, so that none covers a neighbour's fill.
    for (const PlacedGlyph& glyph : glyphs) PaintGlyph(glyph, faded(text.outlineColor), text.outline, lean);
  }
  for (const PlacedGlyph& glyph : glyphs) PaintGlyph(glyph, glyph.color ? faded(*glyph.color) : text.color, 0, lean);
}

void Brush::PaintGlyph(const PlacedGlyph& placed, Color color, float grow, float lean) const {
  if (!(placed.size > 0)) return;
  const int size = onScreen ? RasterSize(placed.size * Scale()) : WorldSize;
  float unit = placed.size / size;
  Vec2 pen = placed.pen;
  int phase = 0;
  if (IsUpright() && size <= LargestExact) {
    // Pixel for pixel, to stay sharp: the fraction of the pen's x is rasterised into the glyph.
    const Vec2 pixel = list.transform(pen);
    // A pen at 10.6 keeps pixel 10 and turns the 0.6 into a phase. The remainder guards against a
    // product that rounds up to Phases.
    phase = static_cast<int>((pixel.x - std::floor(pixel.x)) * GlyphAtlas::Phases) % GlyphAtlas::Phases;
    pen = list.transform.Undo({std::floor(pixel.x), std::round(pixel.y)});
    // One raster pixel to one of the window, even where the size was rounded from 20.3 to 20.
    unit = 1 / Scale();
  }

  const GlyphAtlas::Slot& slot = atlas.Find(placed.glyph, size, grow / unit, phase);
  // A blank, such as a space, has nothing to draw.
  if (slot.pixels.Size().x == 0) return;
  color = Lit(placed.glyph.coloured ? Colors::White.WithAlpha(color.a) : color);
  const auto corner = [&](float x, float y, float u, float v) {
    // Leans about the middle of the capitals, so that italics stay centred.
    return DrawList::Point{pen + Vec2(x + lean * (y - size * CapitalMiddle), y) * unit, {u, v}, color};
  };
  const auto [min, max] = slot.pixels;
  const Vec2 from = slot.topLeft, to = slot.bottomRight;
  list.Use(atlas.Sheet());
  list.Add({corner(min.x, min.y, from.x, to.y), corner(max.x, min.y, to.x, to.y), corner(max.x, max.y, to.x, from.y),
            corner(min.x, max.y, from.x, from.y)});
}

}  // namespace tavix::engine
