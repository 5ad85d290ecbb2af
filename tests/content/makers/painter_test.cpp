/*
 * Fills shapes in white on 64 by 64 painters and sums the pixels' alpha to compare the covered
 * area with geometry, then checks that the noise meets itself across a tile's edges.
 */
#include "content/makers/painter.h"

#include <gtest/gtest.h>

namespace tavix::content {
namespace {

float CoveredArea(Painter painter) {
  float area = 0;
  for (Color32 pixel : painter.TakePicture().pixels) area += pixel.a / 255.f;
  return area;
}

TEST(Painter, ShapesCoverTheirAreaAndWrapOnlyInATile) {
  Painter clamped(64, 64), tile(64, 64, Colors::Clear, Texture::Wrap::Repeat), concave(64, 64);
  clamped.Circle({0, 0}, 20, Colors::White);
  tile.Circle({0, 0}, 20, Colors::White);
  // The corner at (30, 30) cuts a triangle of 400 out of the 1600 square.
  concave.Polygon({{10, 10}, {50, 10}, {30, 30}, {50, 50}, {10, 50}}, Colors::White);
  EXPECT_NEAR(CoveredArea(clamped), 100 * Pi, 2);
  EXPECT_NEAR(CoveredArea(tile), 400 * Pi, 4);
  EXPECT_NEAR(CoveredArea(concave), 1200, 4);
}

TEST(Painter, NoiseHasNoSeam) {
  for (float along : {0.1f, 0.45f, 0.8f}) {
    EXPECT_NEAR(TileNoise({0.9999f, along}, 5, 3), TileNoise({0, along}, 5, 3), 0.01f);
    EXPECT_NEAR(TileNoise({along, -0.0001f}, 5, 3), TileNoise({along, 0}, 5, 3), 0.01f);
  }
}

}  // namespace
}  // namespace tavix::content
