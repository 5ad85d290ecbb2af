/*
 * Computes the atlas on the processor, pixel by pixel, as one row of square cells.
 * MakeSpriteAtlas() finds a pixel's cell and its point within it, and Shade() turns the two into a
 * color. The values of AtlasCell set the columns both there and in AreaOf(), so the two agree.
 */
#include "engine/render/sprite_atlas.h"

#include "platform/random.h"

namespace tavix::engine {
namespace {

constexpr int CellSize = 128;
constexpr int CellCount = static_cast<int>(AtlasCell::Count);

// Each shape is given a point in -1..1, and reaches nothing at the edge of that square.

Color Puff(Vec2 point, float seed) {
  const auto noise = [&](float scale) { return Noise(point.x * scale + seed, point.y * scale + seed * 2) - 0.5f; };
  const float billow = noise(1.8f) + noise(4) * 0.5f + noise(9) * 0.22f;
  const float radius = Length(point);
  // The noise pushes the rim in and out; the second factor still ends the puff at radius 1.
  const float body = SmoothStep(0.95f, 0.2f, radius - billow * 0.55f) * SmoothStep(1, 0.8f, radius);
  return Colors::White.Scaled(Clamp01(0.92f + billow * 0.25f)).WithAlpha(body * Clamp01(0.85f + billow * 0.6f));
}

float Glow(Vec2 point) {
  const float radius = Length(point);
  // At radius 0.5 the divisor is already 7, which leaves a small bright core in a wide, faint
  // skirt.
  return SmoothStep(1, 0.1f, radius) / (1 + 24 * radius * radius);
}

float Spike(float along, float across) {
  return std::pow(Clamp01(1 - std::abs(along)), 2.f) / (1 + 1500 * across * across);
}

float Blob(Vec2 point) {
  // Zero within the inner box; the divisors stretch what is left, so that it reaches 1 at the
  // cell's edge on either axis.
  const Vec2 outside = glm::max(glm::abs(point) - Vec2(0.35f, 0.62f), 0.f) / Vec2(0.65f, 0.38f);
  return SmoothStep(1, 0.1f, Length(outside));
}

Color Shade(AtlasCell cell, Vec2 point) {
  const auto white = [](float alpha) { return Colors::White.WithAlpha(alpha); };
  switch (cell) {
    case AtlasCell::Dot:
      return white(SmoothStep(1, 0.1f, Length(point)));
    case AtlasCell::Glow:
      return white(Glow(point));
    case AtlasCell::Star:
      return white(Glow(point) + 0.7f * (Spike(point.x, point.y) + Spike(point.y, point.x)));
    case AtlasCell::Streak:
      return white(Glow(point * 1.4f) + Spike(point.x, point.y));
    case AtlasCell::Blob:
      return white(Blob(point));
    case AtlasCell::Halo:
      // Squaring the coordinates gives a rounded square instead of a circle: (0.7, 0.7) gets the
      // length 0.69, not 0.99.
      return white(std::pow(SmoothStep(1, 0, Length(point * glm::abs(point))), 3.f));
    default:
      return Puff(point, 11.3f * (static_cast<int>(cell) + 1));
  }
}

}  // namespace

TexturePtr MakeSpriteAtlas() {
  Picture picture(CellSize * CellCount, CellSize);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Dividing by 127 puts a cell's outer pixels at exactly -1 and 1. Pixel x = 300 is column 44
      // of cell 2, so its point has x = -0.31.
      picture.At(x, y) =
          Shade(static_cast<AtlasCell>(x / CellSize), Vec2(x % CellSize, y) / (CellSize - 1.f) * 2.f - 1.f);
    }
  }
  auto atlas = std::make_shared<Texture>(std::move(picture));
  atlas->mipmaps = false;  // The shapes are soft enough, and choosing a mipmap is dear on a software rasteriser.
  return atlas;
}

Rect AreaOf(AtlasCell cell) {
  const float column = static_cast<float>(cell);
  return {{column / CellCount, 0}, {(column + 1) / CellCount, 1}};
}

}  // namespace tavix::engine
