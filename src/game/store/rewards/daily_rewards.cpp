/*
 * Runs a ladder of day rewards on its own clock, shows it as rows with a claim button, and pays
 * out what is claimed. StartUp waits for GetWorldClock, works out the claimable day and raises
 * onInitialized, which makes the controller draw the rows; from then on OnUpdate carries the clock
 * forward. A click goes to DailyRewards::ClaimReward, whose onRewardClaimed event reaches
 * TavixClaimReward, and that changes the wallet or the garage. The last claimed day is shared
 * through GameInstance::playerStats. Days count from 1 while the lists count from 0, so day n is
 * entry n - 1 throughout.
 */
#include "game/store/rewards/daily_rewards.h"

#include <fmt/core.h>

#include <charconv>

#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace RewardSystem {
namespace {

constexpr std::int64_t DayMs = 24LL * 3600 * 1000;

// Reads a fixed-width number and insists that the parse ends exactly at the field's end, so "1x"
// gives nothing instead of 1. The length is checked first because from_chars trusts the pointers
// that it is given.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
  return error == std::errc() && end == text.data() + at + count ? std::optional(value) : std::nullopt;
}

/// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February are counted as months of the year before, which puts the leap day at the
  // very end of the counted year and keeps it out of the month sums.
  year -= month <= 2;
  // Division truncates toward zero, so a negative year is moved down by 399 first to make the era
  // round down.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // March is month 0 here, and the 153 / 5 formula gives the days before each month. For
  // 1970-01-01 the year is 1969 and the month 10, so dayOfYear is 306, dayOfEra 135080 and the
  // result 4 * 146097 + 135080 - 719468 = 0.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

std::string ClockText(std::int64_t ms) {
  const CalendarTime t = Clock::Local(ms);
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

std::optional<std::int64_t> ParseWorldClock(std::string_view text) {
  // yyyy-MM-ddTHH:mm then +HH:MM or -HH:MM
  if (text.size() != 22 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      (text[16] != '+' && text[16] != '-') || text[19] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  const auto offsetHours = Digits(text, 17, 2), offsetMinutes = Digits(text, 20, 2);
  if (!year || !month || !day || !hour || !minute || !offsetHours || !offsetMinutes || *month < 1 || *month > 12 ||
      *day < 1 || *day > 31 || *hour > 23 || *minute > 59) {
    return std::nullopt;
  }
  // The offset is how far local time is ahead of UTC, so it is subtracted below: 04:10 at -05:00
  // has an offset of -18,000,000 ms and becomes 09:10 UTC.
  const std::int64_t offset = (*offsetHours * 60LL + *offsetMinutes) * 60000 * (text[16] == '-' ? -1 : 1);
  return DaysFromCivil(*year, *month, *day) * DayMs + (*hour * 60LL + *minute) * 60000 - offset;
}

int RewardsStorage::LastClaimedReward() {
  return GameInstance::playerStats ? GameInstance::playerStats->LastRewardClaimed : 0;
}

// Saves the stats on every call, even for an unchanged day. Without a player record nothing is
// stored, and LastClaimedReward goes on answering 0.
void RewardsStorage::SetLastClaimedReward(int reward) {
  if (!GameInstance::playerStats) return;
  GameInstance::playerStats->LastRewardClaimed = reward;
  GameInstance::SaveStats();
}

void RewardsStorage::Set(std::string_view, int reward) { SetLastClaimedReward(reward); }

void RewardsStorage::Reset() {
  Preferences::Remove(LAST_REWARD_CLAIMED);
  Preferences::Remove(LAST_REWARD_CLAIMED_TIME);
}

// Gives a copy of the reward, or nothing for day 0, a negative day or a day past the end of the
// ladder.
std::optional<Reward> DailyRewardsBase::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(Rewards.size())) return std::nullopt;
  return Rewards[day - 1];
}

