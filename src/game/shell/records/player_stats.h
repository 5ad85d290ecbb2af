// The player's progress and possessions: enciphered in the preferences, and in clear as an account's profile.
// The live record is GameInstance::playerStats. Its currencies are scrambled: go through Wallet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/records/car_save_data.h"
#include "game/shell/records/driver_save_data.h"
#include "game/shell/records/drone_save_data.h"
#include "game/shell/records/encryption.h"
#include "platform/application.h"

namespace tavix {

/// "Guest" and a number below 100000.
std::string GenerateRandomName();

struct PlayerStats {
  static constexpr const char* PLAYER_STATS_KEY = "player stats";
  /// Where a stored record that could not be read is set aside.
  static constexpr const char* UnreadableKey = "player stats unreadable";

  // The collectible event's terms. The splash screen overwrites them with the server's.
  static inline int EventCollectibleCountCoinValue = 500;
  static inline int EventCollectibleToGetPremiumCoin = 100;
  static inline int EventCollectiblePremiumCoinValue = 3;

  std::string playerName = GenerateRandomName();
  int coins = 0, bailTickets = 0, premiumCoins = 0;  ///< Plain in JSON; GetStats and FromJson scramble them.
  int garageCapacity = 0;                            ///< Car slots granted.
  int purchasedCapacity = 0;                         ///< Car slots bought.
  int licenseCapacity = 3;
  int purchasedLicenseCapacity = 0;
  int selectedCarIndex = 0;
  std::vector<std::shared_ptr<CarSaveData>> purchasedCars;
  std::vector<std::string> licenses;
  int selectedDroneIndex = 0;
  std::vector<std::shared_ptr<DroneSaveData>> purchasedDrones;
  std::vector<std::string> purchasedCharacters{"Character_Default"};
  int selectedCharacterIndex = 0;
  int selectedDriverIndex = 0;
  std::vector<std::shared_ptr<DriverSaveData>> driversList;
  int flips = 0;
  int driftPoints = 0;
  bool removedAds = false;
  int premiumCoinsPurchasedFromStore = 0;
  std::string gameVersion = Application::Version();  ///< The version that last saved the record.
  std::string emailAddress;
  std::vector<std::string> playerPrefsFlags;  ///< One-time steps that are done.
  std::vector<std::string> OpenedRemoteMessages;
  std::vector<std::string> OpenedRemoteNews;
  std::string RemoteMessagingToken;
  int LastRewardClaimed = 0;
  JDateTime LastRewardClaimTime;
  int eventCollectibleCount = Encryption::EncryptInt(0);  ///< Scrambled in JSON too.

  /// The stored record, or a fresh one. One that cannot be read is set aside, and the fresh one belongs to no account.
  static std::shared_ptr<PlayerStats> GetStats();
  /// Stamps the version and stores the record. The game saves through GameInstance::SaveStats.
  /// False when the record could not be stored; the one stored before stays.
  static bool SetStats(PlayerStats& stats);
  /// Forgets the stored record and its account.
  static void DeleteStats();

  /// The account that the stored record was loaded from or created for. Empty for a guest's or a fresh record.
  static std::string StoredAccount();
  static void SetStoredAccount(std::string_view userId);

  /// A record ready for play: currencies scrambled, with a drone and the drivers. Null for text that is no record.
  static std::shared_ptr<PlayerStats> FromJson(std::string_view text);
  /// With the currencies in clear.
  std::string ToJson() const;

  // A selection outside its list is reset to 0. An empty list gives nothing.

  /// The owned record itself.
  std::shared_ptr<CarSaveData> GetSelectedCar();
  std::optional<DroneSaveData> GetSelectedDrone();
  std::optional<DriverSaveData> GetSelectedDriver();

  /// -1 when there is none of that name.
  int GetDroneIndex(std::string_view name) const;
  int GetDriverIndex(std::string_view name) const;

  bool HasFlag(std::string_view flag) const;
  /// Adds it to `playerPrefsFlags`, once.
  void AddFlag(std::string_view flag);

  RECORD_FIELDS(PlayerStats, playerName, coins, bailTickets, premiumCoins, garageCapacity, purchasedCapacity,
                licenseCapacity, purchasedLicenseCapacity, selectedCarIndex, purchasedCars, licenses,
                selectedDroneIndex, purchasedDrones, purchasedCharacters, selectedCharacterIndex, selectedDriverIndex,
                driversList, flips, driftPoints, removedAds, premiumCoinsPurchasedFromStore, gameVersion, emailAddress,
                playerPrefsFlags, OpenedRemoteMessages, OpenedRemoteNews, RemoteMessagingToken, LastRewardClaimed,
                LastRewardClaimTime, eventCollectibleCount)
};

}  // namespace tavix
