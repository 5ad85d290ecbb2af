// How a surface looks. A material is plain data and may be changed at any time; all who share it see the change.
#pragma once

#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/texture.h"

namespace tavix {

struct Material;
using MaterialPtr = std::shared_ptr<Material>;

struct Material {
  enum class Shading {
    Unlit,
    Lit,     ///< Sun, ambient light, shadows and lamps. For nearly all scenery.
    Glossy,  ///< Also mirrors the sky, more so at its edges. About twice the cost of a pixel.
  };
  enum class Blend {
    Opaque,
    Cutout,  ///< Nothing is drawn where alpha is below a half.
    Transparent,
    Additive,
  };
  enum class TextureUse {
    Multiply,  ///< Multiplies colour and alpha.
    Overlay,   ///< Lies over the colour as far as its alpha says: a sticker or a skin on paint.
    GlowMask,  ///< Multiplies the colour, and its alpha says where the emission shines: lit windows.
  };

  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  Color color;  ///< Multiplied by the vertices' colours.
  /// The vertices' colours give only their alpha, and the colour is the material's alone: one tint for a mesh whose
  /// vertices carry a strength each.
  bool vertexAlphaOnly = false;

  TexturePtr texture;
  TextureUse textureUse = TextureUse::Multiply;
  Vec2 textureScale{1};
  Vec2 textureOffset{0};

  // For glossy shading, each 0..1.
  float gloss = 0.8f;  ///< 0.55 is matte paint and 0.97 a mirror finish.
  float metallic = 0;  ///< How far reflections, in the surface's own colour, replace that colour.

  Color emission = Colors::Black;  ///< Added after lighting, times `emissionStrength`.
  float emissionStrength = 1;
  Color emissionTint;  ///< Multiplies the emission, so that switching that between black and white keeps its hue.

  bool twoSided = false;
  bool fogged = true;
  /// Above 0, wins against a surface in the same plane with a lower number: road markings, skid marks, decals.
  int decalLayer = 0;
  /// Lower ones are drawn first among transparent surfaces, whatever their distance. Marks on the ground use -1.
  int order = 0;

  /// What a model's code finds it by among a renderer's materials.
  std::string name;

  static MaterialPtr Lit(Color color = {}, TexturePtr texture = nullptr);
  static MaterialPtr Unlit(Color color = {}, TexturePtr texture = nullptr);
  /// Unlit and additive.
  static MaterialPtr Glow(Color color = {}, TexturePtr texture = nullptr);
  /// Car paint. Its texture is an overlay.
  static MaterialPtr Paint(Color color, float gloss = 0.9f, float metallic = 0.2f);
  static MaterialPtr Chrome(Color color = Color::Hex(0xE8ECF2));
  /// As see-through as the tint's alpha says; reflections stay at full strength.
  static MaterialPtr Glass(Color tint = Color::Hex(0x0C1218, 0.8f));
};

}  // namespace tavix
