// The garage played by taps: buying a car and a slot, tuning and painting it, paying and coming back to it.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include "game/garage/garage.h"

#include <cstdlib>

#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "support/journey.h"

namespace tavix {
namespace {

class GarageJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/garage-{}.png", folder, name));
  }
  static int Coins() { return Wallet::Balance(Currency::Coins); }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
};

TEST_F(GarageJourney, BuysTunesPaintsAndPays) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":13499,"garageCapacity":2,"purchasedCars":[{"name":"Ford_Crown_Victoria"}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1");
  Shoot("cars-english");

  // One coin short of the pick-up changes nothing.
  Play("tap storeButton\ntap category2\nwait 1.5\ntap BuyButton\nwait 0.5");
  Shoot("store-english");
  EXPECT_EQ(Coins(), 13499);
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  Play("key Escape\nwait 0.2");
  Wallet::Add(Currency::Coins, 1);
  Play("tap BuyButton\nwait 1.5");
  EXPECT_EQ(Coins(), 0);
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "GMC_Sierra_13");

  // Paint it and pay; a handling slider reaches the record for nothing.
  Wallet::Add(Currency::Coins, 100000);
  Play("tap garageTab2\nwait 0.5\ntap body2\ntap rims5\ntap underlight6\nwait 0.5");
  Shoot("colour-english");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->carModificationBuilder);
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->bodyColor, "C8102E");
  Play("tap garageTab1\nwait 0.5");
  Shoot("adjust-first");
  Play("drag traction 40 0\nwait 0.5");
  Shoot("adjust-english");
  const float traction = Stats().GetSelectedCar()->traction;
  EXPECT_EQ(traction, Garage::Instance->carModificationBuilder->saveData()->traction);
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 100000 - 3000 - 2 * 1500 - 4000);
  EXPECT_EQ(Stats().GetSelectedCar()->bodyColor, "C8102E");
  EXPECT_EQ(PlayerStats::GetStats()->GetSelectedCar()->bodyColor, "C8102E");
}

}  // namespace
}  // namespace tavix
