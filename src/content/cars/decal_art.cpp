/*
 * Paints the decals in code and packs them into one shared texture, eight to a row. Pictures lists
 * one painting function for each decal, and DecalAtlas runs each on a canvas of its own and copies
 * the result into the cell of the same number. DecalRectangles works out where those cells lie as
 * fractions of the texture. A decal is known only by its place in the list, so the list, the
 * copying and the rectangles must keep the same order.
 */
#include "content/cars/decal_art.h"

#include <array>
#include <cmath>
#include <functional>

#include "content/makers/painter.h"

namespace tavix::content {
namespace {

// In pixels. Most outlines below are written in numbers for a cell of 128, so a change here would
// not scale them.
constexpr int Cell = 128;
constexpr int Columns = 8;
// Rounded up, so that a part-filled last row still gets its space: 48 decals take 6 rows, 49 take
// 7.
constexpr int Rows = (DecalCount + Columns - 1) / Columns;
constexpr Vec2 Mid{Cell / 2.f, Cell / 2.f};
const Color White = Colors::White;
const Color Ink = Color::Hex(0x111215);

// Tips and notches take turns, so five points make ten corners 36 degrees apart. The waist is a
// share of the radius: 0.42 of 58 puts the notches about 24 pixels out.
Outline Star(Vec2 center, int points, float radius, float waist) {
  Outline star;
  for (int i = 0; i < 2 * points; ++i)
    star.push_back(center + Direction(180.f * i / points - 90) * radius * (i % 2 ? waist : 1));
  return star;
}

// The turn is the angle of the first corner, in degrees. Four sides at the default -90 stand on a
// corner as a diamond, and six at 0 have corners at the far left and right.
Outline Regular(Vec2 center, int sides, float radius, float turn = -90) {
  Outline shape;
  for (int i = 0; i < sides; ++i) shape.push_back(center + Direction(360.f * i / sides + turn) * radius);
  return shape;
}

Outline Bolt() { return {{70, 8}, {30, 70}, {60, 70}, {44, 120}, {98, 50}, {66, 50}, {86, 8}}; }

Outline Arrow() { return {{10, 48}, {70, 48}, {70, 22}, {118, 64}, {70, 106}, {70, 80}, {10, 80}}; }

Outline Flame() {
  return {{64, 120}, {28, 108}, {14, 78}, {26, 44}, {36, 66},  {42, 28},  {58, 52},
          {64, 6},   {76, 48},  {88, 26}, {94, 62}, {106, 42}, {114, 78}, {100, 108}};
}

Outline Crown() { return {{14, 100}, {14, 40}, {40, 70}, {64, 24}, {88, 70}, {114, 40}, {114, 100}}; }

Outline Spikes() {
  Outline shape;
  for (int i = 0; i <= 8; ++i) {
    const float x = 8 + i * 14.f;
    shape.push_back({x, i % 2 ? 30.f : 98.f});
  }
  shape.push_back({120, 64});
  shape.push_back({8, 64});
  return shape;
}

/// The distance to a heart that fills the cell, negative inside.
float HeartDistance(Vec2 at) {
  // Moves the middle to (64, 70) and makes 48 pixels one unit, the scale the curve's formula works
  // in. Below, y is negated because the formula has it pointing up.
  const Vec2 p = (at - Vec2(64, 70)) / 48.f;
  const float x = std::abs(p.x), y = -p.y;
  // Zero on the outline, but not evenly spaced like a true distance. Inside, the base of the power
  // can be negative, and its sign survives because the exponent is whole: the middle gives -1,
  // returned as -30.
  const float f = std::pow(x * x + y * y - 1, 3.f) - x * x * y * y * y;
  return f * 30;
}

/// The seven bars of a digit, a to g, lit for each of 0 to 9.
constexpr std::array<int, 10> DigitBars{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Digit(Painter& p, int digit, const Color& color) {
  constexpr float L = 34, R = 94, T = 12, M = 64, B = 116, W = 8;
  // The order must match the bits of DigitBars: top, upper right, lower right, bottom, lower left,
  // upper left, middle. A 2 is 0x5B, bits 0, 1, 3, 4 and 6, which leaves out the lower right and
  // the upper left.
  const std::array<std::pair<Vec2, Vec2>, 7> bars{{{{L, T}, {R, T}},
                                                   {{R, T}, {R, M}},
                                                   {{R, M}, {R, B}},
                                                   {{L, B}, {R, B}},
                                                   {{L, M}, {L, B}},
                                                   {{L, T}, {L, M}},
                                                   {{L, M}, {R, M}}}};
  for (int bar = 0; bar < 7; ++bar) {
    if (DigitBars[static_cast<std::size_t>(digit)] >> bar & 1) p.Line(bars[bar].first, bars[bar].second, 2 * W, color);
  }
}

Outline Spiral() {
  Outline path;
  // Ninety steps of 12 degrees make three full turns, while the radius grows from 4 to 58 and so
  // stays inside the cell.
  for (int i = 0; i <= 90; ++i) path.push_back(Mid + Direction(i * 12.f) * (4 + i * 0.6f));
  return path;
}

Outline Wave(float y, float height) {
  Outline path;
  for (int i = 0; i <= 32; ++i) path.push_back({8 + i * 3.5f, y + std::sin(i * 0.5f) * height});
  return path;
}

void Checker(Painter& p, int cells, const Color& a, const Color& b) {
  const float size = static_cast<float>(Cell) / cells;
  // The top left square has an even sum and takes the second colour, so the white and clear board
  // starts with a clear corner.
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) p.Box(Vec2(x, y) * size, Vec2(x + 1, y + 1) * size, (x + y) % 2 ? a : b);
}

using Art = std::function<void(Painter&)>;

std::vector<Art> Pictures() {
  // The place in this list is the decal's number, so a picture put in the middle renumbers all
  // that follow. These 24 come first, then the digits at 24 to 33, two more in white, and the
  // coloured ones from 36 to 47.
  std::vector<Art> art{
      [](Painter& p) { p.Polygon(Star(Mid, 5, 58, 0.42f), White); },
      [](Painter& p) { p.Polygon(Star(Mid, 6, 58, 0.55f), White); },
      [](Painter& p) { p.Ring(Mid, 48, 14, White); },
      [](Painter& p) {
        for (const float x : {24.f, 64.f, 104.f}) p.Circle({x, 64}, 16, White);
      },
      [](Painter& p) { p.Polygon(Bolt(), White); },
      [](Painter& p) { p.Shape({{0, 0}, {Cell, Cell}}, HeartDistance, White); },
      [](Painter& p) { p.Polygon(Arrow(), White); },
      [](Painter& p) {
        for (const float x : {20.f, 62.f})
          p.Polygon({{x, 14}, {x + 24, 14}, {x + 58, 64}, {x + 24, 114}, {x, 114}, {x + 34, 64}}, White);
      },
      [](Painter& p) {
        for (const float x : {22.f, 58.f, 94.f}) p.Box({x - 10, 0}, {x + 10, Cell}, White);
      },
      [](Painter& p) { Checker(p, 4, White, Colors::Clear); },
      [](Painter& p) { p.Polygon(Flame(), White); },
      [](Painter& p) {
        p.Box({48, 10}, {80, 118}, White, 6);
        p.Box({10, 48}, {118, 80}, White, 6);
      },
      [](Painter& p) { p.Polygon(Regular(Mid, 4, 58), White); },
      [](Painter& p) { p.Polygon(Regular({64, 72}, 3, 60), White); },
      [](Painter& p) {
        Outline hex = Regular(Mid, 6, 54, 0);
        // The first corner again, so that the stroke also draws the sixth side.
        hex.push_back(hex.front());
        p.Stroke(hex, 12, White);
      },
      [](Painter& p) {
        // The larger of one distance and the other negated cuts the second circle out of the
        // first. The cell's middle is 54 inside the first but about 19 inside the second, so it
        // comes out at +19 and stays empty.
        p.Shape(
            {{0, 0}, {Cell, Cell}},
            [](Vec2 at) { return std::max(Distance(at, Mid) - 54, -(Distance(at, Mid + Vec2(24, -12)) - 46)); }, White);
      },
      [](Painter& p) { p.Polygon(Crown(), White); },
      [](Painter& p) {
        for (int i = 0; i < 5; ++i) {
          const float y = 30 + i * 16.f;
          p.Polygon(Outline{{10, 60}, {118 - i * 14.f, y - 8}, {110 - i * 14.f, y + 8}}, White);
        }
      },
      [](Painter& p) {
        p.Circle({64, 84}, 28, White);
        for (const Vec2 toe : {Vec2{26, 50}, Vec2{48, 28}, Vec2{80, 28}, Vec2{102, 50}}) p.Circle(toe, 13, White);
      },
      [](Painter& p) {
        p.Circle(Mid, 28, White);
        for (int i = 0; i < 12; ++i)
          p.Line(Mid + Direction(i * 30.f) * 38.f, Mid + Direction(i * 30.f) * 58.f, 8, White);
      },
      [](Painter& p) { p.Stroke(Spiral(), 8, White); },
      [](Painter& p) {
        p.Ring(Mid, 54, 10, White);
        p.Ring(Mid, 32, 10, White);
        p.Circle(Mid, 12, White);
      },
      [](Painter& p) {
        for (const float y : {34.f, 64.f, 94.f}) p.Stroke(Wave(y, 10), 8, White);
      },
      [](Painter& p) { p.Polygon(Spikes(), White); },
  };
  // The digit is captured by value, since the functions run after this loop has ended.
  for (int digit = 0; digit < 10; ++digit) art.push_back([digit](Painter& p) { Digit(p, digit, White); });
  art.push_back([](Painter& p) {
    for (int i = 0; i < 5; ++i) p.Line({8.f + i * 10, 24.f + i * 20}, {120, 24.f + i * 20}, 8, White);
  });
  art.push_back([](Painter& p) {
    for (const float x : {30.f, 60.f, 90.f}) {
      Outline claw;
      for (int i = 0; i <= 12; ++i) claw.push_back({x + std::sin(i * 0.18f) * 16, 10 + i * 9.f});
      p.Stroke(claw, 10 - 0.f, White);
    }
  });
  // Pictures in their own colours from here.
  art.push_back([](Painter& p) { Checker(p, 6, Colors::White, Ink); });
  art.push_back([](Painter& p) {
    p.Polygon(Flame(), Gradient({64, 120}, Color::Hex(0xD01808), {64, 10}, Color::Hex(0xFFE040)));
  });
  art.push_back([](Painter& p) {
    const std::array colours{0xE03030, 0xF08020, 0xF0D020, 0x30B040, 0x2060E0, 0x8030C0};
    for (std::size_t i = 0; i < colours.size(); ++i)
      p.Box({0, 16 + i * 16.f}, {Cell, 32 + i * 16.f}, Color::Hex(colours[i]));
  });
  art.push_back([](Painter& p) {
    // The disc goes down first and the bars over it. They run the disc's full width, so the lower
    // ones reach past its edge.
    p.Circle(Mid, 56, Gradient({64, 8}, Color::Hex(0xFFD040), {64, 120}, Color::Hex(0xE02860)));
    for (int i = 0; i < 4; ++i) p.Box({8, 76 + i * 12.f}, {120, 82 + i * 12.f}, Color::Hex(0x20103A));
  });
  art.push_back([](Painter& p) {
    p.Box({0, 20}, {43, 108}, Color::Hex(0x108040));
    p.Box({43, 20}, {86, 108}, Colors::White);
    p.Box({86, 20}, {Cell, 108}, Color::Hex(0xD02030));
  });
  art.push_back([](Painter& p) {
    for (int i = 0; i < 7; ++i)
      p.Box({0, 10 + i * 16.f}, {Cell, 18 + i * 16.f}, Color::Hex(i % 2 ? 0xFFFFFF : 0x1040A0));
  });
  art.push_back([](Painter& p) {
    // The smaller yellow triangle has the same centre as the dark one beneath, which leaves an
    // even border of 8 pixels.
    p.Polygon(Regular({64, 72}, 3, 60), Ink);
    p.Polygon(Regular({64, 72}, 3, 44), Color::Hex(0xFFC800));
    p.Box({60, 48}, {68, 82}, Ink, 3);
    p.Circle({64, 92}, 5, Ink);
  });
  art.push_back([](Painter& p) {
    // The largest disc comes first, as each later one covers the middle of the last: radii 58, 44,
    // 30 and 16.
    for (int ring = 0; ring < 4; ++ring) p.Circle(Mid, 58 - ring * 14.f, Color::Hex(ring % 2 ? 0xFFFFFF : 0xD02020));
  });
  art.push_back([](Painter& p) {
    p.Circle(Mid, 56, Color::Hex(0x18C0B0));
    // The same disc cut along the diagonal: only points with x below y are inside both, which is
    // the lower left half.
    p.Shape(
        {{0, 0}, {Cell, Cell}}, [](Vec2 at) { return std::max(Distance(at, Mid) - 56, at.x - at.y); },
        Color::Hex(0xF04890));
  });
  art.push_back([](Painter& p) {
    p.Circle(Mid, 58, Ink);
    p.Polygon(Star(Mid, 5, 46, 0.42f), Color::Hex(0xE0B040));
  });
  art.push_back([](Painter& p) {
    p.Fill([](Vec2 at) {
      // The position is scaled to run from 0 to 1 across the cell. The limits are tried in order,
      // so 0.5 fails the first and takes the second colour.
      const float noise = TileNoise(at / static_cast<float>(Cell), 3, 3, 7);
      const Color colour = noise < 0.4f    ? Color::Hex(0x4A5A30)
                           : noise < 0.55f ? Color::Hex(0x8A7C50)
                                           : Color::Hex(0x1E2418);
      return colour.WithAlpha(SmoothStep(64, 60, Distance(at, Mid)));
    });
  });
  art.push_back(
      [](Painter& p) { p.Polygon(Bolt(), Gradient({30, 8}, Color::Hex(0x40E0FF), {98, 120}, Color::Hex(0x9020E0))); });
  return art;
}

}  // namespace

TexturePtr DecalAtlas() {
  // Painted on the first call and kept, so that later calls share the one texture.
  static const TexturePtr atlas = [] {
    Picture picture(Columns * Cell, Rows * Cell);
    const std::vector<Art> art = Pictures();
    // Stops at the shorter of the two counts: pictures beyond DecalCount are left out, and a decal
    // without a picture keeps an unpainted cell.
    for (int i = 0; i < DecalCount && i < static_cast<int>(art.size()); ++i) {
      Painter painter(Cell, Cell);
      art[static_cast<std::size_t>(i)](painter);
      const Picture one = painter.TakePicture();
      // Reads from left to right: decal 10 is in column 2 of row 1, so its corner is at (256,
      // 128).
      const int left = i % Columns * Cell, top = i / Columns * Cell;
      for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) picture.At(left + x, top + y) = one.At(x, y);
    }
    return std::make_shared<Texture>(std::move(picture));
  }();
  return atlas;
}

std::vector<Rect> DecalRectangles() {
  std::vector<Rect> rectangles;
  // Half a pixel in from each edge, so that a neighbour never bleeds in.
  const Vec2 size{Columns * Cell, Rows * Cell};
  for (int i = 0; i < DecalCount; ++i) {
    const Vec2 corner{i % Columns * Cell, i / Columns * Cell};
    // Must follow the layout of DecalAtlas. Decal 10 spans 256.5 to 383.5 of 1024 pixels across,
    // about 0.2505 to 0.3745.
    rectangles.push_back({(corner + 0.5f) / size, (corner + static_cast<float>(Cell) - 0.5f) / size});
  }
  return rectangles;
}

}  // namespace tavix::content
