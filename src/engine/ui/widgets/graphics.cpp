/*
 * Makes sprites from a texture, an icon's name or an emoji, and lets a Text measure itself through
 * its cache.
 */
#include "engine/text/typesetting.h"
#include "platform/lettering.h"
#include "platform/ui/text.h"

namespace tavix {

SpritePtr MakeSprite(TexturePtr texture, std::string name) {
  return std::make_shared<Sprite>(Sprite{std::move(name), std::move(texture)});
}

SpritePtr IconSprite(std::string_view name) {
  return std::make_shared<Sprite>(Sprite{.name = std::string(name), .symbol = IconText(name)});
}

SpritePtr EmojiSprite(std::string emoji) { return std::make_shared<Sprite>(Sprite{.name = emoji, .symbol = emoji}); }

Text::Text() : Graphic(Kind::Text, false), cache_(std::make_unique<engine::TextCache>()) {}
Text::~Text() = default;

// Wrapping text is measured within its present width, so the answer changes with the layout; other
// text gets unlimited room.
Vec2 Text::PreferredSize() const { return engine::TextCache::Of(*this).Measure(style.wrap ? rect.Size().x : Infinity); }

// The words themselves stay, as does whether it blocks the pointer.
void Text::CopyLook(const Text& other) {
  color = other.color;
  style = other.style;
  align = other.align;
  verticalAlign = other.verticalAlign;
  outline = other.outline;
  outlineColor = other.outlineColor;
}

}  // namespace tavix
