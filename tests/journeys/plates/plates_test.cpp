// Number plates played by taps: bought in the shop, put on a car in the garage's plate tab, swapped between cars.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include <cstdlib>

#include "game/garage/garage.h"
#include "game/plates/license_base.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

class Plates : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/plates-{}.png", folder, name));
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
};

TEST_F(Plates, BoughtPutOnACarAndSwapped) {
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu");
  PastTheGreetings();
  Play("tap ProfileButton\nwait 0.5\ntap NewAccountButton\nwait 0.3");
  Play("tap Username\ntype plates\ntap Email\ntype plates@example.com\ntap Password\ntype secret1\ntap RegisterButton");
  Play("wait 3\nkey Escape\nwait 0.5");
  Stats().purchasedCars =
      PlayerStats::FromJson(R"({"purchasedCars":[{"name":"Ford_Crown_Victoria"},{"name":"Toyota_Camry"}]})")
          ->purchasedCars;
  Stats().selectedCarIndex = 0;
  Stats().garageCapacity = 2;
  Stats().AddFlag("SeenGarageTutorial");
  Wallet::Add(Currency::Coins, 50000);
  Garage::Instance->ShowSelectedCar();
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab3\nwait 1");
  Shoot("tab");
  Play("tap ShowStore\nwait 1");
  Play("tap topNumber\ntype 15\ntap bottomNumber\ntype 12345\nkey Return\ntap SearchButton\nwait 2");
  Shoot("priced");
  const int coins = Wallet::Balance(Currency::Coins);
  Play("tap BuyButton\nwait 2");
  ASSERT_EQ(Stats().licenses.size(), 1u);
  EXPECT_LT(Wallet::Balance(Currency::Coins), coins);
  const std::string plate = Stats().licenses[0];
  Play("expect \"purchased successfully\"\ntap button\ntap CloseShop\nwait 1");
  Shoot("owned");
  Play("tap select\nwait 1");
  Shoot("on-car");
  EXPECT_EQ(Stats().purchasedCars[0]->licenseString, plate);

  // Unpaid paint would be saved with the plate: it is paid or put back first.
  Play("tap garageTab2\nwait 0.5\ndrag band0 0 400\ndrag colourPicker 400 -400\nwait 0.3\ntap garageTab3\nwait 0.3");
  Play("expect \"UNPAID CHANGES\"\ntap yes\nwait 0.5\nexpect \"LICENSE PLATES\"");
  EXPECT_EQ(Stats().purchasedCars[0]->bodyColor, Garage::Instance->carModificationBuilder->saveData()->bodyColor);

  // The second car takes the plate from the first, which gets the second's own: none.
  Play("tap garageTab0\nwait 0.5\ntap \"Toyota Camry\"\nwait 1.5\ntap garageTab3\nwait 0.5");
  Play("tap select\nwait 1");
  EXPECT_EQ(Stats().purchasedCars[0]->licenseString, "");
  EXPECT_EQ(Stats().purchasedCars[1]->licenseString, plate);
  EXPECT_EQ(Stats().selectedCarIndex, 1);

  // One more slot, for exactly the ten blue coins that it costs.
  Wallet::Add(Currency::PremiumCoins, 10);
  Play("scroll licensesScroll -5\ntap addCapacityButton\nwait 0.3\ntap BuyCapacity\nwait 0.5");
  EXPECT_EQ(Stats().licenseCapacity, 4);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);

  // The plate goes for a drive.
  Play("key Escape\nwait 0.5\ntap PlayButton\nwait 0.3\ntap offline\nwait 6\ntap OpenWorldButton\nwait 1");
  Play("tap Tafjeer\ntap offlineStartButton\nuntil scene Tafjeer\nwait 3");
  Shoot("in-play");
  int shown = 0;
  for (const Ref<CarModificationBuilder>& car : Scene::FindAll<CarModificationBuilder>()) {
    if (car->licenseString() != plate) continue;
    for (const Ref<Node>& canvas : {car->frontCanvas, car->backCanvas}) {
      ASSERT_TRUE(canvas);
      const Ref<LicenseBase> onCar = canvas->FindInChildren<LicenseBase>();
      ASSERT_TRUE(onCar);
      EXPECT_EQ(onCar->GetLicensePlate(), plate);
      ++shown;
    }
  }
  EXPECT_EQ(shown, 2) << "front and back of the one car";
}

}  // namespace
}  // namespace tavix
