// Patterns that cover a whole car. Each tiles, and most let the paint show through.
#include <array>

#include "content/cars/liveries.h"
#include "content/makers/painter.h"
#include "platform/random.h"

namespace tavix::content {
namespace {

constexpr Vec2 Size{512, 256};
constexpr Color Ink = Color::Hex(0x111215), Chalk = Color::Hex(0xF4F2EC), Gold = Color::Hex(0xE0B040);

/// Calls `paint` with the middle of each cell of a grid. With `staggered`, every other row is shifted by half a cell.
template <class Paint>
void Grid(int columns, int rows, bool staggered, Paint paint) {
  // Shifted rows need an even number of rows: the last row is then a shifted one and the first is
  // not, so the pattern carries on where one tile meets the next. The last cell of a shifted row
  // is centred on the tile's right edge.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      paint(Vec2(column + (staggered && row % 2 ? 1 : 0.5f), row + 0.5f) * Size / Vec2(columns, rows));
    }
  }
}

template <class Paint>
void Scatter(int count, Paint paint) {
  // The count is also the seed, so a new count moves every spot. `paint` draws from the same
  // generator, so a change in how much it draws moves all later spots too.
  RandomGenerator random(count);
  for (int i = 0; i < count; ++i) paint(Vec2(random.Value(), random.Value()) * Size, random);
}

// Tips and waists alternate. The outline is left open, which suits Polygon; for Stroke the first
// point has to be added again.
Outline Star(Vec2 center, int points, float radius, float waist) {
  Outline star;
  for (int i = 0; i < 2 * points; ++i)
    star.push_back(center + Direction(180.f * i / points - 90) * radius * (i % 2 ? waist : 1));
  return star;
}

// Dividing both coordinates by the height keeps the blotches as wide as they are high. A tile then
// spans 2 by 1, whole numbers, as repeating noise needs.
float Blotches(Vec2 place, int cells, std::uint32_t seed) { return TileNoise(place / Size.y, cells, 3, seed); }

void Camouflage(Painter& painter, std::array<std::uint32_t, 3> colors, float block) {
  for (std::uint32_t layer = 0; layer < 3; ++layer) {
    painter.Fill([&](Vec2 place) {
      // Rounding down to the block's corner gives all its pixels one value: with a block of 4,
      // columns 12 to 15 all read 12. The layer's number is the seed, so the three colours have
      // different shapes.
      const float noise = Blotches(glm::floor(place / block) * block, 7, layer);
      // The narrow step gives almost hard edges. Below it the layer is clear and shows earlier
      // layers or the paint.
      return Color::Hex(colors[layer], SmoothStep(0.55f, 0.56f, noise));
    });
  }
}

