/*
 * Paints a car's livery on a sheet measured to that one car, and works out where each point of its
 * body reads that sheet. SideUv and TopUv hold the layout for both jobs: Wrap sends a pattern's
 * relative places through them to get pixels, and PaintUv sends points of the body through them,
 * so a change there moves paint and lookup together. LiveryTexture picks a painting function by
 * the name in the spec, runs it on a new Wrap and keeps the result by car. Later shapes cover
 * earlier ones, so the order of calls within a pattern counts.
 */
#include "content/cars/liveries.h"

#include <map>

#include "content/makers/painter.h"
#include "platform/random.h"

namespace tavix::content {
namespace {

// 512 pixels over 3.2 m make 160 to the metre. Lengthwise, 1024 pixels cover the car's length plus
// its width, which gives the same scale only where the two add up to 6.4 m; on other cars, circles
// drawn in pixels come out slightly oval.
constexpr float SheetHeight = 3.2f;  ///< Metres.
constexpr Vec2 SheetPixels{1024, 512};
constexpr Color White = Color::Hex(0xF4F2EC), Black = Color::Hex(0x121316), Gold = Color::Hex(0xE0B040);

// `along` is metres forward of the car's middle and may pass the nose by half the width, for the
// unfolded end. With a length of 4 and a width of 2, the nose lies at 0.5 - 2/6 = 0.17 and the
// middle of the front end, at 3, lies at 0.
Vec2 SideUv(const CarDesign& design, float along, float y) {
  return {0.5f - along / (design.length + design.width), 1 - y / SheetHeight};
}
// Both halves of the top read the same strip, because the sign of x is dropped. The edge of a car
// 2 m wide lies at 1/3.2 = 0.31, just inside the top third.
Vec2 TopUv(const CarDesign& design, float z, float x) { return {SideUv(design, z, 0).x, std::abs(x) / SheetHeight}; }

/// Paints on a car in its own measures. Along it, 0 is the nose and 1 the tail; up its side, 0 is the sill and 1 the
/// belt; across its top, 0 is the centre line and 1 the edge.
class Wrap {
 public:
  explicit Wrap(const CarDesign& design) : design_(design) {}

  Vec2 Side(Vec2 place) const {
    return SideUv(design_, Z(place.x), design_.sill + (design_.belt - design_.sill) * place.y) * SheetPixels;
  }
  Vec2 Top(Vec2 place) const { return TopUv(design_, Z(place.x), place.y * design_.width / 2) * SheetPixels; }

  // The shape is taken by value because its points are turned into pixels in place.
  void OnSide(Outline shape, const Brush& brush) {
    for (Vec2& point : shape) point = Side(point);
    painter.Polygon(shape, brush);
  }
  void OnTop(Outline shape, const Brush& brush) {
    for (Vec2& point : shape) point = Top(point);
    painter.Polygon(shape, brush);
  }
  // The upper edge comes first since pixels count downward. From -0.3 to 1.3 the band also covers
  // both unfolded ends, as long as half the width is no more than 0.3 of the length.
  void Band(float low, float high, const Brush& brush) { painter.Box(Side({-0.3f, high}), Side({1.3f, low}), brush); }
  /// Over the top and down both ends.
  void Stripe(float inner, float outer, Color color) {
    // A stripe that begins at the centre line starts 2 pixels beyond the sheet, so that its edge
    // does not show where the two halves meet.
    painter.Box(Top({0, inner}) - Vec2(0, inner == 0 ? 2 : 0), Top({1, outer}), color);
    // Half the width, in car lengths: how far each unfolded end reaches past 0 or 1. With 4 m by 2
    // m it is 0.25, so a stripe from 0.1 to 0.3 covers -0.225 to -0.175 at the nose and 1.175 to
    // 1.225 at the tail, in line with its part on the top.
    const float share = design_.width / 2 / design_.length;
    painter.Box(Side({share * (inner - 1) - (inner == 0 ? 0.01f : 0), 1.3f}), Side({share * (outer - 1), -0.2f}),
                color);
    painter.Box(Side({1 + share * (1 - outer), 1.4f}),
                Side({1 + share * (1 - inner) + (inner == 0 ? 0.01f : 0), -0.2f}), color);
  }
  // The smaller disc leaves a rim 3 pixels wide. The two rings form an 8, which is the same in a
  // mirror, as it has to be when both sides of the car read one picture.
  void Roundel(Color disc, Color figure) {
    const Vec2 center = Side({0.47f, 0.52f});
    painter.Circle(center, 33, figure);
    painter.Circle(center, 30, disc);
    painter.Ring(center - Vec2(0, 10), 8, 6, figure);
    painter.Ring(center + Vec2(0, 9), 10, 6, figure);
  }
  // Seven tips: even corners lie at the full radius, odd ones at 0.55 of it. Centre and radius are
  // in pixels, so callers pass the centre through Side first.
  void Star(Vec2 center, float radius, Color color) {
    Outline star;
    for (int i = 0; i < 14; ++i)
      star.push_back(center + Direction(360.f * i / 14 - 90) * (i % 2 ? radius * 0.55f : radius));
    painter.Polygon(star, color);
  }