// Sets NowMs from the device or from the service. A failed request, a status outside 200 to 299,
// an unreadable body and a malformed date are all treated alike and lead to another try.
Routine DailyRewardsBase::GetWorldClock() {
  if (!UseWorldClock) {
    NowMs = Clock::NowMs();
    Initialized = true;
    co_return;
  }
  while (true) {
    const std::string url = WorldClockUrl.empty() ? Settings::Text("rewards.world_clock_url") : WorldClockUrl;
    const HttpRequest request = HttpRequest::Get(url);
    // The request is a local of this routine and the wait holds a reference to it, so it has to
    // stay alive until the wait ends.
    co_await Until([&request] { return request.IsDone(); });
    const HttpResponse& response = request.Response();
    const bool answered = response.error.empty() && response.status >= 200 && response.status < 300;
    const std::optional<WorldClockObject> clock = answered ? FromJson<WorldClockObject>(response.body) : std::nullopt;
    const std::optional<std::int64_t> time = clock ? ParseWorldClock(clock->currentDateTime) : std::nullopt;
    if (time) {
      WorldClock = *clock;
      // The parsed time stops at the minute, so the device's seconds are added for the logged
      // time. StartUp rounds down to the minute again afterwards.
      NowMs = *time + Clock::Local().second * 1000LL;
      Log::Info("World Clock Time: {}", ClockText(NowMs));
      Initialized = true;
      co_return;
    }
    // The count covers retries, not requests: with MaxConnectRetries at 3, up to four requests are
    // sent. It is kept in the component because the controller reads it in OnStart to decide
    // whether to show NoInternetObject.
    if (connectionRetries < MaxConnectRetries) {
      ++connectionRetries;
      Log::Warning("Error Loading World Clock. Trying to reconnect...");
      continue;
    }
    Log::Warning("Error Loading World Clock.");
    if (UseWorldClockOnly) {
      Initialized = false;
      onFailedToInitialize.Raise();
    } else {
      NowMs = Clock::NowMs();
      Initialized = true;
    }
    co_return;
  }
}

void DailyRewards::OnWake() {
  // The first ladder to wake keeps the place. A later copy destroys itself before it starts a
  // routine, so it sends no request.
  if (Instance && Instance.Get() != this) return node.Destroy();
  Instance = *this;
  StartRoutine(StartUp());
}

// CheckRewards has to come before the event: UpdateUI reads AvailableReward before it refreshes
// it, and would close the panel on a first opening if that were still 0.
Routine DailyRewards::StartUp() {
  co_await GetWorldClock();
  NowMs -= NowMs % 60000;  // Seconds are dropped.
  CheckRewards();
  onInitialized.Raise();
}

// The service is not asked again after start-up; the clock lives on real frame time, cut to whole
// milliseconds, and stands still while Initialized is false.
void DailyRewards::OnUpdate() {
  if (Initialized) NowMs += static_cast<std::int64_t>(Time::RealDelta() * 1000);
}

void DailyRewards::CheckRewards() {
  LastRewardClaimed = RewardsStorage::LastClaimedReward();
  // With no time of the last claim kept, day 1 is always the one to claim.
  AvailableReward = RewardsStorage::LastRewardTime().empty() ? 1 : 0;
  // Writing back the value just read also saves the player's stats, so every check costs a save
  // when there is a player record.
  RewardsStorage::SetLastClaimedReward(LastRewardClaimed);
}

void DailyRewards::ClaimReward() {
  const int day = AvailableReward;
  // A day past the end is turned away here too: with an empty Rewards list, day 1 is logged and
  // nothing is raised.
  if (day <= 0 || day > static_cast<int>(Rewards.size())) {
    Log::Info("Player is trying to claim same reward twice !!");
  } else {
    const Reward& reward = Rewards[day - 1];
    Log::Info("Reward {} Day({}) calimed", reward.Name, day);
    // The day is stored before the event goes out, so handlers already see it as claimed. They get
    // a reference into Rewards and must not resize that list.
    RewardsStorage::SetLastClaimedReward(day);
    onRewardClaimed.Raise(reward);
  }
  CheckRewards();
}

void DailyRewards::ResetProgress() {
  RewardsStorage::Reset();
  CheckRewards();
}

// Writes the label anew each time the row is shown, so it follows a change of language. Day 0
// means that SetData has not run yet.
void DailyRewardUIObject::OnEnable() {
  if (Day && day > 0) WriteDay();
}

