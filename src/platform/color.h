// Colours as a designer writes them: sRGB channels 0..1, alpha not premultiplied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace tavix {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
  }
  /// Hue, saturation and value, each 0..1.
  static Color FromHsv(Vec3 hsv, float alpha = 1);
  /// An optional "#", then RGB, RGBA, RRGGBB or RRGGBBAA in either case.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Brighter or darker, with the same alpha.
  constexpr Color Scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  Vec3 ToHsv() const;
  std::string ToRgbText() const;   ///< "RRGGBB"
  std::string ToRgbaText() const;  ///< "RRGGBBAA"

  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// A colour in four bytes, for vertices and pixels.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
  /// Clamps each channel and rounds halves to even.
  Color32(Color color);

  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;
};

}  // namespace tavix
