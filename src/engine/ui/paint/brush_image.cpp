/*
 * Paints an image as polygons in the draw list. Shape's constructor settles texture, area, corners
 * and edge softness; its Paint() then builds closed outlines at several insets and joins
 * neighbours with bands. The outlines of one Shape all have 4 * (cornerSteps_ + 1) points, which
 * Band() needs to pair them by index. A partial fill paints the same shape under the list's cuts,
 * and a sprite with a symbol is painted as a glyph instead.
 */
#include <algorithm>

#include "engine/ui/paint/brush.h"
#include "platform/utf8.h"

namespace tavix::engine {
namespace {

using Point = DrawList::Point;
using Contour = std::vector<Point>;

/// In pixels. A plain shape larger than this is worth a draw call of its own, without the texture.
constexpr float LargeArea = 6000;

/// One image as contours, each a set distance inside its edge, and the bands between them.
class Shape {
 public:
  Shape(const Brush& brush, const Image& image) : brush_(brush), image_(image), area_(brush.shown.area) {
    if (image.sprite && image.sprite->texture) {
      FitTexture(*image.sprite);
    } else {
      // At scale 1, 100 by 50 is 5000 pixels and keeps to the glyph sheet, so it can share a batch
      // with text; 100 by 80 is 8000 and goes without.
      const bool large = area_.Size().x * area_.Size().y * brush.Scale() * brush.Scale() > LargeArea;
      brush.list.Use(large ? nullptr : brush.atlas.Sheet());
      // Both corners are one point, so every vertex samples the same spot of the sheet.
      uv_ = {brush.atlas.White(), brush.atlas.White()};
    }
    // After the fitting, which may shrink the area, and before depth and radius are taken from it.
    if (brush.IsUpright()) SnapToPixels();
    const Vec2 size = area_.Size();
    depth_ = std::min(size.x, size.y) / 2;
    // At most half the shorter side: a radius of 50 on 200 by 40 becomes 20.
    radius_ = std::min(image.cornerRadius, depth_);
    const bool sharp = !brush.onScreen || (brush.IsUpright() && radius_ == 0 && image.slant == 0);
    fringe_ = sharp ? 0 : 0.5f / brush.Scale();
    const float reach = (radius_ + (image.shadow.color.a > 0 ? image.shadow.blur / 4 : 0)) * brush.Scale();
    // Steps grow with the root of the reach in pixels: 16 gives 1 + int(4.8) = 5. With none, each
    // corner is a single point.
    cornerSteps_ = reach > 0 ? std::min(24, 1 + static_cast<int>(1.2f * std::sqrt(reach))) : 0;
  }

  Rect Area() const { return area_; }

  void Paint() const {
    if (image_.shadow.color.a > 0 && image_.shadow.blur > 0) PaintShadow();
    const Color border = image_.borderColor.WithAlpha(image_.borderColor.a * image_.color.a);
    const bool bordered = image_.border > 0;
    // Works from the outside in, `last` being the outline that the next one joins. A border of 4
    // with a fringe of 0.5 has outlines at -0.5, clear, then 0.5 and 3.5 in its own colour, and
    // 4.5 in the body's.
    Contour last = bordered ? At(fringe_, border) : Body(fringe_);
    const auto stepTo = [&](Contour next) { Band(std::exchange(last, next), next); };

    if (fringe_ > 0) Band(Faded(bordered ? At(-fringe_, border) : Body(-fringe_)), last);
    if (bordered) {
      // A border no wider than its two soft edges has no solid middle.
      if (const float inner = image_.border - fringe_; inner > fringe_) stepTo(At(inner, border));
      stepTo(Body(image_.border + fringe_));
    }
    // Without a ring the innermost outline is filled. A ring of 10 with a fringe of 0.5 fades out
    // between 9.5 and 10.5 and leaves the middle empty.
    if (image_.ring <= 0) return brush_.list.Add(last);
    stepTo(Body(std::max(fringe_, image_.ring - fringe_)));
    stepTo(Faded(Body(image_.ring + fringe_)));
  }

