// The game's advertising: one interstitial, one rewarded video and one banner, kept loaded for the whole run.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "game/shell/callbacks.h"
#include "platform/ads.h"
#include "platform/node.h"

namespace tavix {

class MediationAdvertismentsBase : public Component {
 public:
  static inline Ref<MediationAdvertismentsBase> Instance;
  static inline Event<> OnInterstitialClosed;

  /// A rewarded video is loaded and not yet opened.
  bool rewardedLoaded = false;

  /// `next` runs inside this call, whether or not an ad follows. Attempts keep a minimum gap between them.
  void ShowInterstitial(Callback next = {});
  bool CanShowInterstitial() const;

  /// Runs `next` now, or once no full-screen ad covers the game: nothing that a player must see or answer opens under
  /// one. Without the ad service, now.
  static void WhenUncovered(Callback next);
  /// A full-screen ad is on screen, or is about to come up.
  static bool Covers();

  /// Starts loading a rewarded video, unless one is loading, loaded or on screen.
  void RequestRewardBasedVideo() { Request(AdKind::Rewarded); }

  /// Answers true with the reward, false when no video turned up within a second, and never when the player closes the
  /// video early or a newer call takes over.
  void ShowRewardBasedVideo(BoolCallback rewarded);

  /// As soon as one is loaded, unless the player has removed ads.
  void ShowBanner();
  void HideBanner();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

  void Request(AdKind kind);
  void LoadOnceOnline(AdKind kind);
  Routine TryRewardedVideo();

  void OnLoaded(AdKind kind);
  void OnFailedToLoad(AdKind kind, const std::string& message);
  void OnOpened(AdKind kind);
  void OnRewarded();
  void OnClosed(AdKind kind);

  std::set<AdKind> requested_;  ///< Loading, loaded or on screen.
  BoolCallback incentivizedCallback_;
  std::vector<Callback> uncovered_;  ///< What waits for the ad on screen to close, in the order asked.
  bool adComing_ = false;            ///< While the step before an interstitial runs.
  RoutineHandle videoTries_;
  bool waitingToShowBanner_ = false;
  std::optional<double> lastInterstitialTime_;  ///< Clock milliseconds. A reward moves it into the future.
};

}  // namespace tavix