  Painter painter{static_cast<int>(SheetPixels.x), static_cast<int>(SheetPixels.y)};

 private:
  // Turns 0 at the nose and 1 at the tail into metres, counted forward from the middle: a 4 m car
  // runs from 2 to -2.
  float Z(float along) const { return design_.length * (0.5f - along); }

  // Only a reference, so the design has to outlive the Wrap.
  const CarDesign& design_;
};

void Slashes(Wrap& wrap) {
  const Color colors[] = {Black, White, Color::Hex(0xFF2E88), Black, White};
  for (int i = 0; i < 5; ++i) {
    // A step of 0.085 against a width of 0.065 leaves 0.02 of paint between the slashes.
    const float at = 0.42f + 0.085f * i;
    wrap.OnSide({{at, -0.2f}, {at + 0.065f, -0.2f}, {at + 0.245f, 1.3f}, {at + 0.18f, 1.3f}}, colors[i]);
  }
  wrap.OnTop({{0, 0}, {0, 0.3f}, {0.3f, 0.6f}, {0.3f, 0}}, Black);
  // Painted last, to cover the feet of the slashes.
  wrap.Band(-0.2f, 0.12f, Black);
}

void Taxi(Wrap& wrap) {
  // Squares of a fortieth of the length, from -0.2 to 1.2, carry the chequers round onto both
  // ends.
  for (int i = -8; i < 48; ++i) {
    // Odd squares sit one row higher. With `&`, -7 gives 1 as 7 does, where `%` would give -1 and
    // drop the square to 0.37, below both rows.
    const float low = 0.52f + 0.15f * (i & 1);
    wrap.OnSide(Rectangle({i / 40.f, low}, {(i + 1) / 40.f, low + 0.15f}), Black);
  }
  wrap.Stripe(0.1f, 0.3f, Black);
}

void Dunes(Wrap& wrap) {
  const Color colors[] = {Color::Hex(0xFFB020), Color::Hex(0xF26522), Color::Hex(0xA01828)};
  for (int i = 0; i < 3; ++i) {
    const float y = 0.62f - 0.15f * i, knee = 0.56f + 0.04f * i;
    wrap.OnSide({{-0.3f, y},
                 {knee, y},
                 {knee + 0.14f, y + 0.9f},
                 {knee + 0.172f, y + 0.9f},
                 {knee + 0.016f, y - 0.12f},
                 {-0.3f, y - 0.12f}},
                colors[i]);
    wrap.OnTop(Rectangle({0, 0.12f + 0.12f * i}, {0.3f, 0.22f + 0.12f * i}), colors[i]);
  }
}

void Camouflage(Wrap& wrap) {
  // The fixed seed gives the same shards in every run.
  RandomGenerator random(7);
  const Color colors[] = {Color::Hex(0x5C4A30), Color::Hex(0xE4D4AC), Color::Hex(0x2E2A22)};
  for (int i = 0; i < 260; ++i) {
    const Vec2 center = Vec2(random.Value(), random.Value()) * SheetPixels;
    Outline shard;
    // Each of the five corners is pulled in or pushed out by its own factor, which makes the
    // shards ragged.
    for (Vec2 corner : Ellipse({}, {42, 24}, 5)) shard.push_back(center + corner * random.Range(0.3f, 1.3f));
    wrap.painter.Polygon(shard, colors[i % 3]);
  }
}

void Neon(Wrap& wrap) {
  const Brush fade = Gradient(wrap.Side({0.1f, 0}), Color::Hex(0x18E0FF), wrap.Side({0.9f, 0}), Color::Hex(0xFF30C0));
  wrap.OnSide(
      {{0.02f, 0.3f}, {0.5f, 0.42f}, {0.44f, 0.58f}, {1.1f, 0.95f}, {1.1f, 0.62f}, {0.62f, 0.46f}, {0.68f, 0.2f}},
      fade);
  wrap.Band(0.02f, 0.1f, fade);
  wrap.OnTop({{0, 0.2f}, {0.36f, 0.42f}, {0.36f, 0.62f}, {0, 0.26f}}, fade);
}

void Touring(Wrap& wrap) {
  const Color colors[] = {Color::Hex(0x0C8A54), Gold, Black};
  for (int i = 0; i < 3; ++i) {
    wrap.Band(0.3f - 0.14f * i, 0.42f - 0.14f * i, colors[i]);
    wrap.OnTop({{0.02f + 0.045f * i, 0}, {0.06f + 0.045f * i, 0}, {0.2f + 0.045f * i, 1}, {0.16f + 0.045f * i, 1}},
               colors[i]);
  }
  // Comes after the bands, which would otherwise run across the disc.
  wrap.Roundel(White, Black);
}

void Flames(Wrap& wrap) {
  const Brush fire = Gradient(wrap.Side({0.05f, 0}), Color::Hex(0xFFE030), wrap.Side({0.6f, 0}), Color::Hex(0xF02810));
  // Outlines one tongue with 26 points: 13 go out along one edge and the other 13 are filled from
  // the back, so that the outline returns along the other edge without crossing itself. Both edges
  // meet at the tip, where the width is 0.
  const auto tongue = [](float across, float reach, float width) {
    Outline shape(26);
    for (int i = 0; i < 13; ++i) {
      // The square root keeps the tongue full for longer: at t = 0.25 it is halfway to the tip and
      // still has three quarters of its width. The sway grows with t and depends on `across`, so
      // the tongues wave differently.
      const float t = i / 12.f, along = Lerp(-0.3f, reach, std::sqrt(t)),
                  sway = across + 0.07f * t * std::sin(11 * t + 9 * across);
      shape[i] = {along, sway + width * (1 - t)};
      shape[25 - i] = {along, sway - width * (1 - t)};
    }
    return shape;
  };
  for (int i = 0; i < 4; ++i) {
    wrap.OnSide(tongue(0.2f + 0.21f * i, 0.58f + 0.13f * (i % 3), 0.19f), fire);
    wrap.OnTop(tongue(0.16f + 0.22f * i, 0.33f - 0.04f * (i % 2), 0.16f), fire);
  }
}

void Patrol(Wrap& wrap) {
  wrap.OnSide({{0.38f, 0.16f}, {0.4f, 0.9f}, {0.68f, 0.94f}, {0.66f, 0.16f}}, White);
  wrap.OnTop({{0.03f, 0}, {0.03f, 0.2f}, {0.3f, 0.5f}, {0.3f, 0}}, White);
  wrap.Band(0.04f, 0.11f, Color::Hex(0x1C58D8));
  wrap.Star(wrap.Side({0.52f, 0.5f}), 27, Gold);
  wrap.painter.Circle(wrap.Side({0.52f, 0.5f}), 10, Color::Hex(0x1C3C88));
}

void Highway(Wrap& wrap) {
  const Color green = Color::Hex(0x0A6A40);
  wrap.OnSide({{0.2f, 0.3f}, {0.3f, 0.78f}, {1.3f, 0.86f}, {1.3f, 0.56f}, {0.7f, 0.3f}}, green);
  wrap.OnTop({{0, 0}, {0, 0.3f}, {0.34f, 0.58f}, {0.34f, 0}}, green);
  wrap.Band(0.16f, 0.22f, Gold);
  wrap.Star(wrap.Side({0.45f, 0.54f}), 22, Gold);
}

void Heritage(Wrap& wrap) {
  wrap.Stripe(0, 0.13f, Color::Hex(0xE8D8A0));
  wrap.Roundel(White, Black);
}

void TwinStripes(Wrap& wrap) {
  // Starting off the centre line makes a pair, since the top is mirrored: 0.04 on a car 2 m wide
  // leaves 4 cm clear on either side of the middle.
  wrap.Stripe(0.04f, 0.27f, White);
  wrap.OnSide(Rectangle({0.22f, 0.14f}, {0.72f, 0.22f}), White);
}

void Sprint(Wrap& wrap) {
  wrap.OnTop({{0.02f, 0.3f}, {0.3f, 0.5f}, {0.3f, 0.62f}, {0.02f, 0.34f}}, White);
  for (int i = 0; i < 6; ++i) {
    // The bars thin from 0.04 to 0.01 toward the tail while their spacing stays the same.
    const float at = 0.36f + 0.05f * i, width = 0.04f - 0.006f * i;
    wrap.OnSide({{at, 0.14f}, {at + width, 0.14f}, {at + width + 0.03f, 0.36f}, {at + 0.03f, 0.36f}}, White);
  }
}

void Arrowhead(Wrap& wrap) {
  wrap.OnTop({{0.01f, 0}, {0.26f, 0.5f}, {0.26f, 0.3f}, {0.1f, 0}}, Black);
  wrap.OnSide({{0.26f, 0.05f}, {0.7f, 0.42f}, {0.72f, -0.1f}, {0.26f, -0.1f}}, Black);
}

void Comet(Wrap& wrap) {
  wrap.Stripe(0, 0.16f, White);
  wrap.Stripe(0.2f, 0.23f, Gold);
  wrap.OnSide({{0.3f, 0.22f}, {0.62f, 0.3f}, {0.66f, 0.12f}, {0.3f, 0.12f}}, White);
}

void Expedition(Wrap& wrap) {
  wrap.Band(-0.2f, 0.28f, Black);
  wrap.Band(0.31f, 0.35f, Color::Hex(0xF26522));
  wrap.OnSide(
      {{0.3f, 0.38f}, {0.38f, 0.72f}, {0.42f, 0.56f}, {0.48f, 0.86f}, {0.54f, 0.52f}, {0.57f, 0.62f}, {0.63f, 0.38f}},
      Black);
  wrap.OnTop(Rectangle({0.02f, 0}, {0.22f, 0.55f}), Black);
}

// The keys are the values that a spec's `livery` may hold; `at` throws for any other name.
const std::map<std::string, void (*)(Wrap&)> Liveries{
    {"slashes", Slashes},       {"taxi", Taxi},
    {"sprint", Sprint},         {"dunes", Dunes},
    {"camouflage", Camouflage}, {"neon", Neon},
    {"touring", Touring},       {"flames", Flames},
    {"patrol", Patrol},         {"highway", Highway},
    {"heritage", Heritage},     {"stripes", TwinStripes},
    {"arrow", Arrowhead},       {"expedition", Expedition},
    {"comet", Comet},
};

}  // namespace

Vec2 PaintUv(const CarDesign& design, Vec3 position, Vec3 faceNormal) {
  // Faces within about 44 degrees of level read the top view. The test uses the face's normal, so
  // corners that are given the same normal stay in one view and the face is not stretched across
  // the sheet.
  if (faceNormal.y > 0.72f) return TopUv(design, position.z, position.x);
  // Toward the middle of an end, the side view runs on past the end of the car.
  const float halfLength = design.length / 2, inward = design.width / 2 - std::abs(position.x);
  // 0 until 0.7 m before the end of the car and 1 from 0.3 m before it, so the side view passes
  // gradually into the end view.
  const float onEnd = SmoothStep(halfLength - 0.7f, halfLength - 0.3f, std::abs(position.z));
  // Well in from the side, a curved end is treated as if it were flat at the car's full length.
  // With 4 m by 2 m, the point z = 1.8, x = 0 becomes 2 + 1 = 3, the sheet's left edge; at x = 1
  // it stays at 1.8.
  const float z = Lerp(std::abs(position.z), halfLength, onEnd * SmoothStep(0.05f, 0.5f, inward));
  return SideUv(design, Sign(position.z) * (z + inward * onEnd), position.y);
}

TexturePtr LiveryTexture(const CarSpec& car) {
  if (car.livery.empty()) return nullptr;
  static std::map<std::string, TexturePtr> textures;
  // Kept by car and not by livery, because the same pattern is laid out anew for each design's
  // measures. The new entry is null until the texture is built.
  TexturePtr& texture = textures[car.name];
  if (!texture) {
    Wrap wrap(car.design);
    Liveries.at(car.livery)(wrap);
    texture = wrap.painter.Build();
  }
  return texture;
}

}  // namespace tavix::content