 private:
  void FitTexture(const Sprite& sprite) {
    brush_.list.Use(sprite.texture);
    uv_ = sprite.area;
    // Units per texture pixel on each axis. A 100 by 100 sprite in 200 by 100 has (2, 1): Inside
    // narrows the area to 100 by 100, Cover keeps the middle half of the sprite's height.
    const Vec2 ratio = area_.Size() / (uv_.Size() * sprite.texture->Size());
    const auto scaled = [](Rect rect, Vec2 by) {
      return Rect{rect.Center() - rect.Size() * by / 2.f, rect.Center() + rect.Size() * by / 2.f};
    };
    if (image_.fit == Image::Fit::Inside) area_ = scaled(area_, std::min(ratio.x, ratio.y) / ratio);
    if (image_.fit == Image::Fit::Cover) uv_ = scaled(uv_, ratio / std::max(ratio.x, ratio.y));
  }

  void SnapToPixels() {
    const Affine& to = brush_.list.transform;
    const Vec2 min = glm::round(to(area_.min));
    // At least one pixel remains: edges at 10.2 and 10.4 both round to 10, and the far one becomes
    // 11.
    area_ = {to.Undo(min), to.Undo(glm::max(glm::round(to(area_.max)), min + 1.f))};
  }

  Contour At(float inset, Color color, float drop = 0) const {
    // Stops at the middle, so that a deep inset collapses instead of turning inside out. A
    // negative one goes outward and widens a round corner: radius 4 at -6 becomes 10.
    inset = std::min(inset, depth_);
    const float radius = cornerSteps_ ? std::max(0.f, radius_ - inset) : 0;
    const Vec2 reach = area_.Size() / 2.f - inset - radius;
    const Quat step = AngleAxis(90.f / std::max(cornerSteps_, 1), Axis::Forward);
    const Color lit = brush_.Lit(color);

    Contour contour;
    contour.reserve(4 * (cornerSteps_ + 1));
    for (const Vec2 side : {Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1)}) {
      // A side plus its quarter turn gives a corner: (1, 0) + (0, 1) is the top right, and the top
      // left comes next.
      const Vec2 centre = reach * (side + Vec2(-side.y, side.x));
      Vec3 outward(side, 0);
      for (int i = 0; i <= cornerSteps_; ++i, outward = step * outward) {
        const Vec2 offset = centre + Vec2(outward) * radius;
        // Flips y, as the texture's runs downward. Taken before the slant, so the picture leans
        // with the shape.
        const Vec2 share = offset / area_.Size() * Vec2(1, -1) + 0.5f;
        const Vec2 position = area_.Center() + offset + Vec2(image_.slant * offset.y, -drop);
        contour.push_back({position, uv_.min + uv_.Size() * share, lit});
      }
    }
    return contour;
  }

  Contour Body(float inset) const {
    Contour contour = At(inset, image_.color);
    if (!image_.gradient) return contour;
    const auto [from, to, horizontal] = *image_.gradient;
    for (Point& point : contour) {
      const Vec2 share = (point.position - area_.min) / area_.Size();
      point.color = brush_.Lit(image_.color * Lerp(from, to, horizontal ? share.x : 1 - share.y));
    }
    return contour;
  }

  static Contour Faded(Contour contour) {
    for (Point& point : contour) point.color.a = 0;
    return contour;
  }

  void Band(const Contour& outer, const Contour& inner) const {
    for (std::size_t i = 0; i < outer.size(); ++i) {
      const std::size_t next = (i + 1) % outer.size();
      brush_.list.Add({outer[i], outer[next], inner[next], inner[i]});
    }
  }

