/*
 * Paints by asking, for each pixel near a shape, how far its centre lies from the shape's edge.
 * The shape methods supply a box and a distance function; Shape turns distance into coverage, and
 * Blend lays the brush's colour over the pixel. Later shapes therefore cover earlier ones. Weather
 * instead reworks the pixels already there, with noise that wraps round so that it tiles.
 */
#include "content/makers/painter.h"

#include <algorithm>

namespace tavix::content {
namespace {

// The same point and seed give the same value each time, so no table of random numbers is needed.
// The added 1 keeps seed 0 from cancelling its term, and the unsigned products may wrap.
float LatticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^
                       (seed + 1) * 0xC2B2AE3Du;
  hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
  hash = (hash ^ hash >> 12) * 0x297A2D39u;
  return static_cast<float>((hash ^ hash >> 15) & 0xFFFF) / 0xFFFF;
}

// The remainder of a negative number is negative in C++: -3 in a length of 128 becomes 125.
int Wrapped(int value, int length) { return (value % length + length) % length; }

float NoiseOctave(Vec2 uv, int cells, std::uint32_t seed) {
  const Vec2 place = uv * static_cast<float>(cells), corner = glm::floor(place);
  const int left = Wrapped(static_cast<int>(corner.x), cells), top = Wrapped(static_cast<int>(corner.y), cells);
  const auto row = [&](int y) {
    return Lerp(LatticeValue(left, y, seed), LatticeValue((left + 1) % cells, y, seed),
                SmoothStep(0, 1, place.x - corner.x));
  };
  return Lerp(row(top), row((top + 1) % cells), SmoothStep(0, 1, place.y - corner.y));
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 along = to - from;
  return Distance(point, Lerp(from, to, Dot(point - from, along) / std::max(Dot(along, along), 1e-12f)));
}

float DistanceToPath(Vec2 point, const Outline& path) {
  float nearest = Distance(point, path[0]);
  for (std::size_t i = 1; i < path.size(); ++i)
    nearest = std::min(nearest, DistanceToSegment(point, path[i - 1], path[i]));
  return nearest;
}

Rect Around(const Outline& points, float margin) {
  Rect area{points[0], points[0]};
  for (Vec2 point : points) area = {glm::min(area.min, point), glm::max(area.max, point)};
  return {area.min - margin, area.max + margin};
}

}  // namespace

Brush Gradient(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
  // Dividing by the squared length makes the product run from 0 to 1: between (0, 0) and (0, 128),
  // y = 32 gives 0.25.
  const Vec2 slope = (to - from) / std::max(Dot(to - from, to - from), 1e-12f);
  return [=](Vec2 place) { return Lerp(fromColor, toColor, Dot(place - from, slope)); };
}

Brush RadialGradient(Vec2 center, float radius, Color inner, Color outer) {
  return [=](Vec2 place) { return Lerp(inner, outer, InverseLerp(0, radius, Distance(place, center))); };
}

float TileNoise(Vec2 uv, int cells, int octaves, std::uint32_t seed) {
  float sum = 0, total = 0, weight = 1;
  for (int octave = 0; octave < octaves; ++octave, weight /= 2) {
    // Cells double while weights halve; dividing by the total, 1.75 for three octaves, keeps the
    // result in 0..1.
    sum += NoiseOctave(uv, cells << octave, seed * 31 + octave) * weight;
    total += weight;
  }
  return sum / total;
}

Painter::Painter(int width, int height, Color background, Texture::Wrap wrap)
    : picture_(width, height, background), wrap_(wrap) {}

void Painter::Blend(int x, int y, Color color, float coverage) {
  Color32& pixel = picture_.At(x, y);
  const float over = color.a * coverage;
  // An empty pixel takes the colour even where nothing is laid on, so that filtering leaves no dark fringe.
  if (over >= 1 || pixel.a == 0) {
    pixel = color.WithAlpha(over);
    return;
  }
  const Color under = pixel.ToColor();
  // Alpha cannot be 0 here, as empty pixels have returned already. Laying 0.5 over 0.5 gives 0.75,
  // and the new colour counts for two thirds.
  const float alpha = over + under.a * (1 - over);
  pixel = Lerp(under, color, over / alpha).WithAlpha(alpha);
}

