// The tyres. A texture's width goes half round the wheel and back; its height runs from the outer bead to the inner.
#include <array>

#include "content/cars/wheel_art.h"
#include "content/makers/painter.h"

namespace tavix::content {
namespace {

constexpr int Sides = 36;
// Like the rims, the tyre is measured in rim diameters, with its beads at radius 0.5.
constexpr float TreadRadius = 1 / 1.36f;
constexpr float Half = WheelTemplateWidth / 2;

struct Ring {
  float x, radius, v;
  bool bead = false;
};

/// In the order of their vertices, which puts the beads second and fifth.
constexpr Ring Rings[] = {
    {Half, TreadRadius * 0.92f, 0.2f},  {Half - 0.012f, 0.5f, 0, true}, {Half * 0.78f, TreadRadius, 0.3f},
    {-Half * 0.78f, TreadRadius, 0.7f}, {0.012f - Half, 0.5f, 1, true}, {-Half, TreadRadius * 0.92f, 0.8f},
};
// Lists the rings from the outer bead to the inner, as indices into Rings; a change of order there
// has to be repeated here.
constexpr std::uint32_t RingsAcross[] = {1, 0, 2, 3, 5, 4};

constexpr float Width = 512, Height = 128;
// These match the 0.3 and 0.7 that the two tread rings have as their texture heights.
constexpr float TreadStart = 0.3f * Height, TreadEnd = 0.7f * Height;
constexpr Color Rubber = Color::Hex(0x2A2B2E), Groove = Color::Hex(0x0C0C0D), Moulding = Color::Hex(0x424448);

struct TireStyle {
  int grooves;      ///< Round the tread.
  int sipes;        ///< Across it, in half a turn.
  float slant;      ///< Of the sipes, in pixels.
  float sipeWidth;  ///< Wide ones bite into the shoulders too.
  Color lettering = Moulding;
  Color band = Colors::Clear;
  float bandWidth = 0;
};

// A row's place is the tyre's number. A clear `lettering` leaves the letters out, and a
// `bandWidth` of 0 the band.
constexpr std::array<TireStyle, TireCount> Styles{{
    {4, 32, 4, 1.5f},
    {3, 24, 14, 2},
    {2, 16, 26, 2.5f, Color::Hex(0xE8E8E4)},
    {2, 16, 6, 7},
    {1, 11, 12, 13, Color::Hex(0xE8E8E4)},
    {5, 40, 0, 1, Colors::Clear, Color::Hex(0xEEEAE0), 11},
    {0, 0, 0, 0, Color::Hex(0xF4C818)},
    {3, 20, -18, 2, Colors::Clear, Color::Hex(0xD82020), 3},
    {2, 12, 34, 3, Color::Hex(0x30A0FF), Color::Hex(0x30A0FF), 1.5f},
}};

/// Block capitals of no alphabet, which read as well backward as forward.
void PaintLettering(Painter& painter, float y, Color color) {
  for (int letter = 0; letter < 8; ++letter) {
    const Vec2 min{150 + 27 * letter, y - 5}, max = min + Vec2(20, 10);
    painter.Box(min, max, color, 2);
    // Cuts a piece out of the block in the colour of the rubber. A margin of -1 lets the cut run
    // over the edge and opens the letter there: the first one is open to the left and below, which
    // leaves a bar on top and one at the right.
    painter.Box(min + Vec2(letter % 3 ? 5 : -1, 3), max - Vec2(letter % 4 == 1 ? -1 : 5, letter % 2 ? 3 : -1), Rubber);
  }
}

TexturePtr PaintTire(const TireStyle& style) {
  Painter painter(Width, Height, Rubber, Texture::Wrap::Repeat);
  for (int groove = 1; groove <= style.grooves; ++groove) {
    const float y = Lerp(TreadStart, TreadEnd, groove / (style.grooves + 1.f));
    painter.Box({0, y - 1.3f}, {Width, y + 1.3f}, Groove);
  }
  // Extra reach into each shoulder, in pixels.
  const float bite = style.sipeWidth > 4 ? 11 : 4;
  for (int sipe = 0; sipe < style.sipes; ++sipe) {
    const float x = Width * sipe / style.sipes;
    // Each sipe is two strokes, from the shoulders toward the middle, with 8 pixels left between
    // their ends. Both lean the same way round, which makes an arrow shape.
    painter.Line({x, TreadStart - bite}, {x + style.slant, Height / 2 - 4}, style.sipeWidth, Groove);
    painter.Line({x, TreadEnd + bite}, {x + style.slant, Height / 2 + 4}, style.sipeWidth, Groove);
  }
  for (float y : {13.f, Height - 13}) {
    if (style.lettering.a > 0) PaintLettering(painter, y, style.lettering);
    // Beside lettering the band moves toward the tread, from 13 to about 21.7 pixels, clear of
    // letters that end at 18. Alone it takes their place.
    const float band = style.lettering.a > 0 ? Lerp(y, Height / 2, 0.17f) : y;
    if (style.bandWidth > 0)
      painter.Box({0, band - style.bandWidth / 2}, {Width, band + style.bandWidth / 2}, style.band);
  }
  return painter.Build();
}

MeshPtr MakeTire(float stretch) {
  auto mesh = std::make_shared<Mesh>();
  for (const Ring& ring : Rings) {
    for (int side = 0; side < Sides; ++side) {
      // Beads keep their radius so that the tyre always fits the rim; only the other rings are
      // stretched.
      const Vec2 turn = Direction(360.f * side / Sides) * ring.radius * (ring.bead ? 1 : stretch);
      // The texture runs out over 18 sides and back over the next 18. The last side thus joins the
      // first with almost the same coordinate, and the ring needs no second set of vertices at a
      // seam.
      mesh->vertices.push_back({{ring.x, turn.x, turn.y}, {}, {PingPong(2.f * side / Sides, 1), ring.v}});
    }
  }
  for (std::size_t band = 1; band < std::size(RingsAcross); ++band) {
    // A ring's vertices are consecutive, so its number times `Sides` is its first one.
    const std::uint32_t outer = RingsAcross[band - 1] * Sides, inner = RingsAcross[band] * Sides;
    for (std::uint32_t side = 0; side < Sides; ++side) {
      // Wraps from side 35 to 0 to close the ring.
      const std::uint32_t next = (side + 1) % Sides;
      mesh->indices.insert(mesh->indices.end(),
                           {outer + side, inner + side, inner + next, outer + side, inner + next, outer + next});
    }
  }
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace

MeshPtr TireTemplate() {
  static const MeshPtr mesh = MakeTire(1);
  return mesh;
}

// Brings the tread to the wheel's radius in rim diameters. A radius of 0.33 m on a rim of 0.44 m
// is 0.75, and times 1.36 gives a stretch of 1.02. Unlike TireTemplate, every call builds a new
// mesh.
MeshPtr TireMesh(const WheelSize& size) { return MakeTire(size.Radius() / size.RimDiameter() / TreadRadius); }

TexturePtr TireTexture(int tire) {
  static std::array<TexturePtr, TireCount> textures;
  // Painted once for each tyre; a number out of range throws at the check.
  if (!textures.at(tire)) textures[tire] = PaintTire(Styles[tire]);
  return textures[tire];
}

MaterialPtr TireMaterial(int tire) { return Material::Lit(Colors::White, TireTexture(tire)); }

}  // namespace tavix::content
