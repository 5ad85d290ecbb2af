/*
 * Pins the rules of a king match through plain function calls, with no scene behind them: the
 * clock text, the coins by place, the ranking, and the colours of the clock and the countdown
 * lamps. Each table row is streamed or compared on its own, so one wrong row does not hide the
 * next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/multiplayer/king/mod_stats_ui.h"

namespace tavix {
namespace {

TEST(KingRules, TheClockReadsMinutesWithinTheHourAndWholeSeconds) {
  // Fractions are dropped, not rounded: 59.5 reads 00:59. Whole hours fall away too: 3661 s is 61
  // minutes and 1 second, and 61 modulo 60 leaves 01:01.
  const std::pair<double, const char*> cases[] = {{0, "00:00"},   {0.99, "00:00"}, {59.5, "00:59"}, {61, "01:01"},
                                                  {600, "10:00"}, {3599, "59:59"}, {3661, "01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeFormatter(seconds), text) << seconds;
  // A score out of a peer's stream can be anything: the clock still reads as a clock.
  const std::pair<double, const char*> wild[] = {{-5, "00:00"},
                                                 {1e30, "59:59"},
                                                 {std::numeric_limits<double>::infinity(), "00:00"},
                                                 {std::numeric_limits<double>::quiet_NaN(), "00:00"}};
  // A finite value that is too large stops at 59:59, while negative, infinite and NaN scores read
  // as zero.
  for (const auto& [seconds, text] : wild) EXPECT_EQ(TimeFormatter(seconds), text) << seconds;
}

TEST(KingRules, OnlyTheFirstThreeAreRewardedByTheMatchLength) {
  // The rows fit 1000 coins a whole minute, divided by the place, fraction dropped: 480 s is 8
  // minutes, so third place gets 8000 / 3 = 2666. 100.9 s counts as one minute. Place 0 earns
  // nothing, like place 4.
  const struct {
    int place;
    double length;
    int coins;
  } cases[] = {{1, 300, 5000},  {2, 300, 2500}, {3, 300, 1666}, {4, 300, 0}, {1, 480, 8000},  {3, 480, 2666},
               {1, 600, 10000}, {2, 600, 5000}, {3, 600, 3333}, {0, 600, 0}, {1, 100.9, 1000}};
  for (const auto& c : cases) EXPECT_EQ(KingReward(c.place, c.length), c.coins) << c.place << " " << c.length;
}

TEST(KingRules, TheRankingPutsTheLongestKingFirstAndRenumbersAfterALeaver) {
  ModPlayers players;
  for (const auto& [id, score] : {std::pair{"a", 3.f}, {"b", 9.f}, {"c", 0.f}, {"d", 5.f}}) {
    auto player = std::make_shared<ModPlayerStats>();
    player->ID = id;
    player->Score = score;
    players.push_back(player);
  }
  RankPlayers(players);
  std::string order;
  for (const auto& player : players) order += player->ID;
  EXPECT_EQ(order, "bdac");
  // Index 1 is "d" after the first ranking; its removal leaves a gap in the positions that the
  // second ranking must close to 0, 1, 2.
  players.erase(players.begin() + 1);
  RankPlayers(players);
  for (int i = 0; i < static_cast<int>(players.size()); ++i) EXPECT_EQ(players[i]->Position, i);
}

TEST(KingRules, TheClockBlinksTowardRedOnlyInTheLastTenSeconds) {
  EXPECT_EQ(ClockColor(11), Colors::White);
  EXPECT_EQ(ClockColor(300), Colors::White);
  bool reddened = false;
  // The blink's phase at a given instant is not fixed here, so the last seconds are sampled every
  // 0.05 s and one sample with little green is enough.
  for (double t = 10.9; t > 0; t -= 0.05) reddened = reddened || ClockColor(t).g < 0.5f;
  EXPECT_TRUE(reddened);
  EXPECT_EQ(ClockColor(5).r, 1);
}

TEST(KingRules, TheCountdownLightsStayRedThroughThreeAndTwoTurnYellowAtOneAndGreenAtGo) {
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  // The steps count upwards while the countdown runs down: 0 is three, 1 is two, 2 is one and 3 is
  // go.
  const std::pair<int, Color> steps[] = {{0, red}, {1, red}, {2, yellow}, {3, green}};
  for (const auto& [step, colour] : steps) EXPECT_EQ(CountdownLamp(step), colour) << step;
}

}  // namespace
}  // namespace tavix
