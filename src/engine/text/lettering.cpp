/*
 * Draws lettering into a Picture and turns icon names into characters. Set builds a SetText from
 * the style, Place gives the glyphs their pens, and Stamp rasterises a glyph and blends it over
 * the pixels. Picture rows run downwards while glyphs are placed with y up, so DrawText negates y
 * on the way in and Stamp negates it back.
 */
#include "platform/lettering.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/startup_error.h"
#include "engine/text/typesetting.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

using IconTable = std::map<std::string, char32_t, std::less<>>;

/// The icon font's package lists its characters in lines such as `"home": e88a,`.
IconTable ReadIconTable() {
  const std::string path = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";
  IconTable table;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    const std::size_t begin = line.find('"') + 1, end = line.find("\": ");
    // The number starts three characters after the closing quote, and strtoul stops at the comma.
    if (end != line.npos) table[line.substr(begin, end - begin)] = std::strtoul(&line[end + 3], nullptr, 16);
  }
  if (table.empty()) throw engine::StartupError("Cannot read the icon names in " + path + ": ./play installs them");
  return table;
}

Color Over(Color top, Color bottom) {
  const float alpha = top.a + bottom.a * (1 - top.a);
  return alpha == 0 ? bottom : Lerp(bottom, top, top.a / alpha).WithAlpha(alpha);
}

/// The pen's y is the negative of its row.
void Stamp(Picture& picture, const engine::PlacedGlyph& placed, float grow, Color color) {
  // Rasterise gets the fraction of x as its shift, which keeps the spacing finer than whole
  // pixels.
  const float column = std::floor(placed.pen.x);
  const auto [stamp, topLeft] = engine::Fonts::Rasterise(placed.glyph, placed.size, grow, placed.pen.x - column);
  const int left = RoundToInt(column + topLeft.x), top = RoundToInt(-placed.pen.y - topLeft.y);
  const Color tint = placed.glyph.coloured ? Colors::White.WithAlpha(color.a) : color;
  for (int y = std::max(0, -top); y < std::min(stamp.height, picture.height - top); ++y) {
    for (int x = std::max(0, -left); x < std::min(stamp.width, picture.width - left); ++x) {
      Color32& pixel = picture.At(left + x, top + y);
      pixel = Over(stamp.At(x, y).ToColor() * tint, pixel.ToColor());
    }
  }
}

engine::SetText Set(std::string_view text, const Lettering& style) {
  return {text, {.size = style.size, .minSize = 1, .bold = style.bold, .letterSpacing = style.letterSpacing}};
}

}  // namespace

void DrawText(Picture& picture, std::string_view text, Rect area, const Lettering& style) {
  const Rect box = Insets::All(style.outline).Inside({{area.min.x, -area.max.y}, {area.max.x, -area.min.y}});
  const auto glyphs = Set(text, style).Place(box, Vec2(0.5f));
  // Outlines go down for the whole text first, or one would cover its neighbour's fill.
  if (style.outline > 0) {
    for (const auto& glyph : glyphs) Stamp(picture, glyph, style.outline, style.outlineColor);
  }
  for (const auto& glyph : glyphs) Stamp(picture, glyph, 0, style.color);
}

Picture TextPicture(std::string_view text, const Lettering& style) {
  const float overhang = style.size / 8;
  // At size 32 with outline 2, the overhang is 4 and both dimensions grow by 12.
  const Vec2 size = glm::ceil(Set(text, style).Measure(Infinity) + 2 * (style.outline + overhang));
  const Color edge = style.outline > 0 ? style.outlineColor : style.color;
  Picture picture(static_cast<int>(size.x), static_cast<int>(size.y), edge.WithAlpha(0));
  DrawText(picture, text, {{0, 0}, size}, style);
  return picture;
}

std::string IconText(std::string_view name) {
  // Read at the first call; if that throws, the next call tries again.
  static const IconTable table = ReadIconTable();
  const auto found = table.find(name);
  if (found == table.end()) throw std::invalid_argument("There is no icon " + std::string(name));
  return Utf8::Encode(found->second);
}

}  // namespace tavix