void DailyRewardUIObject::WriteDay() {
  const std::string word = Translation::Get("day");
  Day->text = IsArabic() ? fmt::format("{} {}", day, word) : fmt::format("{} {}", word, day);
}

void DailyRewardUIObject::SetData(int newDay, int ammount, SpritePtr icon, SpritePtr background,
                                  std::optional<RewardStateColor> rewardStateColor) {
  day = newDay;
  if (Day) WriteDay();
  if (RewardAmount) RewardAmount->text = std::to_string(ammount);
  // A null sprite leaves the template's own picture in place; GenerateRewards relies on this for
  // the background.
  if (Icon && icon) Icon->sprite = std::move(icon);
  if (Background && background) Background->sprite = std::move(background);
  StateColor = rewardStateColor.value_or(RewardStateColor{});
  UpdateState(false, false);
}

// The Active list is applied last, so a node that is in both lists ends up following the active
// flag.
void DailyRewardUIObject::UpdateState(bool claimed, bool active) {
  for (const Ref<Node>& shown : Claimed) {
    if (shown) shown->SetActive(claimed);
  }
  for (const Ref<Node>& shown : Active) {
    if (shown) shown->SetActive(active);
  }
  if (ChangeBackgroundColor && Background)
    Background->color = claimed ? StateColor.ClaimedColor : StateColor.NormalColor;
}

void DailyRewardsUIController::OnStart() {
  if (NoInternetObject) NoInternetObject->SetActive(RewardsScript && RewardsScript->connectionRetries > 0);
  // The rows are made before the subscription, so that UpdateUI has them to fill in when the
  // ladder reports that it is ready.
  GenerateRewards();
  if (RewardsScript) {
    RewardsScript->onInitialized.Subscribe(this, &DailyRewardsUIController::UpdateUI);
    RewardsScript->onFailedToInitialize.Subscribe(this, [this] {
      if (NoInternetObject) NoInternetObject->SetActive(true);
    });
  }
  if (ClaimRewardBttn) {
    ClaimRewardBttn->onClick.Subscribe(this, [this] {
      if (RewardsScript) RewardsScript->ClaimReward();
      // UpdateUI sets this again from the rows, but it can return early when it closes the panel,
      // and then it must not keep the value from before the claim.
      canClaim = false;
      UpdateUI();
    });
  }
  if (NextRewardTimer) NextRewardTimer->node.SetActive(ShowTimerText);
}

void DailyRewardsUIController::OnEnable() {
  if (RewardsScript && RewardsScript->Initialized) UpdateUI();
}

void DailyRewardsUIController::OnUpdate() {
  if (ShowTimerText) UpdateTimer();
}

void DailyRewardsUIController::GenerateRewards() {
  if (!RewardsScript) return Log::Error("You need to assign a RewardsScript.");
  if (!RewardTemplate || !RewardsParent) return Log::Error("");
  for (int i = 0; i < static_cast<int>(RewardsScript->Rewards.size()); ++i) {
    const Reward& reward = RewardsScript->Rewards[i];
    const Ref<Node> copy = RewardTemplate.Create(RewardsParent);
    copy->name = fmt::format("DAY{}", i + 1);
    DailyRewardUIObject& row = copy->Get<DailyRewardUIObject>();
    row.SetData(i + 1, reward.Ammount, reward.Icon, nullptr, std::nullopt);
    // Rows are added in ladder order, and UpdateUI depends on row i standing for day i + 1.
    rewardsUI.push_back(row);
  }
}

