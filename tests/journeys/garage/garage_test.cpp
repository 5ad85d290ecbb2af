// The garage played by taps: buying a car and a slot, tuning and painting it, paying and coming back to it.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include "game/garage/garage.h"

#include <cstdlib>

#include "game/garage/orbit_camera.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "support/journey.h"

namespace tavix {
namespace {

class GarageJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/garage-{}.png", folder, name));
  }
  /// The bottom of the hues, then the top right of the square.
  void PickRed() { Play("drag band0 0 400\ndrag colourPicker 400 -400\nwait 0.3"); }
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

  // A priced car asks first; one coin short of the pick-up changes nothing.
  Play("tap storeButton\ntap category2\nwait 1.5");
  Shoot("store-english");
  Play("tap BuyButton\nwait 0.3\nexpect \"BUY FOR 13500?\"");
  Shoot("confirm-english");
  Play("tap yes\nwait 0.5\nexpect \"NOT ENOUGH COINS\"");
  EXPECT_EQ(Coins(), 13499);
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  Play("key Escape\nwait 0.2");
  Wallet::Add(Currency::Coins, 1);
  Play("tap BuyButton\nwait 0.3\ntap yes\nwait 1.5");
  EXPECT_EQ(Coins(), 0);
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "GMC_Sierra_13");

  // Paint it and pay; a handling slider reaches the record for nothing.
  Wallet::Add(Currency::Coins, 100000);
  Play("tap garageTab2\nwait 0.5");
  PickRed();
  Shoot("colour-english");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->carModificationBuilder);
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->bodyColor, "FF0000");
  // The smoke is shown on a burnout, which ends with the part.
  Play("tap smokePart\nwait 2");
  Shoot("smoke-english");
  const auto controller = Garage::Instance->car->Find<VKT_CarControllerV3>();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->engineRunning && controller->mainMenuBurnout);
  Play("tap rimsPart\nwait 0.3");
  EXPECT_FALSE(controller->mainMenuBurnout);
  EXPECT_EQ(controller->gasInput, 0);
  PickRed();
  // The light's colour leaves it off; its switch puts it on.
  Play("tap underlightPart\nwait 0.3");
  PickRed();
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->underlightColor.substr(6), "00");
  Play("tap underlightOn\nwait 0.3");
  Shoot("underlight-english");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->underlightColor, "FF0000A8");
  // Pulse and police flashing take turns.
  const CarModificationBuilder& builder = *Garage::Instance->carModificationBuilder;
  Play("tap police\nwait 0.2\ntap pulse\nwait 0.2");
  EXPECT_TRUE(builder.underlightPulse());
  EXPECT_FALSE(builder.underlightPolice());
  Play("tap police\nwait 0.2");
  EXPECT_FALSE(builder.underlightPulse());
  EXPECT_TRUE(builder.underlightPolice());
  Play("tap police\nwait 0.2");
  EXPECT_FALSE(builder.underlightPolice());
  // Words on the glass are kept as typed and billed.
  Play("tap glassPart\nwait 0.3\ntap frontGlassText\ntype TAVIX\ntap ink2\ntap writeOnGlass\nwait 0.3");
  Shoot("glass-english");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->FrontGlassText, "TAVIX");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->frontGlassTextColor, "F26522");
  Play("tap garageTab1\nwait 0.5");
  Shoot("adjust-first");
  Play("scroll adjustScroll -2\nwait 0.3\ndrag traction 40 0\nwait 0.5");
  Shoot("adjust-english");
  const float traction = Stats().GetSelectedCar()->traction;
  EXPECT_EQ(traction, Garage::Instance->carModificationBuilder->saveData()->traction);
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 100000 - 3000 - 2 * 1500 - 4000 - 1000 - 1000 / 2);
  EXPECT_EQ(Stats().GetSelectedCar()->bodyColor, "FF0000");
  EXPECT_EQ(PlayerStats::GetStats()->GetSelectedCar()->bodyColor, "FF0000");
}

