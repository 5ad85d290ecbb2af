// Pictures and plain shapes on a canvas.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/texture.h"
#include "platform/ui/rect.h"

namespace tavix {

/// A part of a texture, or else one icon or emoji, which stays sharp at any size.
struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect area{{0, 0}, {1, 1}};  ///< In texture coordinates.
  std::string symbol;
};

using SpritePtr = std::shared_ptr<Sprite>;

SpritePtr MakeSprite(TexturePtr texture, std::string name = {});
/// A Material icon, such as "directions_car". Throws for an unknown name.
SpritePtr IconSprite(std::string_view name);
/// One emoji or flag.
SpritePtr EmojiSprite(std::string emoji);

/// Something that is drawn. A disabled one is not, and takes no pointer.
class Graphic : public Widget {
 public:
  Color color;
  /// Whether it keeps touches from what lies under it, whatever its alpha. They go to the nearest control above it in
  /// the tree.
  bool blocksPointer;

 protected:
  Graphic(Kind kind, bool blocksPointer) : Widget(kind), blocksPointer(blocksPointer) {}
};

/// A rounded rectangle in `color`, or a sprite tinted by it. The colour's alpha fades the border and shadow too.
class Image final : public Graphic {
 public:
  enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };
  /// How a texture of another shape than the rectangle is shown.
  enum class Fit { Stretch, Inside, Cover };

  /// Multiplies the colour, from one edge to the opposite one.
  struct Gradient {
    Color from, to;
    bool horizontal = false;  ///< Left to right, else top to bottom.
  };
  /// Lies only outside the shape, so it does not show through glass. In a light colour it is a glow.
  struct Shadow {
    Color color = Colors::Clear;
    float blur = 0;
    float drop = 0;  ///< Downward; at most half the blur.
  };

  SpritePtr sprite;
  Fit fit = Fit::Stretch;
  /// Anything from half the shorter side up makes a pill or a circle.
  float cornerRadius = 0;
  /// Above 0, only a band this wide along the edge is drawn: a frame or a ring.
  float ring = 0;
  /// Leans the shape: how far its top lies right of its bottom, as a share of its height.
  float slant = 0;
  float border = 0;
  Color borderColor;
  std::optional<Gradient> gradient;
  Shadow shadow;

  /// How much of it is shown, 0..1.
  float fillAmount = 1;
  Fill fill = Fill::FromLeft;
  /// For the two turning fills: where they begin, in degrees clockwise from the top, and how far a full one goes.
  float fillStart = 0, fillSweep = 360;

  Image() : Graphic(Kind::Image, true) {}
};

}  // namespace tavix
