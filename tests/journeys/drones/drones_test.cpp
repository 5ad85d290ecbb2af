// Drones played by taps and keys: bought, chosen and painted in the garage, then flown from the car in the open
// world. With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include <cstdlib>

#include "game/drone/drone_builder.h"
#include "game/drone/drone_camera.h"
#include "game/drone/drone_control.h"
#include "game/drone/drone_controller.h"
#include "game/drone/drone_tab.h"
#include "game/garage/garage.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/ui/text.h"
#include "support/journey.h"

namespace tavix {
namespace {

class DronesJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/drones-{}.png", folder, name));
  }
  static int Coins() { return Wallet::Balance(Currency::Coins); }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  static DroneTab& Tab() { return *DroneTab::Instance; }
  static std::string DroneName(const Node& drone) {
    const Ref<DroneModificationBuilder> builder = drone.Find<DroneModificationBuilder>();
    return builder && builder->saveData() ? builder->saveData()->name : "";
  }
  static const DroneSaveData& Shown() { return *Tab().droneModificationBuilder->saveData(); }
};

TEST_F(DronesJourney, ADroneIsBoughtChosenPaintedAndPaidForAndDiscardingPutsItBack) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":14999,"purchasedCars":[{"name":"Ford_Crown_Victoria"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1");
  // Every player owns the first drone, which hovers beside the car.
  ASSERT_EQ(Stats().purchasedDrones.size(), 1u);
  ASSERT_TRUE(Garage::Instance->drone);
  EXPECT_EQ(DroneName(*Garage::Instance->drone), "Drone_01");
  Play("tap droneButton\nwait 1.5");
  Shoot("showroom");
  ASSERT_TRUE(DroneTab::Instance);
  EXPECT_EQ(Tab().drones.size(), 4u);
  EXPECT_EQ(Tab().selectedDroneIndex, 0);
  // The owned drone in use can only be painted; the arrows wrap round to the dearest.
  Play("expect-no SELECT\nexpect PAINT\ntap previousDrone\nwait 1");
  EXPECT_EQ(Tab().selectedDroneIndex, 3);
  Play("expect 30000\ntap nextDrone\ntap nextDrone\nwait 1.2");
  Shoot("for-sale");
  EXPECT_EQ(GameInstance::Instance->shownDroneName, "Drone_02");

  // Too few coins: the pop-up says so and nothing changes.
  Play("tap buyDrone\nwait 0.3\nexpect \"BUY FOR 15000?\"\ntap yes\nwait 0.3");
  Play("expect \"NOT ENOUGH COINS\"\ntap ok\nwait 0.3");
  EXPECT_EQ(Coins(), 14999);
  EXPECT_EQ(Stats().purchasedDrones.size(), 1u);
  Wallet::Add(Currency::Coins, 1000);
  Play("tap previousDrone\nwait 0.3\ntap nextDrone\nwait 1");
  // Enough: it is the player's, but the one in use stays.
  Play("tap buyDrone\nwait 0.3\ntap yes\nwait 0.5");
  EXPECT_EQ(Coins(), 999);
  ASSERT_EQ(Stats().purchasedDrones.size(), 2u);
  EXPECT_EQ(Stats().purchasedDrones[1]->name, "Drone_02");
  EXPECT_EQ(Stats().selectedDroneIndex, 0);
  Play("expect SELECT\ntap selectDrone\nwait 0.3\nexpect-no SELECT");
  EXPECT_EQ(Stats().selectedDroneIndex, 1);
  EXPECT_EQ(PlayerStats::GetStats()->selectedDroneIndex, 1);

  // Paint: each change shows at once and goes on the bill.
  Play("tap modifyDrone\nwait 0.5\ndrag band0 0 400\ndrag droneColourPicker 400 -400\nwait 0.3");
  EXPECT_EQ(Shown().bodyColor, "FF0000");
  Play("tap sticker3\nwait 0.3");
  Shoot("paint");
  EXPECT_EQ(Shown().sticker, 2);
  EXPECT_EQ(Tab().dronePurchaseBill->totalValue(), 200 + 1000);
  const std::string stockColour = Stats().purchasedDrones[1]->bodyColor;
  EXPECT_NE(stockColour, "FF0000");

  // Leaving with the bill unpaid asks; a discard puts the stored look back and returns to the showroom.
  Play("key Escape\nwait 0.3\nexpect \"UNPAID CHANGES\"");
  Shoot("discard");
  Play("tap discard\nwait 0.5\nexpect-no \"UNPAID CHANGES\"\nexpect PAINT");
  EXPECT_EQ(Shown().bodyColor, stockColour);
  EXPECT_EQ(Shown().sticker, -1);
  EXPECT_EQ(Tab().dronePurchaseBill->totalValue(), 0);
  EXPECT_TRUE(Tab().dronesTab->IsActiveSelf());
  EXPECT_FALSE(Tab().droneColorTab->IsActiveSelf());

  // Paid for, the paint is the drone's own.
  Wallet::Add(Currency::Coins, 1000);
  Play("tap modifyDrone\nwait 0.5\ndrag band0 0 400\ndrag droneColourPicker 400 -400\nwait 0.3\ntap spokesPart");
  Play("drag band0 0 10\ndrag droneColourPicker 400 -400\nwait 0.3");
  Shoot("rotors");
  EXPECT_NE(Shown().spokesColor, Stats().purchasedDrones[1]->spokesColor);
  EXPECT_EQ(Tab().dronePurchaseBill->totalValue(), 400);
  Play("tap payDrone\nwait 0.5");
  EXPECT_EQ(Coins(), 1999 - 400);
  EXPECT_EQ(Stats().purchasedDrones[1]->bodyColor, "FF0000");
  EXPECT_EQ(Stats().purchasedDrones[1]->spokesColor, Shown().spokesColor);
  EXPECT_EQ(Tab().dronePurchaseBill->totalValue(), 0);
  // Paid, the way back asks nothing; the garage then shows the drone now in use.
  Play("key Escape\nwait 0.3\nexpect-no \"UNPAID CHANGES\"\nkey Escape\nwait 1");
  Shoot("back-in-garage");
  EXPECT_FALSE(Tab().node.IsActiveSelf());
  ASSERT_TRUE(Garage::Instance->drone);
  EXPECT_EQ(DroneName(*Garage::Instance->drone), "Drone_02");
  EXPECT_TRUE(Garage::Instance->car && Garage::Instance->car->IsActiveSelf());
}

}  // namespace
}  // namespace tavix
