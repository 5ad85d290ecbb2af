// Advertising. On a desktop every ad is the game's own house ad.
// Events arrive on the main thread with the frame's service events.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace tavix {

enum class AdKind { Interstitial, Rewarded, Banner };

class Ads {
 public:
  struct Listener {
    Handler<AdKind> loaded;
    Handler<AdKind, const std::string& /*message*/> failedToLoad;
    Handler<AdKind> opened;
    /// A rewarded video was watched to its end. Comes before `closed`.
    Handler<> rewarded;
    Handler<AdKind> closed;
  };

  static void Initialize(Listener listener);
  /// An empty ad unit has no ads.
  static void Load(AdKind kind, std::string_view adUnitId);
  static bool IsLoaded(AdKind kind);

  /// A full-screen ad is used up by showing it, and waits its turn behind another. Game time stands still meanwhile.
  static void Show(AdKind kind);
  static void HideBanner();
};

/// The player's side of an ad, for the screens that show it.
class AdSheet {
 public:
  struct Showing {
    AdKind kind;
    float seconds;
    float secondsLeft;  ///< Real time. The ad closes itself at 0.
  };

  static std::optional<Showing> FullScreen();
  /// Closing a rewarded video early forfeits the reward.
  static void Close();
  static bool IsBannerVisible();
};

}  // namespace tavix