TEST_F(GarageJourney, HandlingIsFreePaintIsDiscardedAndPaymentsOutliveARestart) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":50000,"garageCapacity":3,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap OptionsButton\ntap arabic\nkey Escape\nwait 0.5\ntap GarageButton\nwait 1");
  Shoot("cars-arabic");
  Play("tap storeButton\ntap category5\nwait 1.5");
  Shoot("store-arabic");
  Play("tap myCarsButton\nwait 1\ntap garageTab1\nwait 0.5");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->carModificationBuilder);
  const CarSaveData stock = CarSaveData::GetDefaultCar("Nissan_350z");
  for (const char* slider : {"suspension", "stiffness", "damping", "antiRoll", "mass"}) {
    Play(fmt::format("drag {} 60 0\nwait 0.2", slider));
  }
  Play("scroll adjustScroll -2\nwait 0.3");
  for (const char* slider : {"traction", "sidewaySlip"}) Play(fmt::format("drag {} 60 0\nwait 0.2", slider));
  Shoot("adjust-arabic");
  const CarSaveData& tuned = *Garage::Instance->carModificationBuilder->saveData();
  const CarSaveData& stored = *Stats().GetSelectedCar();
  EXPECT_NE(stored.suspension, stock.suspension);
  EXPECT_NE(stored.suspensionStiffness, stock.suspensionStiffness);
  EXPECT_NE(stored.suspensionDamping, stock.suspensionDamping);
  EXPECT_NE(stored.antiHorRoll, stock.antiHorRoll);
  EXPECT_NE(stored.carMass, stock.carMass);
  EXPECT_NE(stored.traction, stock.traction);
  EXPECT_NE(stored.sidewaySlip, stock.sidewaySlip);
  EXPECT_EQ(tuned.ToJson(), stored.ToJson());
  EXPECT_EQ(Coins(), 50000);

  // Paint that is discarded goes; paint that is paid for stays, through a restart.
  Play("tap garageTab2\nwait 0.5");
  PickRed();
  Shoot("colour-arabic");
  Play("tap discard\nwait 0.5");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->bodyColor, stored.bodyColor);
  PickRed();
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 47000);
  const std::string paint = Stats().GetSelectedCar()->bodyColor;
  EXPECT_EQ(paint, "FF0000");

  const float traction = stored.traction;
  game.reset();
  GameInstance::playerStats = nullptr;

  // A new run reads the record from the data folder.
  Start("MainMenu");
  GameInstance::playerStats = PlayerStats::GetStats();
  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->bodyColor, paint);
  EXPECT_EQ(Stats().GetSelectedCar()->traction, traction);
  EXPECT_EQ(Coins(), 47000);
}

TEST_F(GarageJourney, TheCameraOrbitsZoomsAndFramesAWheelButNotFromTheMenus) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":3,"purchasedCars":[{"name":"Nissan_350z"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->cam);
  const Ref<ZentraOrbitCamera> orbit = Garage::Instance->cam->node.Find<ZentraOrbitCamera>();
  ASSERT_TRUE(orbit);
  const Node& eye = Garage::Instance->cam->node;

  // A drag that starts on a card leaves the camera; one that starts on the car turns it.
  float yaw = orbit->yaw;
  Play("drag 200,400 300 0\nwait 0.5");
  EXPECT_NEAR(orbit->yaw, yaw, 0.5f);
  Play("drag 800,450 -300 0\nwait 0.5");
  EXPECT_GT(std::abs(orbit->yaw - yaw), 20);
  const float far = Length(eye.Position() - Garage::Instance->car->Position());
  Play("scroll 800,450 4\nwait 1");
  EXPECT_LT(Length(eye.Position() - Garage::Instance->car->Position()), far - 1);
  Shoot("orbit-english");

  // Both axles are framed from the side; one axle's wheel, close up.
  Play("tap garageTab1\nwait 1.5");
  EXPECT_TRUE(orbit->focused);
  const CarModificationBuilder& builder = *Garage::Instance->carModificationBuilder;
  const Vec3 front = builder.frontLeftWheelSpawnPoint->Position(), rear = builder.rearLeftWheelSpawnPoint->Position();
  EXPECT_GT(Length(eye.Position() - front), 5);
  Play("tap sideNext\nwait 1.5\nexpect FRONT");
  EXPECT_LT(Length(eye.Position() - front), 4);
  Shoot("wheel-english");
  Play("tap sideNext\nwait 1.5\nexpect REAR");
  EXPECT_LT(Length(eye.Position() - rear), 4);
  Play("tap sideNext\nwait 0.5\nexpect ALL");
  Play("tap garageTab0\nwait 1");
  EXPECT_FALSE(orbit->focused);
}

}  // namespace
}  // namespace tavix
