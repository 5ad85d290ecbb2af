/*
 * Pins the scoring of drifts, rolls and two-wheel lifts with plain numbers, without a scene or a
 * car. Free functions are checked from tables, while the tallies keep state between calls, so they
 * are fed time, spin or steering in order. Times are passed in by the caller, which lets a test
 * step past a deadline without waiting.
 */
#include "game/vehicle/scoring/style_score.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

struct DriftCase {
  float points;
  int multiplier, coins, total;
};

// The fraction counts until the product is cut: 1234.5 x 12 pays 14814, where 1234 x 12 would give
// 14808. Yet 200.9 still has multiplier 1.
TEST(DriftScore, PaysATenthOfTheMultipliedPointsAndMultipliesAbove200) {
  for (auto c : {DriftCase{199, 1, 19, 199}, DriftCase{200.9f, 1, 20, 200}, DriftCase{201, 2, 40, 402},
                 DriftCase{250, 2, 50, 500}, DriftCase{1234.5f, 12, 1481, 14814}, DriftCase{9, 1, 0, 9}}) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(DriftMultiplierFor(c.points), c.multiplier);
    EXPECT_EQ(DriftCoins(c.points, c.multiplier), c.coins);
    EXPECT_EQ(DriftTotal(c.points, c.multiplier), c.total);
  }
}

TEST(DriftScore, CountsTwentyFivePointsASecondAndBanksOneAndAHalfSecondsAfterTheDrift) {
  DriftTally drift;
  float now = 0;
  for (int frame = 0; frame < 30 * 10; ++frame) drift.Count(1.f / 30, now += 1.f / 30);
  EXPECT_NEAR(drift.points, 250, 0.01f);
  EXPECT_EQ(drift.multiplier, 2);
  // The wait must be exceeded, not just reached. Banking then blocks both ways of paying, so one
  // drift cannot be banked twice.
  EXPECT_FALSE(drift.DueAfterDrift(now + 1.5f));
  EXPECT_TRUE(drift.DueAfterDrift(now + 1.51f));
  drift.banking = true;
  EXPECT_FALSE(drift.DueAfterDrift(now + 5));
  EXPECT_FALSE(drift.DueOnCrash(3));
  drift.Reset();
  EXPECT_FALSE(drift.DueAfterDrift(now + 5));
  EXPECT_EQ(drift.multiplier, 1);
}

TEST(DriftScore, ACrashBanksOnlyPointsShownWithTwoDigits) {
  DriftTally drift;
  EXPECT_FALSE(drift.DueOnCrash(1));
  EXPECT_TRUE(drift.DueOnCrash(2));
}

// The tier reached sets the rate for all flips of the jump: 4 flips pay 4 x 150 = 600, not three
// at 50 plus one at 150.
TEST(FlipScore, TiersPayPerFlipOfTheWholeJump) {
  FlipTally jump;
  for (auto [flips, coins] : {std::pair{0, 0}, {1, 50}, {3, 150}, {4, 600}, {6, 900}, {7, 2100}}) {
    jump.flips = flips;
    EXPECT_EQ(jump.Coins(), coins) << flips;
  }
}

TEST(FlipScore, TheFirstFlipCountsAt359DegreesOfRollEitherWay) {
  EXPECT_EQ(FlipsInRoll(358.9f), 0);
  EXPECT_EQ(FlipsInRoll(359), 1);
  EXPECT_EQ(FlipsInRoll(717.9f), 1);
  EXPECT_EQ(FlipsInRoll(718), 2);

  for (float way : {1.f, -1.f}) {
    FlipTally jump;
    const float stepTime = 0.02f, spin = 2 * Pi;  // one turn a second
    std::optional<int> shown;
    // Each step turns 7.2 degrees, so step 50 is the first past 359. The cap of 200 ends the loop
    // if no flip ever counts.
    int steps = 0;
    while (!shown && steps < 200) shown = jump.Step({0, 0, way * spin}, stepTime), ++steps;
    ASSERT_EQ(shown, 1);
    EXPECT_NEAR(steps * stepTime * 360, 359, 7.3f);
    EXPECT_EQ(jump.Step({0, 0, way * spin}, stepTime), std::nullopt);
  }
}

TEST(FlipScore, TumblingEndOverEndIsNoRoll) {
  FlipTally jump;
  for (int step = 0; step < 500; ++step) EXPECT_EQ(jump.Step({6.3f, 0, 0}, 0.02f), std::nullopt);
  EXPECT_EQ(jump.flips, 0);
}

TEST(TwoWheels, ATyreComesDownToItsOwnRadiusOrToItsRimWhenBurst) {
  EXPECT_FLOAT_EQ(GroundedRadius(0.36f, 0.4572f, false), 0.36f);
  EXPECT_FLOAT_EQ(GroundedRadius(0.36f, 0.4572f, true), 0.2286f);
}

TEST(TwoWheels, AFlickOneWayThenTheOtherWithinTwoSecondsLifts) {
  FlickTally flick;
  EXPECT_EQ(flick.HardSteer(true, 10), std::nullopt);
  EXPECT_EQ(flick.HardSteer(true, 10.5f), std::nullopt);
  EXPECT_EQ(flick.HardSteer(false, 11.9f), 1);

  FlickTally slow;
  EXPECT_EQ(slow.HardSteer(false, 10), std::nullopt);
  // 2.1 seconds is too late to lift, but this steer opens a new flick, which the one at 13
  // completes.
  EXPECT_EQ(slow.HardSteer(true, 12.1f), std::nullopt);
  EXPECT_EQ(slow.HardSteer(false, 13), 1);
  EXPECT_EQ(slow.HardSteer(false, 13.1f), std::nullopt);
  EXPECT_EQ(slow.HardSteer(true, 14), 0);
}

}  // namespace
}  // namespace tavix