  /// Fades with the square of the distance, in three straight steps.
  void PaintShadow() const {
    const auto [color, blur, drop] = image_.shadow;
    // At 0.3, 0.62 and 1 the alpha falls to 0.49, 0.14 and 0 of its start. The drop grows with t,
    // so the innermost outline stays on the image's edge.
    const auto ring = [&](float t) {
      const float alpha = color.a * image_.color.a * (1 - t) * (1 - t);
      return At(-blur * t, color.WithAlpha(alpha), std::min(drop, blur / 2) * t);
    };
    Contour inner = ring(0);
    for (const float t : {0.3f, 0.62f, 1.f}) {
      Contour outer = ring(t);
      Band(outer, inner);
      inner = std::move(outer);
    }
  }

  const Brush& brush_;
  const Image& image_;
  Rect area_, uv_;
  float depth_, radius_;
  float fringe_;  ///< Half the width of a soft edge.
  int cornerSteps_;
};

/// Keeps the half turn that lies clockwise of a ray from `centre`.
DrawList::Cut ClockwiseOf(Vec2 centre, float degreesFromTop) {
  // At 0 degrees the normal is (1, 0) and the right half stays; at 90 it is (0, -1) and the lower
  // half stays.
  const Vec2 normal{std::cos(Radians(degreesFromTop)), -std::sin(Radians(degreesFromTop))};
  return {normal, Dot(normal, centre)};
}

/// Calls `paint` once for each convex piece of the fill, with the list's cuts set to it.
template <class Paint>
void PaintFill(DrawList& list, const Image& image, Rect area, const Paint& paint) {
  using enum Image::Fill;
  const float amount = Clamp01(image.fillAmount);
  if (image.fill == Clockwise || image.fill == Anticlockwise) {
    const float sweep = amount * image.fillSweep, start = image.fillStart - (image.fill == Clockwise ? 0 : sweep);
    if (sweep >= 360) return paint();
    for (float from = 0; from < sweep; from += 180) {
      const float to = std::min(from + 180, sweep);
      // Each piece is where two half planes overlap, so it spans at most 180 degrees. A sweep of
      // 270 gives 0 to 180, then 180 to 270, the latter from the halves starting at 180 and 90.
      list.cuts = {ClockwiseOf(area.Center(), start + from), ClockwiseOf(area.Center(), start + to - 180)};
      paint();
    }
  } else {
    const Vec2 toward = image.fill == FromLeft     ? Vec2(-1, 0)
                        : image.fill == FromRight  ? Vec2(1, 0)
                        : image.fill == FromBottom ? Vec2(0, -1)
                                                   : Vec2(0, 1);
    const float length = std::abs(Dot(toward, area.Size()));
    // A width of 100 centred on 0, a quarter full from the left, gives 100 * (0.5 - 0.25) = 25:
    // what has -x of at least 25 stays.
    if (amount < 1) list.cuts = {{toward, Dot(toward, area.Center()) + length * (0.5f - amount)}};
    paint();
  }
  // Cuts left behind would trim whatever is painted next.
  list.cuts.clear();
}

PlacedGlyph SymbolIn(Rect area, const std::string& symbol) {
  const std::u32string characters = Utf8::Decode(symbol);
  std::u32string_view rest = characters;
  const Glyph glyph = Fonts::Take(rest, false);
  // A glyph wider than its size is shrunk to fit: 40 units and an advance of 1.25 give 32.
  const float size = std::min(area.Size().x, area.Size().y) / std::max(glyph.advance, 1.f);
  return {glyph, area.Center() - Vec2(glyph.advance / 2, CapitalMiddle) * size, size};
}

}  // namespace

void Brush::Paint(const Image& image) const {
  // Written so that a fill amount that is not a number paints nothing either.
  if (!(image.fillAmount > 0) || shown.area.Size().x <= 0 || shown.area.Size().y <= 0) return;
  if (image.sprite && !image.sprite->symbol.empty()) {
    const PlacedGlyph symbol = SymbolIn(shown.area, image.sprite->symbol);
    return PaintFill(list, image, shown.area, [&] { PaintGlyph(symbol, image.color); });
  }
  const Shape shape(*this, image);
  PaintFill(list, image, shape.Area(), [&] { shape.Paint(); });
}

}  // namespace tavix::engine
