#include "game/shell/startup/save_data_patches.h"

#include <cmath>

#include "game/garage/catalogue.h"
#include "game/plates/plate_rules.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"

namespace tavix {
namespace {

constexpr const char* DefaultCarName = "Chevrolet_Caprice_14";

/// The record, once it exists, and whether this upgrade still has to run on it.
Wait UntilRecord() {
  return Until([] { return GameInstance::playerStats != nullptr; });
}

bool Done(const char* flag) { return GameInstance::playerStats->HasFlag(flag); }

void Finish(const char* flag) {
  GameInstance::playerStats->AddFlag(flag);
  GameInstance::SaveStats();
}

/// The note queues, so several upgrades that report in one start show their boxes one after another.
void Tell(std::string_view english, std::string_view english2, std::string_view arabicTitle, std::string_view arabic,
          std::string_view arabic2) {
  if (IsArabic()) {
    NoteMessage::ShowMessage(Localized({}, arabicTitle), Localized({}, arabic), Localized({}, arabic2));
  } else {
    NoteMessage::ShowMessage(std::string(english), std::string(english2));
  }
}

}  // namespace

void SaveDataPatches::OnStart() {
  // All five wait for the same record, so they become ready in one frame and run in this order within it.
  StartRoutine(RemovePremiumCars());
  StartRoutine(RemoveLicensePlates());
  StartRoutine(MarkGarageTutorialSeen());
  StartRoutine(FixLicensePlatesCapacity());
  StartRoutine(AddPremiumCoinsToOldPurchasers());
}

Routine SaveDataPatches::RemovePremiumCars() {
  co_await UntilRecord();
  if (Done(RemovePremiumCarsFlag)) co_return;
  PlayerStats& stats = *GameInstance::playerStats;
  bool removed = false;
  for (auto car = stats.purchasedCars.begin(); car != stats.purchasedCars.end();) {
    // A name that the catalogue does not know counts as the first category, and stays.
    const CatalogueCar* entry = *car ? Catalogue::Find((*car)->name) : nullptr;
    if (entry && entry->category == Catalogue::LimitedCategory) {
      Wallet::Add(Currency::PremiumCoins, static_cast<std::int64_t>(std::trunc(entry->price)));
      Wallet::Add(Currency::Coins, PremiumCarCoinRefund);
      car = stats.purchasedCars.erase(car);
      removed = true;
    } else {
      ++car;
    }
  }
  if (removed) {
    stats.selectedCarIndex = 0;
    if (stats.purchasedCars.empty()) {
      stats.purchasedCars.push_back(std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(DefaultCarName)));
    }
    // Its OK only closes the box: the splash screen goes on to the main menu itself, after its check for a forced
    // update.
    Tell("Premium Cars System Overhaul", "Your premium cars have been refunded as the system has been changed",
         "تعديل نظام السيارات المميزة", "تم إعادة السيارات المميزة بسبب", "تغيير نظام الشراء");
  }
  Finish(RemovePremiumCarsFlag);
}

Routine SaveDataPatches::RemoveLicensePlates() {
  co_await UntilRecord();
  if (Done(RemoveLicensePlatesFlag)) co_return;
  PlayerStats& stats = *GameInstance::playerStats;
  const bool hadPlates = !stats.licenses.empty();
  for (const std::string& plate : stats.licenses) {
    const plates::ParsedPlate parsed = plates::Parse(plate);
    const plates::Price price = plates::OldPrice(parsed.country, parsed.fields);
    const auto amount = static_cast<std::int64_t>(std::trunc(price.price));
    Wallet::Add(price.currency.empty() ? Currency::Coins : Currency::PremiumCoins, amount);
  }
  stats.licenses.clear();
  for (const auto& car : stats.purchasedCars) {
    if (car) car->licenseString.clear();
  }
  if (hadPlates) {
    Tell("License Plate System Overhaul", "Your license plates have been refunded as the system has been changed",
         "تعديل نظام أرقام السيارات", "تم إعادة أرقام السيارات بسبب", "تغيير نظام الشراء كاملا");
  }
  Finish(RemoveLicensePlatesFlag);
}

Routine SaveDataPatches::MarkGarageTutorialSeen() {
  co_await UntilRecord();
  // A player with no car yet is still to see the tutorial; the check comes again at the next start.
  if (Done(SeenGarageTutorialFlag) || GameInstance::playerStats->purchasedCars.empty()) co_return;
  Finish(SeenGarageTutorialFlag);
}

Routine SaveDataPatches::FixLicensePlatesCapacity() {
  co_await UntilRecord();
  if (Done(FixLicensePlatesCapacityFlag)) co_return;
  PlayerStats& stats = *GameInstance::playerStats;
  stats.licenseCapacity = std::max(stats.licenseCapacity, static_cast<int>(stats.licenses.size()));
  Finish(FixLicensePlatesCapacityFlag);
}

Routine SaveDataPatches::AddPremiumCoinsToOldPurchasers() {
  co_await UntilRecord();
  if (Done(AddPremiumCoinsToOldPurchasersFlag)) co_return;
  PlayerStats& stats = *GameInstance::playerStats;
  if (stats.premiumCoinsPurchasedFromStore > 0) {
    Wallet::Add(Currency::PremiumCoins, std::int64_t{PurchaseGiftFactor} * stats.premiumCoinsPurchasedFromStore);
    stats.premiumCoinsPurchasedFromStore *= PurchaseGiftFactor + 1;
    Tell("Premium Coins Gift", "You have received some premium coins as a gift for your earlier purchases",
         "هدية الذهب المميز", "لقد حصلت على هدية لأنك قمت", "بالشراء مسبقا");
  }
  Finish(AddPremiumCoinsToOldPurchasersFlag);
}

}  // namespace tavix
