/*
 * Checks the rules of a play as plain functions, with no scene or frame loop: values go in and the
 * result is compared with numbers worked out by hand. The banking tests go through scrambled
 * integers, so they encrypt what they put in and decrypt what they read back. Rules that step or
 * cycle are fed their own last result, as the game would do from press to press or turn to turn.
 * Needle poses, glow and gravity are compared within small tolerances, where rounding may differ.
 */
#include "game/playscene/play_rules.h"

#include <gtest/gtest.h>

#include "game/shell/loading/tips.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "platform/random.h"

namespace tavix {
namespace {

// Both currencies have to be scrambled here, because banking decrypts them; a plain number would
// come out as some other amount.
PlayTotals Collected(int coins, int collectibles) {
  PlayTotals totals;
  totals.coins = Encryption::EncryptInt(coins);
  totals.eventCollectibles = Encryption::EncryptInt(collectibles);
  return totals;
}

/// A record as the game holds it: every currency scrambled.
PlayerStats Held(int coins = 0, int lifetimeCollectibles = 0) {
  PlayerStats stats;
  stats.coins = Encryption::EncryptInt(coins);
  stats.premiumCoins = Encryption::EncryptInt(0);
  stats.eventCollectibleCount = Encryption::EncryptInt(lifetimeCollectibles);
  return stats;
}

TEST(Banking, AddsCoinsFlipsDriftAndCollectiblesWithABlueCoinForEveryHundredPassed) {
  PlayerStats stats = Held(1000);
  auto first = Collected(120, 60);
  first.flips = 4;
  first.driftPoints = 777;
  BankPlayTotals(stats, first);
  // Each collectible is worth 500 coins, so the sum is 1000 + 120 + 30'000 = 31'120.
  EXPECT_EQ(Encryption::DecryptInt(stats.coins), 1000 + 120 + 60 * 500);
  EXPECT_EQ(Encryption::DecryptInt(stats.premiumCoins), 0);
  EXPECT_EQ(Encryption::DecryptInt(stats.eventCollectibleCount), 60);
  EXPECT_EQ(stats.flips, 4);
  EXPECT_EQ(stats.driftPoints, 777);

  // The lifetime count goes from 60 to 110 and passes 100 once, which earns three premium coins.
  // What counts is the running total, not the 50 of this play.
  BankPlayTotals(stats, Collected(0, 50));
  EXPECT_EQ(Encryption::DecryptInt(stats.premiumCoins), 3);
  EXPECT_EQ(Encryption::DecryptInt(stats.coins), 1000 + 120 + 110 * 500);

  PlayerStats nearly = Held(0, 95);
  // From 95 to 305 the count passes 100, 200 and 300, so one play earns 3 * 3 = 9.
  BankPlayTotals(nearly, Collected(0, 210));
  EXPECT_EQ(Encryption::DecryptInt(nearly.premiumCoins), 9);
}

TEST(Banking, NoBlueCoinsWhenTheEventGivesNone) {
  // The rate is a static shared by the whole test program, so it is put back right after the call,
  // before anything is checked.
  const int saved = PlayerStats::EventCollectibleToGetPremiumCoin;
  PlayerStats::EventCollectibleToGetPremiumCoin = 0;
  PlayerStats stats = Held();
  BankPlayTotals(stats, Collected(0, 500));
  PlayerStats::EventCollectibleToGetPremiumCoin = saved;
  EXPECT_EQ(Encryption::DecryptInt(stats.premiumCoins), 0);
  EXPECT_EQ(Encryption::DecryptInt(stats.eventCollectibleCount), 500);
}

TEST(Banking, AFreshPlayStartsAtScrambledZero) {
  // A total that nobody has touched must decrypt to 0, or a play without any pickups would bank a
  // stray amount.
  const PlayTotals fresh;
  EXPECT_EQ(Encryption::DecryptInt(fresh.coins), 0);
  EXPECT_EQ(Encryption::DecryptInt(fresh.eventCollectibles), 0);
}

TEST(ChaseClock, MinutesSecondsAndHundredthsWithTheMinutesWrapping) {
  // 65.5 s is one minute, five seconds and fifty hundredths. The fractions used here are exact in
  // binary, so cutting off the hundredths cannot lose one.
  EXPECT_EQ(ChaseTime(65.5f), "01:05<size=14>:50</size>");
  EXPECT_EQ(ChaseTime(75.25f), "01:15<size=14>:25</size>");
  EXPECT_EQ(ChaseTime(0), "00:00<size=14>:00</size>");
  // 3605 s is 60 minutes and 5 seconds; the minutes start again at 00 after the hour.
  EXPECT_EQ(ChaseTime(3605), "00:05<size=14>:00</size>");
}

TEST(Modes, TheSlowMotionStepsTwoFourEightOffAndTheDriveModesCycle) {
  int factor = 1;
  std::vector<int> seen;
  // The assignment inside the call both records the new factor and makes it the start of the next
  // press.
  for (int press = 0; press < 5; ++press) seen.push_back(factor = NextSlowMotionFactor(factor));
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 8, 1, 2}));

  auto mode = WheelsMode::Drift;
  std::vector<WheelsMode> modes;
  for (int press = 0; press < 4; ++press) modes.push_back(mode = NextWheelsMode(mode));
  EXPECT_EQ(modes, (std::vector{WheelsMode::Drive, WheelsMode::TwoWheels, WheelsMode::Drift, WheelsMode::Drive}));
}

