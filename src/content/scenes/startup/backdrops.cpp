// Wide pictures of the game's places at dusk, for the splash and the loading overlay.
#include <cmath>

#include "content/makers/painter.h"
#include "content/scenes/startup/startup.h"
#include "platform/random.h"

namespace tavix::content {
namespace {

// Coordinates grow downward from the top left corner, so the sky takes the upper two thirds.
constexpr float Width = 800, Height = 450;
constexpr float Horizon = 300;

struct Palette {
  Color zenith, glow, sun, ground, silhouette, window;
};

constexpr Palette Dusk{Color::Hex(0x141A33), Color::Hex(0xF26522), Color::Hex(0xFFD08A),
                       Color::Hex(0x0B0E16), Color::Hex(0x0E121C), Color::Hex(0xFFB35C)};
constexpr Palette Night{Color::Hex(0x070A16), Color::Hex(0x5A2A6E), Color::Hex(0xE9E4FF),
                        Color::Hex(0x07090F), Color::Hex(0x0A0D16), Color::Hex(0x7FD0FF)};

void PaintSky(Painter& picture, const Palette& palette, Vec2 sun, RandomGenerator& random) {
  picture.Fill([&](Vec2 p) {
    // Cubing holds the glow close to the horizon: halfway down, t is 0.5 and only an eighth of the
    // glow is mixed in. Below the horizon t stays at 1.
    const float t = std::clamp(p.y / Horizon, 0.f, 1.f);
    return Lerp(palette.zenith, palette.glow, t * t * t);
  });
  picture.Circle(sun, 120, RadialGradient(sun, 120, palette.sun.WithAlpha(0.35f), palette.sun.WithAlpha(0)));
  picture.Circle(sun, 26, palette.sun);
  for (int i = 0; i < 60; ++i) {
    const Vec2 star{random.Range(0.f, Width), random.Range(0.f, Horizon * 0.5f)};
    picture.Circle(star, random.Range(0.6f, 1.3f), Colors::White.WithAlpha(random.Range(0.2f, 0.7f)));
  }
}

/// Towers of glass and low sand-coloured blocks, with lit windows.
void PaintSkyline(Painter& picture, const Palette& palette, RandomGenerator& random, float base, float tallest) {
  for (float x = -20; x < Width;) {
    const float width = random.Range(28.f, 70.f);
    // Three in ten are towers. With a `tallest` of 230 they reach 138 to 230 while the blocks stay
    // within 90, so the spire test at 126.5 picks only towers; with 80, its threshold of 44 lets
    // blocks have spires too.
    const float height = random.Chance(0.3f) ? random.Range(tallest * 0.6f, tallest) : random.Range(30.f, 90.f);
    const Vec2 min{x, base - height}, max{x + width, base};
    if (height > tallest * 0.55f && random.Chance(0.5f)) {
      picture.Polygon({{min.x + width * 0.5f, min.y - 30}, {max.x, min.y}, max, {min.x, max.y}, min},
                      palette.silhouette);
    } else {
      picture.Box(min, max, palette.silhouette);
    }
    for (float wy = min.y + 8; wy < base - 6; wy += 9) {
      for (float wx = min.x + 5; wx < max.x - 5; wx += 8) {
        if (random.Chance(0.28f)) picture.Box({wx, wy}, {wx + 3, wy + 4}, palette.window.WithAlpha(0.75f));
      }
    }
    x += width + random.Range(2.f, 14.f);
  }
}

void PaintPalm(Painter& picture, Vec2 foot, float height, Color color) {
  const Vec2 top = foot + Vec2(height * 0.15f, -height);
  picture.Line(foot, top, 5, color);
  for (int leaf = 0; leaf < 7; ++leaf) {
    // Seven leaves fan out from -170 to -8 degrees, the upper side because y grows downward. Each
    // tip then sags by 0.12 of the height and the midpoint is lifted by 0.06, which bends the leaf
    // into an arch.
    const float angle = -170.f + leaf * 27;
    const Vec2 tip = top + Direction(angle) * (height * 0.45f) + Vec2(0, height * 0.12f);
    picture.Stroke({top, (top + tip) * 0.5f + Vec2(0, -height * 0.06f), tip}, 4, color);
  }
}

void PaintDunes(Painter& picture, const Palette& palette, RandomGenerator& random) {
  for (int layer = 0; layer < 3; ++layer) {
    // The outline starts and ends at the bottom corners, so the ridge between them closes into a
    // filled shape.
    Outline dune{{0, Height}};
    const float phase = random.Range(0.f, 6.f), level = Horizon - 20 + layer * 45.f;
    for (float x = 0; x <= Width; x += 20) {
      dune.push_back({x, level - 30 * std::sin(x / (140.f + layer * 40) + phase) - 12 * std::sin(x / 47.f)});
    }
    dune.push_back({Width, Height});
    // Layers go from far to near and mix in more of the ground colour: 0.35, 0.6, then 0.85.
    const Color sand = Lerp(Color::Hex(0x8A5A3A), palette.ground, 0.35f + layer * 0.25f);
    picture.Polygon(dune, sand);
  }
}

/// A lit road that runs toward the horizon, with the streaks that fast cars leave.
void PaintRoad(Painter& picture, const Palette& palette) {
  const float middle = Width * 0.5f;
  picture.Polygon({{middle - 30, Horizon}, {middle + 30, Horizon}, {Width * 0.95f, Height}, {Width * 0.05f, Height}},
                  Color::Hex(0x151923));
  for (float t = 0.1f; t < 1; t += 0.14f) {
    // Squaring t crowds the dashes toward the horizon, as perspective does: t = 0.1 gives y =
    // 301.5, and the last, t = 0.94, about 432.5.
    const float y = Horizon + (Height - Horizon) * t * t, half = 2 + 10 * t * t;
    picture.Box({middle - half * 0.3f, y}, {middle + half * 0.3f, y + 4 + 14 * t * t}, Colors::White.WithAlpha(0.5f));
  }
  for (const float side : {-1.f, 1.f}) {
    const Vec2 far{middle + side * 24, Horizon + 2}, near{middle + side * Width * 0.42f, Height};
    picture.Line(far, near, 3, (side < 0 ? Color::Hex(0xFF4D4D) : palette.window).WithAlpha(0.8f));
  }
}

}  // namespace

TexturePtr PaintBackdrop(int view) {
  // The seed depends only on the view, so a view keeps its layout from call to call. The painters
  // share this one generator, so an added or dropped draw shifts everything random after it.
  RandomGenerator random(0x7A1C + view);
  const Palette& palette = view == 3 ? Night : Dusk;
  Painter picture(static_cast<int>(Width), static_cast<int>(Height));
  PaintSky(picture, palette, {Width * (0.3f + 0.15f * view), Horizon - 40}, random);
  switch (view % BackdropCount) {
    case 0:  // The boulevard into the city.
      // Painted from back to front. The skyline's base lies 4 below the horizon, so the ground
      // drawn next covers its feet and leaves no gap.
      PaintSkyline(picture, palette, random, Horizon + 4, 230);
      picture.Box({0, Horizon}, {Width, Height}, palette.ground);
      PaintRoad(picture, palette);
      PaintPalm(picture, {60, Height - 10}, 170, palette.silhouette);
      PaintPalm(picture, {Width - 80, Height - 10}, 190, palette.silhouette);
      break;
    case 1:  // The desert highway.
      PaintSkyline(picture, palette, random, Horizon - 6, 80);
      PaintDunes(picture, palette, random);
      PaintRoad(picture, palette);
      break;
    case 2:  // The drift plaza, in smoke.
      PaintSkyline(picture, palette, random, Horizon + 4, 180);
      picture.Box({0, Horizon}, {Width, Height}, palette.ground);
      for (int puff = 0; puff < 14; ++puff) {
        const Vec2 at{random.Range(120.f, 680.f), random.Range(Horizon + 20, Height - 30)};
        const float size = random.Range(40.f, 110.f);
        picture.Circle(at, size, RadialGradient(at, size, Colors::White.WithAlpha(0.22f), Colors::White.WithAlpha(0)));
      }
      for (int arc = 0; arc < 5; ++arc) {
        // The centre lies 60 below the lower edge and 200 to 340 degrees is the upper part of the
        // circle, so just the tops of the marks show: the first, of radius 100, peaks at y = 410.
        const Vec2 center{400.f + arc * 14, Height + 60.f};
        picture.Stroke(Arc(center, 100.f + arc * 20, 200, 340, 24), 3, Colors::Black.WithAlpha(0.55f));
      }
      break;
    default:  // The towers at night.
      PaintSkyline(picture, palette, random, Horizon + 4, 260);
      picture.Box({0, Horizon}, {Width, Height}, palette.ground);
      PaintRoad(picture, palette);
      break;
  }
  // Has to come last, to darken all that is painted. `edge` is 0 in the middle and 1 at the
  // border, so halfway out the black has an alpha of about 0.11.
  picture.Fill([](Vec2 p) {
    const float edge = std::max(std::abs(p.x / Width - 0.5f), std::abs(p.y / Height - 0.5f)) * 2;
    return Colors::Black.WithAlpha(0.45f * edge * edge);
  });
  return picture.Build();
}

}  // namespace tavix::content
