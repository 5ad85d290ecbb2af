/*
 * Converts colors between floats, bytes, hue-saturation-value and hex text. Floats are clamped on
 * the way to bytes, so text stays within 00 to FF for each channel.
 */
#include "platform/color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace tavix {
namespace {
std::uint8_t ToByte(float channel) { return RoundToInt(Clamp01(channel) * 255); }
}  // namespace

Color32::Color32(Color color) : Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)) {}

Color Color::FromHsv(Vec3 hsv, float alpha) {
  // Each channel is the same trapezoid over the hue, shifted. At hue 0 with full saturation and
  // value, offset 5 gives 1 while 3 and 1 give 0: red.
  const auto channel = [&](float offset) {
    const float sector = Repeat(offset + hsv.x * 6, 6);
    return hsv.z * (1 - hsv.y * Clamp01(std::min(sector, 4 - sector)));
  };
  return {channel(5), channel(3), channel(1), alpha};
}

Vec3 Color::ToHsv() const {
  const float high = std::max({r, g, b}), range = high - std::min({r, g, b});
  // A grey has no hue, and returning here avoids dividing by zero.
  if (range <= 0) return {0, 0, high};
  const float sector = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  // The sector is negative for reds that lean to blue: (1, 0, 0.5) gives -0.5, which wraps to a
  // hue of about 0.917.
  return {Repeat(sector / 6, 1), range / high, high};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const std::size_t digits = text.size() <= 4 ? 1 : 2;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size() / digits; ++i) {
    const char* first = text.data() + i * digits;
    if (std::from_chars(first, first + digits, bytes[i], 16).ptr != first + digits) return std::nullopt;
    // Doubles a single digit: F becomes FF and 8 becomes 88.
    if (digits == 1) bytes[i] *= 0x11;
  }
  return Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
}

std::string Color::ToRgbText() const { return ToRgbaText().substr(0, 6); }

std::string Color::ToRgbaText() const {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

}  // namespace tavix