void DailyRewardsUIController::UpdateUI() {
  if (!RewardsScript) return;
  DailyRewards& ladder = *RewardsScript;
  const bool seenTutorial = GameInstance::playerStats && GameInstance::playerStats->HasFlag("SeenGarageTutorial");
  // The panel closes itself until the garage tutorial has been seen, and on a first opening with
  // nothing to claim. Clearing openedForFirstTime lets a later call show the ladder even when no
  // day is available. Remote messages are fetched only for a player past the tutorial.
  if ((openedForFirstTime && ladder.AvailableReward <= 0) || !seenTutorial) {
    if (seenTutorial && MainMenu::Instance) MainMenu::Instance->GetRemoteMessages();
    node.SetActive(false);
    openedForFirstTime = false;
    return;
  }
  node.SetActive(true);
  ladder.CheckRewards();
  rewardAvailable = false;
  for (int i = 0; i < static_cast<int>(rewardsUI.size()); ++i) {
    if (!rewardsUI[i]) continue;
    if (ladder.AvailableReward == 0 && i == ladder.LastRewardClaimed) {
      rewardsUI[i]->UpdateState(false, true);
    } else if (i == ladder.AvailableReward - 1) {
      // Day 1 matches row 0. This is the only branch that turns on rewardAvailable, which in turn
      // enables the claim button.
      rewardsUI[i]->UpdateState(false, true);
      rewardAvailable = true;
    } else {
      // Any other row shows as claimed when its day, i + 1, is not beyond the last claimed one.
      rewardsUI[i]->UpdateState(ladder.LastRewardClaimed >= i + 1, false);
    }
  }
  if (ClaimRewardBttn) ClaimRewardBttn->interactable = rewardAvailable;
  UpdateTimer();
  canClaim = rewardAvailable;
}

void DailyRewardsUIController::UpdateTimer() {
  if (!RewardsScript || !NextRewardTimer) return;
  if (canClaim) {
    NextRewardTimer->text = "00:00:00";
    return;
  }
  // lastRewardTime starts at half of the lowest 64-bit value: far enough back to leave no time to
  // wait, yet with room to subtract the clock without overflow.
  const std::int64_t left = RewardsScript->lastRewardTime - RewardsScript->NowMs + DayMs;
  if (left <= 0) {
    // Must be set before UpdateUI, which calls this method again: the nested call then stops at
    // the canClaim test instead of recursing without end.
    canClaim = true;
    return UpdateUI();
  }
  const std::int64_t seconds = left / 1000;
  // A wait of 3,725,000 ms is 3725 seconds and reads 01:02:05.
  NextRewardTimer->text = fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

}  // namespace RewardSystem

// Needs a player record, since playerStats is used without a test. The type must match exactly,
// capitals included; an unknown one grants nothing, though the stats are still saved.
void TavixClaimReward::ClaimReward(const RewardSystem::Reward& reward) {
  PlayerStats& stats = *GameInstance::playerStats;
  const std::string& type = reward.Type;
  if (type == "coin") {
    Wallet::Add(Currency::Coins, reward.Ammount);
  } else if (type == "pCoins") {
    Wallet::Add(Currency::PremiumCoins, reward.Ammount);
  } else if (type == "bail" || type == "bailticket" || type == "bailTicket") {
    Wallet::Add(Currency::BailTickets, reward.Ammount);
  } else if (type == "park") {
    stats.garageCapacity += reward.Ammount;
  } else if (type == "bundle") {
    // The car comes with one garage space of its own; Ammount is not read for a bundle.
    stats.garageCapacity += 1;
    stats.purchasedCars.push_back(std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar("Skin_Hummer_H3")));
  }
  GameInstance::SaveStats();
}

void TavixClaimReward::OnEnable() {
  if (RewardSystem::DailyRewards::Instance) Subscribe();
}

// A second try for the case where no ladder had set Instance when this component was enabled.
void TavixClaimReward::OnStart() {
  if (!subscribed_ && RewardSystem::DailyRewards::Instance) Subscribe();
}

// Lets go of the ladder that was actually subscribed to, even if Instance has changed since.
// Clearing the reference lets the next OnEnable subscribe again.
void TavixClaimReward::OnDisable() {
  if (subscribed_) subscribed_->onRewardClaimed.Unsubscribe(this);
  subscribed_ = nullptr;
}

void TavixClaimReward::Subscribe() {
  // A second subscription would pay each claim twice.
  if (subscribed_) return;
  subscribed_ = RewardSystem::DailyRewards::Instance;
  subscribed_->onRewardClaimed.Subscribe(this, [](const RewardSystem::Reward& reward) { ClaimReward(reward); });
}

}  // namespace tavix
