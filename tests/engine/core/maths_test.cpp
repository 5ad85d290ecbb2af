/*
 * Pins down the conventions that other code relies on: the handedness of space, the rounding of
 * numbers and colours, colour parsing, the shape of eases and curves, and the random generator's
 * sequence.
 */
#include <gtest/gtest.h>

#include "platform/curve.h"
#include "platform/random.h"

namespace tavix {
namespace {

TEST(Maths, SpaceIsLeftHandedAndAnglesReadBack) {
  EXPECT_LT(Distance(Euler(0, 90, 0) * Axis::Forward, Axis::Right), 1e-6f);
  EXPECT_LT(Distance(Euler(90, 0, 0) * Axis::Forward, -Axis::Up), 1e-6f);
  EXPECT_LT(Angle(LookRotation({1, -1, 0}), Euler(45, 90, 0)), 1e-3f);
  EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90, 1e-4f);
  // At a pitch of 90, yaw and roll turn about the same axis, so reading (90, 40, 0) back requires
  // the roll to be taken as 0.
  for (const Vec3 angles : {Vec3(0), Vec3(350, 200, 10), Vec3(20, 0, 300), Vec3(90, 40, 0), Vec3(0, 180, 0)}) {
    EXPECT_LT(Distance(EulerAngles(Euler(angles)), angles), 0.05f) << angles.x << " " << angles.y << " " << angles.z;
  }
  // Halfway from 350 to 10 is 0 by the short way round, not 180.
  EXPECT_LT(Angle(Lerp(Euler(0, 350, 0), Euler(0, 10, 0), 0.5f), Quat{}), 1e-3f);
}

TEST(Maths, NumbersRoundHalvesAwayFromZeroAndColoursToEven) {
  EXPECT_EQ(FormatWhole(2.5), "3");
  EXPECT_EQ(FormatWhole(-2.5, 2), "-03");
  EXPECT_EQ(FormatWhole(-0.2), "0");
  EXPECT_EQ(FormatDecimal(12.345f, 0, 2), "12.35");
  EXPECT_EQ(FormatDecimal(10, 0, 2), "10");
  EXPECT_EQ(FormatDecimal(-0.05f, 2, 2), "-0.05");
  // Half of 255 is 127.5, which goes to the even 128, or 80 in hex, and 2.5 goes to 2; values
  // outside 0 to 1 are clamped.
  EXPECT_EQ((Color{0.5f, 2, -1, 2.5f / 255}.ToRgbaText()), "80FF0002");
}

TEST(Maths, ColoursParseLenientlyAndSurviveHsv) {
  EXPECT_EQ(Color::Parse("#f80")->ToRgbaText(), "FF8800FF");
  EXPECT_EQ(Color::Parse("12aB3c4D")->ToRgbaText(), "12AB3C4D");
  for (const char* bad : {"", "12345", "GG0000", "-10000"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
  EXPECT_EQ(Color::FromHsv(Color::Hex(0xF26522).ToHsv()).ToRgbText(), "F26522");
}

TEST(Maths, EasesAreContinuousAndCurvesHoldTheirEnds) {
  for (int ease = 0; ease <= static_cast<int>(Ease::Flash); ++ease) {
    for (int i = 0; i < 1000; ++i) {
      ASSERT_NEAR(Eased(Ease{ease}, i / 1000.f), Eased(Ease{ease}, (i + 1) / 1000.f), 0.05f) << ease << " at " << i;
    }
  }
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  const Curve curve = Curve::Linear({{1, 10}, {3, 30}});
  EXPECT_EQ(curve(0), 10);
  // A quarter of the way from 1 to 3 gives 10 + 0.25 x 20.
  EXPECT_FLOAT_EQ(curve(1.5f), 15);
  EXPECT_EQ(curve(9), 30);
}

TEST(Maths, TheGeneratorIsTheSameEverywhereAndExcludesAWholeTop) {
  RandomGenerator generator(0);
  EXPECT_EQ(generator.Next(), 0xE220A8397B1DCDAF);
  int seen = 0;
  // Each value drawn sets its own bit, so the expected pattern means that 1, 2 and 3 all came up
  // and 4 never did.
  for (int i = 0; i < 100; ++i) seen |= 1 << generator.Range(1, 4);
  EXPECT_EQ(seen, 0b1110);
}

}  // namespace
}  // namespace tavix
