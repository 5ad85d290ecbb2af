/*
 * Makes the common kinds of material by filling in the few fields in which they differ and leaving
 * the others at their defaults. Each call allocates a new material, so changing one result does
 * not alter another.
 */
#include "platform/material.h"

namespace tavix {
namespace {

MaterialPtr Share(Material material) { return std::make_shared<Material>(std::move(material)); }

}  // namespace

MaterialPtr Material::Lit(Color color, TexturePtr texture) {
  return Share({.color = color, .texture = std::move(texture)});
}

MaterialPtr Material::Unlit(Color color, TexturePtr texture) {
  return Share({.shading = Shading::Unlit, .color = color, .texture = std::move(texture)});
}

MaterialPtr Material::Glow(Color color, TexturePtr texture) {
  // Unlit and additive: it adds its own colour to what lies behind and takes no light from the
  // scene.
  return Share({.shading = Shading::Unlit, .blend = Blend::Additive, .color = color, .texture = std::move(texture)});
}

MaterialPtr Material::Paint(Color color, float gloss, float metallic) {
  return Share({.shading = Shading::Glossy,
                .color = color,
                .textureUse = TextureUse::Overlay,
                .gloss = gloss,
                .metallic = metallic});
}

// Paint that is fully metallic and almost fully glossy.
MaterialPtr Material::Chrome(Color color) { return Paint(color, 0.97f, 1); }

MaterialPtr Material::Glass(Color tint) {
  return Share({.shading = Shading::Glossy, .blend = Blend::Transparent, .color = tint, .gloss = 1});
}

}  // namespace tavix
