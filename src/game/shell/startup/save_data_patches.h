// Upgrades of records written by older versions of the game. Each runs once for a record: it leaves a flag in
// `playerPrefsFlags`, and the record carries its flags to every device it is played on. Lives in the splash scene.
#pragma once

#include "platform/node.h"

namespace tavix {

class SaveDataPatches : public Component {
 public:
  // In the order in which the upgrades run.
  static constexpr const char* RemovePremiumCarsFlag = "1.5.0_RemovePremiumCars";
  static constexpr const char* RemoveLicensePlatesFlag = "1.5.0_RemoveLicensePlates";
  static constexpr const char* SeenGarageTutorialFlag = "SeenGarageTutorial";
  static constexpr const char* FixLicensePlatesCapacityFlag = "1.6.0_FixLicensePlatesCapacity";
  static constexpr const char* AddPremiumCoinsToOldPurchasersFlag = "1.6.0_AddPremiumCoinsToOldPurchasers";

  /// Coins paid for each premium car on top of its price in blue coins.
  static constexpr int PremiumCarCoinRefund = 10'000;
  /// The gift to earlier buyers is this many times what they bought.
  static constexpr int PurchaseGiftFactor = 6;

 private:
  void OnStart() override;
  Routine RemovePremiumCars();
  Routine RemoveLicensePlates();
  Routine MarkGarageTutorialSeen();
  Routine FixLicensePlatesCapacity();
  Routine AddPremiumCoinsToOldPurchasers();
};

}  // namespace tavix
