// Paints a picture with anti-aliased shapes. Places are pixels from the top left corner, y down.
//
//   Painter sign(128, 128);
//   sign.Fill(Gradient({0, 0}, Sand, {0, 128}, Rust));
//   sign.Ring({64, 64}, 50, 8, Colors::White);
//   sign.Weather(0.1f, 8);
//   return sign.Build();
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

#include "content/makers/outline.h"
#include "platform/texture.h"

namespace tavix::content {

/// The colour to lay on at each place: one colour, or any function of the place.
class Brush {
 public:
  Brush(Color color) : color_(color) {}
  template <std::invocable<Vec2> Function>
  Brush(Function function) : function_(std::move(function)) {}

  Color At(Vec2 place) const { return function_ ? function_(place) : color_; }

 private:
  Color color_;
  std::function<Color(Vec2)> function_;
};

Brush Gradient(Vec2 from, Color fromColor, Vec2 to, Color toColor);
Brush RadialGradient(Vec2 center, float radius, Color inner, Color outer);

/// Smooth noise in 0..1 that repeats with every whole step of `uv`. It has `cells` features across, and each further
/// octave adds detail of half the size.
float TileNoise(Vec2 uv, int cells, int octaves = 1, std::uint32_t seed = 0);

class Painter {
 public:
  /// With Wrap::Repeat, a shape that leaves by one edge comes back by the other, so the picture tiles.
  Painter(int width, int height, Color background = Colors::Clear, Texture::Wrap wrap = Texture::Wrap::Clamp);

  Vec2 Size() const { return {picture_.width, picture_.height}; }

  void Fill(const Brush& brush);
  void Box(Vec2 min, Vec2 max, const Brush& brush, float cornerRadius = 0);
  void Circle(Vec2 center, float radius, const Brush& brush);
  void Ring(Vec2 center, float radius, float width, const Brush& brush);
  /// With round ends.
  void Line(Vec2 from, Vec2 to, float width, const Brush& brush);
  void Stroke(const Outline& path, float width, const Brush& brush);
  /// May be concave.
  void Polygon(const Outline& outline, const Brush& brush);
  /// Any shape within `area`, given as the distance to its edge, negative inside.
  void Shape(Rect area, const std::function<float(Vec2)>& distance, const Brush& brush);
  /// Lightens and darkens what is painted by up to `amount`, in tileable blotches of which `cells` fit across.
  void Weather(float amount, int cells, int octaves = 3, std::uint32_t seed = 0);

  /// Both hand the pixels over, and end the painting.
  Picture TakePicture() { return std::move(picture_); }
  TexturePtr Build();

 private:
  void Blend(int x, int y, Color color, float coverage);

  Picture picture_;
  Texture::Wrap wrap_;
};

}  // namespace tavix::content
