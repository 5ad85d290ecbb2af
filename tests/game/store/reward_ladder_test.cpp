/*
 * Drives the daily reward ladder from its start-up to the saved player record. A ladder takes its
 * time from a local or a network clock and raises an event once that is settled; the panel builds
 * a row for each reward and passes the claim on, and a listener pays it out and saves. They meet
 * through shared state, the current player stats and the ladder's static instance, so these are
 * set up before the nodes are switched on.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/device_system.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/rewards/daily_rewards.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using namespace RewardSystem;

class RewardLadder : public SceneTest {
 protected:
  // The members below are built before this body runs, so the ladder can take its rewards here.
  // Without the tutorial flag the panel hides itself.
  RewardLadder() {
    loop.Add<app::DeviceSystem>();
    GameInstance::playerStats = PlayerStats::GetStats();
    GameInstance::playerStats->AddFlag("SeenGarageTutorial");
    ladder.Rewards = {{.Name = "Coins", .Type = "coin", .Ammount = 100},
                      {.Name = "Blue", .Type = "pCoins", .Ammount = 2},
                      {.Name = "Hummer", .Type = "bundle", .Ammount = 1}};
  }

  /// A panel with a row for each day and a claim button, as a scene would hold it.
  DailyRewardsUIController& Panel() {
    Node& panel = Inactive("Panel");
    DailyRewardsUIController& ui = panel.Add<DailyRewardsUIController>();
    ui.RewardsScript = ladder;
    ui.RewardsParent = panel.AddChild("rows");
    ui.RewardTemplate = Template("Row", [](Node& row) {
      DailyRewardUIObject& object = row.Add<DailyRewardUIObject>();
      object.Day = row.AddChild("day").Add<Text>();
      object.RewardAmount = row.AddChild("amount").Add<Text>();
      object.Active.push_back(row.AddChild("active"));
      object.Claimed.push_back(row.AddChild("claimed"));
    });
    ui.ClaimRewardBttn = panel.AddChild("claim").Add<Button>();
    ui.NextRewardTimer = panel.AddChild("timer").Add<Text>();
    panel.SetActive(true);
    return ui;
  }

  static bool Shown(const DailyRewardUIObject& row) { return row.Active.front()->IsActiveSelf(); }

  /// Made switched off, so that the test sets the ladder up before it wakes.
  static Node& Inactive(std::string name) {
    Node& node = Node::Create(std::move(name));
    node.SetActive(false);
    return node;
  }

  Node& ladderNode = Inactive("Ladder");
  DailyRewards& ladder = ladderNode.Add<DailyRewards>();
  Node& listenerNode = Node::Create("Listener");
  TavixClaimReward& listener = listenerNode.Add<TavixClaimReward>();
};

TEST_F(RewardLadder, EveryClaimPaysDayOneOnceAndLeavesItAvailable) {
  ladder.UseWorldClock = false;
  ladderNode.SetActive(true);
  DailyRewardsUIController& ui = Panel();
  RunFrames(3);
  ASSERT_TRUE(ladder.Initialized);
  ASSERT_EQ(ui.rewardsUI.size(), 3u);
  // Days count from one and the list from zero, so index 1 is day two.
  EXPECT_EQ(ui.rewardsUI[1]->node.name, "DAY2");
  EXPECT_EQ(ladder.AvailableReward, 1);
  EXPECT_TRUE(Shown(*ui.rewardsUI[0]));
  EXPECT_TRUE(ui.ClaimRewardBttn->interactable);
  EXPECT_EQ(ui.NextRewardTimer->text, "00:00:00");

  // Switched off and on again, the listener still pays once a claim.
  listenerNode.SetActive(false);
  listenerNode.SetActive(true);
  for (int claims = 1; claims <= 2; ++claims) {
    // The first claim brings 100 coins and the second makes it 200; a listener subscribed twice
    // would show 200 after the first.
    ui.ClaimRewardBttn->onClick.Raise();
    RunFrames(1);
    EXPECT_EQ(Wallet::Balance(Currency::Coins), 100 * claims);
  }
  EXPECT_EQ(GameInstance::playerStats->LastRewardClaimed, 1);
  EXPECT_EQ(PlayerStats::GetStats()->LastRewardClaimed, 1) << "The claim is saved";
  EXPECT_EQ(ladder.AvailableReward, 1);
  // Day two would have paid premium coins, so a balance of none shows that both claims were for
  // day one.
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);
}

TEST_F(RewardLadder, EachTypeGrantsItsOwnAndAnUnknownOneOnlySaves) {
  struct Case {
    const char* type;
    int coins, blue, bail, slots, cars;
  };
  // The amount is 5 throughout, yet a bundle gives one slot and one car. Types match by exact
  // case, so Coin grants nothing.
  const Case cases[] = {{"coin", 5, 0, 0, 0, 0}, {"pCoins", 0, 5, 0, 0, 0}, {"bailTicket", 0, 0, 5, 0, 0},
                        {"park", 0, 0, 0, 5, 0}, {"bundle", 0, 0, 0, 1, 1}, {"Coin", 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    GameInstance::playerStats = PlayerStats::FromJson("{}");
    // A fresh record has a capacity of its own, so only the growth is compared.
    const int slots = GameInstance::playerStats->garageCapacity;
    TavixClaimReward::ClaimReward({.Type = c.type, .Ammount = 5});
    const std::shared_ptr<PlayerStats> stored = PlayerStats::GetStats();
    const PlayerStats& saved = *stored;
    EXPECT_EQ(Wallet::Balance(Currency::Coins), c.coins);
    EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), c.blue);
    EXPECT_EQ(Wallet::Balance(Currency::BailTickets), c.bail);
    EXPECT_EQ(saved.garageCapacity - slots, c.slots);
    // Stops the test on a wrong count, before front() could read an empty list.
    ASSERT_EQ(static_cast<int>(saved.purchasedCars.size()), c.cars);
    if (c.cars) EXPECT_EQ(saved.purchasedCars.front()->name, "Skin_Hummer_H3");
  }
}

TEST_F(RewardLadder, AnUnreachableClockIsTriedFourTimesThenFailsOrFallsBackOnTheLocalClock) {
  for (const bool only : {true, false}) {
    SCOPED_TRACE(only);
    Node& node = Inactive("Another");
    DailyRewards& other = node.Add<DailyRewards>();
    other.WorldClockUrl = "http://127.0.0.1:1/api/json/est/Now";
    other.UseWorldClockOnly = only;
    int failures = 0, ready = 0;
    other.onFailedToInitialize.Subscribe(owner, [&failures] { ++failures; });
    // Raised once in both outcomes, so it marks the end of the attempts and not their success.
    other.onInitialized.Subscribe(owner, [&ready] { ++ready; });
    DailyRewards::Instance = nullptr;
    node.SetActive(true);
    // The refusals come from the network, in real time.
    for (int frame = 0; frame < 500 && ready == 0; ++frame) {
      RunFrames(1);
      // Up to 500 frames of 10 ms leave the attempts at least five seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ready, 1);
    // The first try is not a retry, so three retries make four tries.
    EXPECT_EQ(other.connectionRetries, 3);
    EXPECT_EQ(failures, only ? 1 : 0);
    EXPECT_EQ(other.Initialized, !only);
  }
}

TEST_F(RewardLadder, APlayerBeforeTheGarageTutorialDoesNotSeeThePanel) {
  // Replaces the record from the fixture, which had the tutorial flag.
  GameInstance::playerStats = PlayerStats::FromJson("{}");
  ladder.UseWorldClock = false;
  ladderNode.SetActive(true);
  DailyRewardsUIController& ui = Panel();
  RunFrames(3);
  EXPECT_FALSE(ui.node.IsActiveSelf());
}

TEST(WorldClock, ReadsTheServicesDateToTheMinute) {
  EXPECT_EQ(ParseWorldClock("1970-01-01T00:00+00:00"), 0);
  // The result is in milliseconds since 1970 in UTC: 01:30 at one hour ahead is 00:30, or 1800000.
  EXPECT_EQ(ParseWorldClock("1970-01-01T01:30+01:00"), 30 * 60000);
  // Five hours behind UTC, 23:10 is already 04:10 of the next day there.
  EXPECT_EQ(ParseWorldClock("2026-12-28T23:10-05:00"), ParseWorldClock("2026-12-29T04:10+00:00"));
  EXPECT_EQ(ParseWorldClock("2026-12-29 04:10"), std::nullopt);
  EXPECT_EQ(ParseWorldClock("2026-13-29T04:10+00:00"), std::nullopt);
}

}  // namespace
}  // namespace tavix