TEST(SpawnPoints, AnEmptyListGivesNoneAndAKingIndexWraps) {
  // A fixed seed keeps the draws the same from run to run.
  RandomGenerator random(7);
  EXPECT_EQ(PickSpawnPoint(0, random), std::nullopt);
  for (int draw = 0; draw < 50; ++draw) EXPECT_LT(*PickSpawnPoint(3, random), 3u);
  // With no points there is nothing to wrap around, and a remainder by zero is undefined, so this
  // case has to be answered first.
  EXPECT_EQ(KingSpawnPoint(5, 0), std::nullopt);
  EXPECT_EQ(KingSpawnPoint(1, 4), 1u);
  EXPECT_EQ(KingSpawnPoint(9, 4), 1u);
  // In C++ -1 % 4 is -1, so the wrap has to bring a negative index back into the range; here it
  // becomes the last point.
  EXPECT_EQ(KingSpawnPoint(-1, 4), 3u);
}

TEST(Hints, TheArenaHintIsSkippedAndInARoomOneSlowMotionHintATurn) {
  std::vector<InGameHint> hints(3);
  hints[1].hintType = Hint_Type::Tafjeer;
  std::vector<int> shown;
  int index = 0;
  for (int turn = 0; turn < 4; ++turn) {
    // The list is not empty, so a hint always comes back and may be read directly. The third
    // argument is the place of the arena hint.
    index = *NextHint(hints, index, 1, false);
    // The index moves past the hint just shown: 0 is shown, 1 is skipped for 2, then 3 is past the
    // end and starts again at 0.
    shown.push_back(index++);
  }
  EXPECT_EQ(shown, (std::vector{0, 2, 0, 2}));

  std::vector<InGameHint> slow(3);
  slow[0].hintType = slow[1].hintType = Hint_Type::SlowMo;
  // With the last argument true a slow-motion hint is passed over, but just one per turn: the
  // result is 1 although that hint is of the same kind.
  EXPECT_EQ(NextHint(slow, 0, -1, true), 1);
  EXPECT_EQ(NextHint(slow, 0, -1, false), 0);
  // An index beyond the list starts again at the first hint. The -1 stands for no arena hint, so
  // nothing is skipped.
  EXPECT_EQ(NextHint(slow, 7, -1, false), 0);
  EXPECT_EQ(NextHint({}, 0, -1, false), std::nullopt);
}

TEST(Gravity, MarkersBlendByInverseDistanceInTheOrderTheyCame) {
  EXPECT_EQ(BlendGravity({}), Vec3(0, -1, 0));
  const GravityMarker wall{{1, 0, 0}, 12};
  // A single marker takes the whole weight, however far away it is.
  EXPECT_EQ(BlendGravity(std::vector{wall}), wall.down);
  // Weights 0.75 and 0.25, applied one after the other.
  const std::vector<GravityMarker> two{{{1, 0, 0}, 10}, {{0, 0, 1}, 30}};
  // The inverse distances 1/10 and 1/30 give shares of 3/4 and 1/4. The result is (0.5625,
  // -0.1875, 0.25); in the other order it would be (0.75, -0.1875, 0.0625), so the order of the
  // markers matters.
  const Vec3 first = Lerp(Vec3{0, -1, 0}, {1, 0, 0}, 0.75f);
  const Vec3 expected = Lerp(first, {0, 0, 1}, 0.25f);
  const Vec3 blended = BlendGravity(two);
  EXPECT_NEAR(blended.x, expected.x, 1e-5f);
  EXPECT_NEAR(blended.y, expected.y, 1e-5f);
  EXPECT_NEAR(blended.z, expected.z, 1e-5f);
}

