/*
 * Converts between hex colour text and float channels. Reading settles the length and the digits
 * before it computes anything, so the channel arithmetic can index the text freely; writing clamps
 * each channel before formatting it.
 */
#include "game/vehicle/builder/color_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tavix {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping keeps the result within 0 to 255, so it fits two hex digits: 0.2 gives 51, written as
// 33.
int Channel(float value) { return static_cast<int>(std::nearbyint(std::clamp(value, 0.f, 1.f) * 255.f)); }

}  // namespace

Color ReadColorText(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  const std::size_t size = text.size();
  if (size != 3 && size != 4 && size != 6 && size != 8) return Color{0, 0, 0, 0};
  if (std::ranges::any_of(text, [](char c) { return HexDigit(c) < 0; })) return Color{0, 0, 0, 0};
  const bool shortForm = size <= 4;
  const auto channel = [&](int index) {
    // Times 17 repeats the digit: 8 gives 136, the same as "88", and F gives the full 255.
    if (shortForm) return HexDigit(text[index]) * 17;
    return HexDigit(text[2 * index]) * 16 + HexDigit(text[2 * index + 1]);
  };
  const int channels = shortForm ? static_cast<int>(size) : static_cast<int>(size) / 2;
  return Color{channel(0) / 255.f, channel(1) / 255.f, channel(2) / 255.f, channels == 4 ? channel(3) / 255.f : 1.f};
}

std::string WriteColorText(Color color, bool withAlpha) {
  std::string text = fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
  if (withAlpha) text += fmt::format("{:02X}", Channel(color.a));
  return text;
}

}  // namespace tavix
