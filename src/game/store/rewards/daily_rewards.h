// The reward ladder: a row of day rewards with a claim button, on a clock taken from a world-clock service. It keeps
// no time of its last claim, so every claim pays day 1 and day 1 stays available. Nothing in the game opens it: it
// runs only where a scene places it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/node.h"
#include "platform/ui/image.h"

namespace tavix {

class Button;
class Text;

namespace RewardSystem {

struct Reward {
  std::string Name, Description;
  std::string Type;  ///< What it grants: "coin", "pCoins", "bail", "park" or "bundle".
  int Ammount = 0;
  SpritePtr Icon;
};

struct RewardStateColor {
  Color NormalColor = Colors::White, ClaimedColor{0.5f, 0.5f, 0.5f, 1};
};

/// The world-clock service's answer; only the date is read.
struct WorldClockObject {
  std::string currentDateTime, utcOffset, dayOfTheWeek, timeZoneName;
  std::int64_t currentFileTime = 0;
  std::string ordinalDate, serviceResponse;
  RECORD_FIELDS(WorldClockObject, currentDateTime, utcOffset, dayOfTheWeek, timeZoneName, currentFileTime, ordinalDate,
                serviceResponse)
};

/// "2026-12-29T04:10-05:00" as milliseconds since 1970 UTC, to the minute; nothing for any other form.
std::optional<std::int64_t> ParseWorldClock(std::string_view text);

class RewardsStorage {
 public:
  static constexpr const char* LAST_REWARD_CLAIMED = "LastReward";
  static constexpr const char* LAST_REWARD_CLAIMED_TIME = "LastRewardTime";

  /// Always empty: the time of a claim is not kept.
  static std::string LastRewardTime() { return {}; }
  static int LastClaimedReward();
  /// Writes the player's record and saves it.
  static void SetLastClaimedReward(int reward);
  static void Set(std::string_view rewardTime, int reward);
  static void Reset();
};

class DailyRewardsBase : public Component {
 public:
  bool UseWorldClock = true, UseWorldClockOnly = true;
  std::string WorldClockUrl;  ///< Empty: the setting rewards.world_clock_url.
  std::string WorldClockFormat = "yyyy-MM-dd'T'HH:mmzzz";
  int MaxConnectRetries = 3;
  WorldClockObject WorldClock;
  std::int64_t NowMs = 0;  ///< The ladder's clock.
  std::vector<Reward> Rewards;
  std::int64_t lastRewardTime = INT64_MIN / 2;  ///< Never written.
  int LastRewardClaimed = 0;
  int AvailableReward = 0;  ///< The day that can be claimed now; 0 is none.
  bool Initialized = false;
  Event<> onInitialized, onFailedToInitialize;
  int connectionRetries = 0;

  virtual void CheckRewards() {}
  virtual void ClaimReward() {}
  virtual void ResetProgress() {}
  std::optional<Reward> GetReward(int day) const;
  Routine GetWorldClock();
};

class DailyRewards : public DailyRewardsBase {
 public:
  static inline Ref<DailyRewards> Instance;

  bool UseFixedReward = false;
  int ResetsIn = 4;
  Event<const Reward&> onRewardClaimed;

  void CheckRewards() override;
  void ClaimReward() override;
  void ResetProgress() override;

 private:
  void OnWake() override;
  void OnUpdate() override;
  Routine StartUp();
};

class DailyRewardUIObject : public Component {
 public:
  Ref<Text> Day, RewardAmount;
  Ref<Image> Icon, Background;
  std::vector<Ref<Node>> Active, Claimed;
  bool ChangeBackgroundColor = false;
  RewardStateColor StateColor;
  int day = 0;

  void SetData(int day, int ammount, SpritePtr icon, SpritePtr background,
               std::optional<RewardStateColor> rewardStateColor);
  void UpdateState(bool claimed, bool active);

 private:
  void OnEnable() override;
  void WriteDay();
};

class DailyRewardsUIController : public Component {
 public:
  bool ShowTimerText = true;
  Ref<DailyRewards> RewardsScript;
  Template RewardTemplate;  ///< Its root has a DailyRewardUIObject.
  Ref<Text> NextRewardTimer;
  Ref<Button> ClaimRewardBttn;
  Ref<Node> RewardsParent, NoInternetObject;
  std::vector<Ref<DailyRewardUIObject>> rewardsUI;
  bool rewardAvailable = false, canClaim = false, openedForFirstTime = true;

  void UpdateUI();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void GenerateRewards();
  void UpdateTimer();
};

}  // namespace RewardSystem

/// Turns a claimed reward into currency, garage room or a car.
class TavixClaimReward : public Component {
 public:
  static void ClaimReward(const RewardSystem::Reward& reward);

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void Subscribe();

  Ref<RewardSystem::DailyRewards> subscribed_;
};

}  // namespace tavix
