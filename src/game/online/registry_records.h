// What the backend's shared registries hold: who owns which plate and which limited car, and the best scores.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"

namespace tavix {

/// The node License_Plates/<Country>/<LicenseString>.
struct LicensePlate {
  /// From this value up a plate is one that costs blue coins.
  static constexpr int BlueCoinValue = 1'000'000;

  std::string LicenseString;
  std::string OwnerID;
  std::string OwnerName;  ///< As it was at the purchase.
  int Value = 0;
  int Country = 0;
  RECORD_FIELDS(LicensePlate, LicenseString, OwnerID, OwnerName, Value, Country)
};

/// A row of the hall of fame.
struct LicenseOwner {
  std::string LicenseString, OwnerName;
  bool operator==(const LicenseOwner&) const = default;
};

struct PremiumCarOwner {
  std::string OwnerID, OwnerName;
  RECORD_FIELDS(PremiumCarOwner, OwnerID, OwnerName)
};

/// The node Premium_Cars/<car name>.
struct PremiumCarData {
  std::string CarName;
  int Sold = 0;
  int Max = 10;
  std::vector<PremiumCarOwner> Owners;  ///< One for each copy, in order of purchase.
  RECORD_FIELDS(PremiumCarData, CarName, Sold, Max, Owners)
};

/// The node Leaderboards/Scores/<user id>.
struct ScoreLeaderboardEntry {
  std::string PlayerName;
  int Score = 0;
  RECORD_FIELDS(ScoreLeaderboardEntry, PlayerName, Score)
};

}  // namespace tavix
