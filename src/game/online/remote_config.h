// The settings that operators change on the server without a new build: the database node "RemoteConfig".
// OnlineManager fetches them; the last copy is kept on the device for starts without a network.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/country_list.h"
#include "platform/fields.h"

namespace tavix {

/// The collectible event. Only the first entry of RemoteConfig::Events counts.
struct ActiveEventData {
  bool IsActive = false;
  std::string Name;
  int EventCollectibleCountCoinValue = 500;    ///< Coins for each collectible.
  int EventCollectibleToGetPremiumCoin = 100;  ///< Collectibles for each award of blue coins.
  int EventCollectiblePremiumCoinValue = 3;    ///< Blue coins in an award.
  RECORD_FIELDS(ActiveEventData, IsActive, Name, EventCollectibleCountCoinValue, EventCollectibleToGetPremiumCoin,
                EventCollectiblePremiumCoinValue)
};

enum class RemoteConfigStatus { Fetched, Fetching, NotReachable };

struct RemoteConfig {
  static constexpr const char* LocalConfigKey = "LocalConfig";

  /// The downloadable content that carries a version of its own.
  enum class AssetBundleName { Resources = 0 };
  static std::string_view NameOf(AssetBundleName name);

  /// The record in force. Until the first fetch ends it holds the defaults below.
  static RemoteConfig remoteConfig;
  static inline RemoteConfigStatus Status = RemoteConfigStatus::Fetching;
  /// The last record fetched in this run, enciphered; empty before that.
  static inline std::string LocalConfig;

  std::string FakeOffersStoreVersion;  ///< The build that runs in test-offer mode.
  bool ForceUpdate = false;
  double Discount = 1;                 ///< The fraction taken off prices; 1 and above is none.
  std::string CurrentVersion = "1.4";  ///< The lowest build that may play, if `ForceUpdate` is set.
  std::string OnlineVersion = "1.4";
  int TPayIncrement = 0;  ///< Carrier billing's order counter.
  bool TPayEnabled = false;
  std::vector<std::string> LocalNotifications{"👨✌خويك ينتظرك في غرف العالم المفتوح لا تخلي ينتظر"};
  bool DisableAdsOnIOS = false;
  std::string DisableAdsVersion = "1.5.2";
  CountryList TPayCountries;
  std::vector<ActiveEventData> Events;
  /// By the content's name. It has no JSON form, so the server never fills it.
  std::map<std::string, int, std::less<>> AssetBundleVersions;

  bool ShowFakeOffers() const;

  /// For a device that has never reached the server. It never forces an update.
  static RemoteConfig DefaultConfig();
  /// The stored copy, or the default when there is none that can be read.
  static RemoteConfig LoadLocalConfig();
  /// Sets `LocalConfig`.
  static void ApplyLocalConfig(const RemoteConfig& config);
  /// Stores `LocalConfig`, if there is one. The main menu does so each time it wakes.
  static void StoreLocalConfig();

  static std::optional<RemoteConfig> FromJson(std::string_view text);

  RECORD_FIELDS(RemoteConfig, FakeOffersStoreVersion, ForceUpdate, Discount, CurrentVersion, OnlineVersion,
                TPayIncrement, TPayEnabled, LocalNotifications, DisableAdsOnIOS, DisableAdsVersion, TPayCountries,
                Events)
};

}  // namespace tavix
