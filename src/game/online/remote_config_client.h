// The values that operators tune through the backend's key-value configuration. Nothing waits for them: a reader
// always sees the last fill, which begins as the defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/online/remote_records.h"
#include "game/shell/callbacks.h"
#include "platform/backend.h"

namespace tavix {

class RemoteConfigClient {
 public:
  struct RemoteConfigValues {
    static inline std::optional<RemoteOffers> Offers;  ///< The one value without a default.
    static inline RemoteOffers StarterPack;
    static inline std::int64_t CarLockDuration = 0;  ///< Milliseconds.
    static inline DailyGiftsConfig DailyGifts;
    static inline std::string CarUnlockNotification;
    static inline double InterstitialResetTime = 0;  ///< Seconds.
    static inline RemoveAdsPopupConfig RemoveAdsPopup;
    static inline IDFAPopUp IDFA;
    static inline bool CanShowIDFA = false;

    /// Replaces every value. One that does not parse as its type takes its default.
    static void Fill();
  };

  /// Whether the run's one attempt to fetch has ended, however it did.
  static inline bool Initialized = false;

  /// Fills the values, fetches, and fills them again. The fetch dies with `owner`.
  static void Initialize(Owner owner);

 private:
  static void SetDefaults();
  static void FetchRemoteConfig(Handler<BackendStatus> done);
};

}  // namespace tavix
