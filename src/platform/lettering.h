// Text and icons as pixels, for signs, plates and stickers. Sizes are pixels; text is in display order.
#pragma once

#include <string_view>

#include "platform/texture.h"

namespace tavix {

struct Lettering {
  float size = 64;
  bool bold = true;
  Color color;
  float letterSpacing = 0;
  float outline = 0;
  Color outlineColor = Colors::Black;
};

/// Blends the text over `picture`, centred in `area` (pixels from the top left) and shrunk until it fits there.
void DrawText(Picture& picture, std::string_view text, Rect area, const Lettering& style = {});
/// The text on a clear picture just large enough for it.
Picture TextPicture(std::string_view text, const Lettering& style = {});

/// The character of a Material icon, such as "directions_car", to be put in any text. Throws for an unknown name.
std::string IconText(std::string_view name);

}  // namespace tavix
