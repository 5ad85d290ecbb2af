// The game's advertising: one interstitial, one rewarded video and one banner, kept loaded for the whole run.
#pragma once

#include <optional>
#include <set>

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
  RoutineHandle videoTries_;
  bool waitingToShowBanner_ = false;
  std::optional<double> lastInterstitialTime_;  ///< Clock milliseconds. A reward moves it into the future.
};

}  // namespace tavix