// A row's place is the sticker's number. The plain chequers come from cells of 32 by 16 pixels,
// each half filled by a square of 16, with every other row shifted by 16.
constexpr std::array<void (*)(Painter&), StickerCount> Patterns{
    [](Painter& p) { Camouflage(p, {0x4A5A30, 0x8A7C50, 0x1E2418}, 1); },
    [](Painter& p) { Camouflage(p, {0xD8C498, 0x8C6C40, 0x4C3C28}, 1); },
    [](Painter& p) { Camouflage(p, {0xE4E8EC, 0x78828E, 0x20242C}, 4); },
    [](Painter& p) { Grid(16, 16, true, [&](Vec2 at) { p.Box(at - 8.f, at + 8.f, Ink); }); },
    [](Painter& p) {
      Grid(64, 64, true, [&](Vec2 at) {
        // The box fills its whole cell of 8 by 4 pixels, so this weave hides the paint.
        p.Box(at - Vec2(4, 2), at + Vec2(4, 2), Gradient(at - Vec2(4, 0), Ink, at + Vec2(4, 0), Color::Hex(0x44464C)));
      });
    },
    [](Painter& p) {
      p.Fill([](Vec2 at) {
        // A stripe repeats every 32 pixels, 16 times in the tile's width, so the edges match. The
        // noise shifts the wave by up to 14 radians, about 71 pixels, which bends the stripes.
        return Ink.WithAlpha(SmoothStep(0.1f, 0.3f, std::sin(at.x * Pi / 16 + 14 * Blotches(at, 4, 5))));
      });
    },
    [](Painter& p) {
      Grid(22, 12, true, [&](Vec2 at) {
        // The large factor turns small differences in noise into very different angles: 0.01 more
        // is 36 degrees. The places stay the same in every run.
        const float angle = 3600 * Blotches(at, 16, 2);
        at += Direction(angle) * 4.f;
        p.Circle(at, 5, Color::Hex(0xB87828));
        p.Stroke(Arc(at, 6, angle, angle + 260, 6), 3.5f, Ink);
      });
    },
    [](Painter& p) {
      Grid(18, 10, true, [&](Vec2 at) {
        Outline cell;
        // Four corners make the right half of a hexagon; the neighbours' halves supply the other
        // sides, so none is drawn twice. The two radii fit the cell of 28.4 by 25.6 pixels: 28.4 /
        // √3 = 16.4 and 25.6 / 1.5 = 17.07.
        for (Vec2 corner : Arc({}, 1, -90, 90, 3)) cell.push_back(at + corner * Vec2(16.4f, 17.07f));
        p.Stroke(cell, 2, Ink);
      });
    },
    [](Painter& p) { Grid(12, 6, true, [&](Vec2 at) { p.Polygon(Star(at, 5, 13, 0.42f), Chalk); }); },
    [](Painter& p) {
      Grid(12, 6, false, [&](Vec2 at) {
        // With this waist the outline is that of two crossed squares. The radius is half a cell,
        // so neighbouring tips touch.
        Outline star = Star(at, 8, 21.3f, 0.765f);
        star.push_back(star[0]);
        p.Stroke(star, 2, Gold);
        p.Polygon(Star(at, 8, 8, 0.5f), Gold);
      });
    },
    [](Painter& p) {
      Scatter(220, [&](Vec2 at, RandomGenerator& random) {
        const Color color = Color::FromHsv({random.Value(), 0.85f, 1});
        p.Circle(at, random.Range(3.f, 10.f), color);
        for (int drop = 0; drop < 6; ++drop) p.Circle(at + random.InUnitCircle() * 18.f, random.Range(1.f, 3.f), color);
      });
    },
    [](Painter& p) {
      Scatter(170, [&](Vec2 at, RandomGenerator& random) {
        const Color color = random.Pick(std::array{Ink, Chalk, Color::Hex(0x70747C)});
        // The second corner is always to the right and 14 pixels up, which gives the shards a
        // common direction.
        p.Polygon({at, at + Vec2(random.Range(30.f, 70.f), -14), at + random.InUnitCircle() * 26.f}, color);
      });
    },
    [](Painter& p) {
      p.Fill([](Vec2 at) {
        // Colours only the thin line where the noise crosses 0.5: full within 0.004 of it and gone
        // at 0.022.
        return Color::Hex(0x60E8FF, SmoothStep(0.022f, 0.004f, std::abs(Blotches(at, 5, 9) - 0.5f)));
      });
    },
    [](Painter& p) { Grid(12, 1, false, [&](Vec2 at) { p.Line(at - Size.y / 2, at + Size.y / 2, 14, Ink); }); },
    [](Painter& p) {
      p.Fill([](Vec2 at) {
        // Opaque everywhere, so no paint shows, and it has to come before the dots.
        return Lerp(Color::Hex(0x0C0828), Color::Hex(0xB030C0), SmoothStep(0.35f, 0.85f, Blotches(at, 3, 4)));
      });
      Scatter(500, [&](Vec2 at, RandomGenerator& random) { p.Circle(at, random.Range(0.3f, 1.1f), Chalk); });
    },
    [](Painter& p) {
      p.Fill([](Vec2 at) {
        // One noise decides where the patches lie, and a finer one mottles their brightness.
        return Color::Hex(0x6A3418, SmoothStep(0.5f, 0.6f, Blotches(at, 6, 3))).Scaled(0.5f + Blotches(at, 30, 1));
      });
    },
};

}  // namespace

TexturePtr StickerTexture(int sticker) {
  static std::array<TexturePtr, StickerCount> textures;
  // Throws for a number outside the table before anything is painted.
  if (!textures.at(sticker)) {
    Painter painter(Size.x, Size.y, Colors::Clear, Texture::Wrap::Repeat);
    Patterns[sticker](painter);
    textures[sticker] = painter.Build();
  }
  return textures[sticker];
}

}  // namespace tavix::content