TEST(Pedal, TheNewestTiltWinsAndEndsExactlyOnItsTarget) {
  PedalTilt tilt;
  Vec3 angles{};
  tilt.Aim({15, 0, 4});
  angles = tilt.Step(angles);
  // Aimed again after a single step, while the first tilt is still under way; the new target has
  // to replace the old one, not wait for it.
  tilt.Aim({0, 0, 0});  // released at once
  // The limit of 30 frames ends the loop even if the tilt never comes to rest, and the check after
  // it then fails.
  for (int frame = 0; frame < 30 && tilt.moving; ++frame) angles = tilt.Step(angles);
  EXPECT_FALSE(tilt.moving);
  // Compared exactly: the last step has to land on the target itself, not merely close to it.
  EXPECT_EQ(angles, Vec3(0, 0, 0));
  tilt.Aim({15, 0, 4});
  for (int frame = 0; frame < 30 && tilt.moving; ++frame) angles = tilt.Step(angles);
  EXPECT_EQ(angles, Vec3(15, 0, 4));
}

TEST(Gauges, TheRevNeedleClimbsFromTheLeftEndOverTheTopToTheRightEnd) {
  // A track 96 wide, its left end tilted 12 degrees at height -1, the top at 2; 7000 revs at most.
  const struct {
    float rpm;
    float x, y, angle;
  } cases[] = {
      {0, -48, -1, 12},         // at rest on the left end, leaning left
      {3850, 0, 2, 0},          // 55 % of the maximum: the top, upright
      {7700, 48, -1, -12},      // 110 %: the right end, leaning right
      {1925, -24, 1.1213f, 6},  // a quarter of the way: sin(pi/4) of the climb
  };
  for (const auto& c : cases) {
    // The way along the track is rpm / 7700. For 1925 that is 0.25, so x = -48 + 96 * 0.25 = -24,
    // the angle is 12 - 24 * 0.25 = 6 and the height is -1 + 3 * sin(pi/4) = 1.1213.
    const NeedlePose pose = RpmNeedlePose(c.rpm, 7000, 48, {0, -1}, 12, 2);
    EXPECT_NEAR(pose.position.x, c.x, 1e-3f) << c.rpm;
    EXPECT_NEAR(pose.position.y, c.y, 1e-3f) << c.rpm;
    EXPECT_NEAR(pose.angle, c.angle, 1e-3f) << c.rpm;
  }
  // A tilt read back past 180 degrees is the same tilt the other way.
  EXPECT_NEAR(RpmNeedlePose(0, 7000, 48, {0, -1}, 348, 2).angle, -12, 1e-3f);
  // No engine: the needle rests on the left end.
  EXPECT_EQ(RpmNeedlePose(500, 0, 48, {0, -1}, 12, 2).position, Vec2(0, -1));
}

TEST(Gauges, TheNitroNeedleSweepsThreeQuartersOfATurnFromEmptyToFull) {
  const struct {
    float nitro, degrees;
  } cases[] = {{0, 0}, {50, 135}, {100, 270}, {5, 13.5f}};
  // 270 degrees over 100 units make 2.7 degrees a unit, so 5 units give 13.5.
  for (const auto& c : cases) EXPECT_NEAR(NitroNeedleRotation(c.nitro), c.degrees, 1e-4f) << c.nitro;
}

TEST(Gauges, TheNitroGlowsAsHardAsItIsPressedWhileThereIsNitro) {
  EXPECT_EQ(NitroGlowAlpha(1, 100), 0);
  // The press runs from 1 to 2 and the glow is what exceeds 1, so 1.5 gives 0.5.
  EXPECT_EQ(NitroGlowAlpha(2, 100), 1);
  EXPECT_NEAR(NitroGlowAlpha(1.5f, 100), 0.5f, 1e-6f);
  EXPECT_EQ(NitroGlowAlpha(2, 5), 0) << "the reserve does not burn";
  // A press of 0 would give -1 by that sum, so the glow is held at 0.
  EXPECT_EQ(NitroGlowAlpha(0, 100), 0);
}

}  // namespace
}  // namespace tavix
