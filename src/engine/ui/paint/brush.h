// Adds widgets to a draw list.
#pragma once

#include "engine/text/typesetting.h"
#include "engine/ui/paint/draw_list.h"
#include "engine/ui/paint/glyph_atlas.h"
#include "engine/ui/survey.h"

namespace tavix::engine {

/// What one rectangle's graphics are painted with.
struct Brush {
  DrawList& list;
  GlyphAtlas& atlas;
  const Shown& shown;
  /// On the screen, a unit of the list is a pixel. In the world, sizes are chosen with no pixel to go by.
  bool onScreen;

  /// Pixels to a unit of the rectangle.
  float Scale() const { return onScreen ? std::max(Length(list.transform.x), Length(list.transform.y)) : 1; }
  /// Whether the rectangle's axes are the window's, so that it can keep to whole pixels.
  bool IsUpright() const;
  /// With the groups' alpha and the hover's light.
  Color Lit(Color color) const;

  void Paint(const Image& image) const;
  void Paint(const Text& text) const;
  void PaintGlyph(const PlacedGlyph& placed, Color color, float grow = 0, float lean = 0) const;
};

}  // namespace tavix::engine
