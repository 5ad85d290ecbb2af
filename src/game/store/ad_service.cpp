/*
 * Loads ads, shows them and turns the ad library's events into the game's callbacks. Request marks
 * a kind as taken and loads it once the device is online; a failed load or a close frees the kind
 * again, and a close also asks for the next ad. Showing a full-screen ad raises the mute count,
 * and steps that need the player's attention queue up until OnUpdate finds the screen uncovered.
 * Interstitials are spaced by one shared timestamp, which a reward also moves.
 */
#include "game/store/ad_service.h"

#include "game/online/connectivity_test.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/records/player_stats.h"
#include "game/store/house_ad_sheet.h"
#include "platform/settings.h"

namespace tavix {
namespace {

constexpr int VideoTries = 3;
constexpr float SecondsBetweenTries = 0.5f;
constexpr float OfflineRetrySeconds = 10;

struct AdUnit {
  const char* name;
  const char* setting;
};

// The kind's numeric value picks the row, so the rows must keep the order of AdKind, and a new
// kind needs a row of its own.
const AdUnit& UnitOf(AdKind kind) {
  static constexpr AdUnit Units[] = {{"Interstitial", "ads.interstitial_unit"},
                                     {"RewardBasedVideo", "ads.rewarded_unit"},
                                     {"Banner", "ads.banner_unit"}};
  return Units[static_cast<int>(kind)];
}

// A loaded banner, for example, logs "HandleBannerLoaded event received".
void LogEvent(AdKind kind, std::string_view event, std::string_view detail = {}) {
  Log::Info("Handle{}{} event received{}", UnitOf(kind).name, event, detail);
}

// The configured value is in seconds and the clock in milliseconds, so 60 becomes 60000. It is
// read on each call, so a changed setting applies at once.
double InterstitialGapMs() { return RemoteConfigClient::RemoteConfigValues::InterstitialResetTime * 1000; }

bool AdsAreRemoved() { return GameInstance::playerStats && GameInstance::playerStats->removedAds; }

void ChangeMuteCount(int change) {
  if (!GameInstance::Instance) return;
  GameInstance& game = *GameInstance::Instance;
  game.SetMuteAllAudio(game.MuteAllAudio() + change);
}

}  // namespace

void MediationAdvertismentsBase::OnWake() { LiveForWholeRun(*this, Instance); }

void MediationAdvertismentsBase::OnStart() {
  using Self = MediationAdvertismentsBase;
  HouseAdSheet::Open();
  Ads::Initialize({.loaded = {this, &Self::OnLoaded},
                   .failedToLoad = {this, &Self::OnFailedToLoad},
                   .opened = {this, &Self::OnOpened},
                   .rewarded = {this, &Self::OnRewarded},
                   .closed = {this, &Self::OnClosed}});
  // The banner is left out here; the first ShowBanner that finds none loaded asks for it.
  Request(AdKind::Interstitial);
  Request(AdKind::Rewarded);
}

void MediationAdvertismentsBase::Request(AdKind kind) {
  // The insert is both test and mark: it succeeds only for a kind not yet in the set, so repeated
  // requests start a single load.
  if (requested_.insert(kind).second) LoadOnceOnline(kind);
}

void MediationAdvertismentsBase::LoadOnceOnline(AdKind kind) {
  const auto load = [this, kind](bool online) {
    if (online) return Ads::Load(kind, Settings::Text(UnitOf(kind).setting));
    // The kind stays in requested_ during the wait, so other requests cannot start a second chain
    // of retries beside this one.
    Delay(OfflineRetrySeconds, [this, kind] { LoadOnceOnline(kind); });
  };
  ConnectivityTest::CheckInternetConnection({this, load});
}

bool MediationAdvertismentsBase::Covers() { return (Instance && Instance->adComing_) || AdSheet::FullScreen(); }

void MediationAdvertismentsBase::WhenUncovered(Callback next) {
  if (!Instance || !Covers()) return next();
  Instance->uncovered_.push_back(std::move(next));
}

void MediationAdvertismentsBase::OnUpdate() {
  // Game time stands still under the ad, frames do not.
  if (uncovered_.empty() || Covers()) return;
  // The list is emptied before its callbacks run. One that queues a new step then adds to the
  // fresh list and not to the one being walked.
  for (Callback& next : std::exchange(uncovered_, {})) next();
}

bool MediationAdvertismentsBase::CanShowInterstitial() const {
  // Until a first attempt or a reward there is no timestamp and an interstitial may show.
  return !lastInterstitialTime_ || Clock::NowMs() > *lastInterstitialTime_ + InterstitialGapMs();
}

void MediationAdvertismentsBase::ShowInterstitial(Callback next) {
  if (!CanShowInterstitial()) return next();
  // Noted before the checks below, so an attempt with no ad loaded uses up the gap too.
  lastInterstitialTime_ = Clock::NowMs();
  if (AdsAreRemoved()) return next();

  if (Ads::IsLoaded(AdKind::Interstitial)) {
    ChangeMuteCount(+1);
    // The next step runs at once, under the ad; what it asks the player waits for the ad to close.
    adComing_ = true;
    next();
    // The flag drops just before the ad is shown. Both happen in the same call, so OnUpdate cannot
    // slip in between and release the queue.
    adComing_ = false;
    Ads::Show(AdKind::Interstitial);
  } else {
    next();
    Request(AdKind::Interstitial);
    Log::Info("Interstitial is not ready yet");
  }
}

void MediationAdvertismentsBase::ShowRewardBasedVideo(BoolCallback rewarded) {
  incentivizedCallback_ = std::move(rewarded);
  // Stops the earlier attempt, so that two routines cannot each open a video for the one stored
  // callback.
  videoTries_.Stop();
  videoTries_ = StartRoutine(TryRewardedVideo());
}

Routine MediationAdvertismentsBase::TryRewardedVideo() {
  for (int tries = 1; !Ads::IsLoaded(AdKind::Rewarded); ++tries) {
    // Checks fall at 0, 0.5 and 1 second; the third miss gives up.
    if (tries == VideoTries) {
      Log::Info("Reward based video ad is not ready yet");
      Request(AdKind::Rewarded);
      // The field is cleared before the call, so a callback that asks for another video can store
      // its own answer there.
      std::exchange(incentivizedCallback_, {})(false);
      co_return;
    }
    co_await Seconds(SecondsBetweenTries);
  }
  ChangeMuteCount(+1);
  Ads::Show(AdKind::Rewarded);
}

void MediationAdvertismentsBase::ShowBanner() {
  if (AdsAreRemoved()) return;
  // OnLoaded reads this flag, so a banner that is still loading appears on arrival, and HideBanner
  // can cancel it before then.
  waitingToShowBanner_ = true;
  Ads::IsLoaded(AdKind::Banner) ? Ads::Show(AdKind::Banner) : Request(AdKind::Banner);
}

void MediationAdvertismentsBase::HideBanner() {
  waitingToShowBanner_ = false;
  Ads::HideBanner();
}

void MediationAdvertismentsBase::OnLoaded(AdKind kind) {
  LogEvent(kind, "Loaded");
  if (kind == AdKind::Rewarded) rewardedLoaded = true;
  if (kind == AdKind::Banner && waitingToShowBanner_) Ads::Show(kind);
}

void MediationAdvertismentsBase::OnFailedToLoad(AdKind kind, const std::string& message) {
  LogEvent(kind, "FailedToLoad", " with message: " + message);
  if (kind == AdKind::Rewarded) rewardedLoaded = false;
  // Nothing is retried here; the kind is only freed, and the next Request loads it.
  requested_.erase(kind);
}

void MediationAdvertismentsBase::OnOpened(AdKind kind) {
  LogEvent(kind, "Opened");
  // The kind stays in requested_ until the ad closes, so no second video is loaded while this one
  // plays.
  if (kind == AdKind::Rewarded) rewardedLoaded = false;
}

void MediationAdvertismentsBase::OnRewarded() {
  LogEvent(AdKind::Rewarded, "Rewarded");
  videoTries_.Stop();  // A second tap while the video was opening must not play another for nothing.
  std::exchange(incentivizedCallback_, {})(true);
  ChangeMuteCount(-1);
  // The timestamp lies one gap ahead, and CanShowInterstitial adds another: with a gap of 60
  // seconds the next interstitial is 120 seconds away.
  lastInterstitialTime_ = Clock::NowMs() + InterstitialGapMs();
}

void MediationAdvertismentsBase::OnClosed(AdKind kind) {
  LogEvent(kind, "Closed");
  if (kind == AdKind::Rewarded) rewardedLoaded = false;
  // Has to come before the Request at the end, which would otherwise find the kind still taken and
  // load nothing.
  requested_.erase(kind);
  if (kind != AdKind::Banner) ChangeMuteCount(-1);
  if (kind == AdKind::Interstitial) OnInterstitialClosed.Raise();
  Request(kind);
}

}  // namespace tavix