void Painter::Fill(const Brush& brush) {
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) Blend(x, y, brush.At(Vec2(x, y) + 0.5f), 1);
  }
}

void Painter::Shape(Rect area, const std::function<float(Vec2)>& distance, const Brush& brush) {
  Vec2 min = glm::floor(area.min) - 1.f, max = glm::ceil(area.max) + 1.f;
  // A repeating picture keeps the whole range, and Wrapped brings the overhang back in by the
  // other side.
  if (wrap_ == Texture::Wrap::Clamp) {
    min = glm::max(min, Vec2(0));
    max = glm::min(max, Size());
  }
  for (int y = static_cast<int>(min.y); y < max.y; ++y) {
    for (int x = static_cast<int>(min.x); x < max.x; ++x) {
      const Vec2 place = Vec2(x, y) + 0.5f;
      const float outside = distance(place);
      if (outside > 1.5f) continue;
      // An edge through the pixel's centre covers half of it. From 0.5 to 1.5 outside the coverage
      // is 0, yet the call still matters: it gives empty pixels the brush's colour for filtering.
      Blend(Wrapped(x, picture_.width), Wrapped(y, picture_.height), brush.At(place), Clamp01(0.5f - outside));
    }
  }
}

void Painter::Box(Vec2 min, Vec2 max, const Brush& brush, float cornerRadius) {
  const Rect box{min, max};
  const auto distance = [&](Vec2 place) {
    // Measured from the box shrunk by `cornerRadius`: for a box 10 wide and high with a radius of
    // 2, the sharp corner gives (2, 2), which is 2.83 - 2 = 0.83 outside.
    const Vec2 beyond = glm::abs(place - box.Center()) - box.Size() / 2.f + cornerRadius;
    return Length(glm::max(beyond, Vec2(0))) + std::min(std::max(beyond.x, beyond.y), 0.f) - cornerRadius;
  };
  Shape(box, distance, brush);
}

void Painter::Circle(Vec2 center, float radius, const Brush& brush) {
  Shape(Around({center}, radius), [&](Vec2 place) { return Distance(place, center) - radius; }, brush);
}

void Painter::Ring(Vec2 center, float radius, float width, const Brush& brush) {
  const auto distance = [&](Vec2 place) { return std::abs(Distance(place, center) - radius) - width / 2; };
  Shape(Around({center}, radius + width / 2), distance, brush);
}

void Painter::Line(Vec2 from, Vec2 to, float width, const Brush& brush) { Stroke({from, to}, width, brush); }

void Painter::Stroke(const Outline& path, float width, const Brush& brush) {
  if (path.empty()) return;
  Shape(Around(path, width / 2), [&](Vec2 place) { return DistanceToPath(place, path) - width / 2; }, brush);
}

void Painter::Polygon(const Outline& outline, const Brush& brush) {
  if (outline.size() < 3) return;
  Outline edge = outline;
  // DistanceToPath does not join the ends, so the closing edge is added here.
  edge.push_back(outline[0]);
  const auto distance = [&](Vec2 place) { return DistanceToPath(place, edge) * (Contains(outline, place) ? -1 : 1); };
  Shape(Around(outline, 0), distance, brush);
}

void Painter::Weather(float amount, int cells, int octaves, std::uint32_t seed) {
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      const float noise = TileNoise(Vec2(x, y) / Size(), cells, octaves, seed);
      // Noise from 0 to 1 becomes -1 to 1, so an amount of 0.1 scales by 0.9 to 1.1. Shapes
      // painted afterwards are not affected.
      picture_.At(x, y) = picture_.At(x, y).ToColor().Scaled(1 + amount * (2 * noise - 1));
    }
  }
}

TexturePtr Painter::Build() { return std::make_shared<Texture>(TakePicture(), wrap_); }

}  // namespace tavix::content
