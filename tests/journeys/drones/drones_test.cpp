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
#include "game/shell/language/translation.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "support/journey.h"
#include "support/test_server.h"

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
  // Its store button leads to the coin store, and back comes to the drones.
  Play("tap buyDrone\nwait 0.3\ntap yes\nwait 0.3\ntap store\nwait 0.5\nexpect \"TEST STORE\"");
  Play("key Escape\nwait 0.5\nexpect-no \"TEST STORE\"\nexpect-no \"NOT ENOUGH COINS\"");
  EXPECT_EQ(TitleBar::Instance->title->text, "Drone");
  Play("expect 15000\nexpect BUY");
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
  // The stands' air stops with the panel.
  ASSERT_TRUE(Tab().droneWind[1]);
  EXPECT_FALSE(Tab().droneWind[1]->node.IsActive());
}

TEST_F(DronesJourney, LaunchedFromTheCarADroneHoversFliesTurnsClimbsAndStopsShortOfAWallThenTheCarDrives) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"purchasedCars":[{"name":"Ford_Crown_Victoria"}],"selectedDroneIndex":1,
          "purchasedDrones":[{"name":"Drone_01"},{"name":"Drone_03","bodyColor":"00FF00"}]})");
  Start("OpenWorld");
  game->Wait(1.5f);
  ASSERT_TRUE(CarDashboard::Instance && CarDashboard::Instance->PlayerController);
  VKT_CarControllerV3& car = *CarDashboard::Instance->PlayerController;
  // The plaza's edge, which has room ahead.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({100, 0.05f, 48}, {});
  Play("wait 1\ntap droneButton\nwait 0.1");
  const Ref<DroneControl> panel = CarDashboard::Instance->droneControls->Find<DroneControl>();
  ASSERT_TRUE(panel && panel->drone && panel->droneScript);
  Drone_Controller& drone = *panel->droneScript;
  Node& body = drone.node;
  EXPECT_FALSE(car.canControl);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_FALSE(CarDashboard::Instance->TwoWheelsToggle->node.IsActive()) << "no drive mode for a drone";
  // The chosen drone, in its own paint, starts 2 m over the car.
  EXPECT_EQ(DroneName(body), "Drone_03");
  EXPECT_EQ(body.Find<DroneModificationBuilder>()->saveData()->bodyColor, "00FF00");
  EXPECT_NEAR(body.Position().y, car.node.Position().y + 2, 0.6f);
  Play("wait 4");
  Shoot("hovering");
  EXPECT_NEAR(drone.groundDistance, 3.5f, 0.4f) << "it settles above what is under it";

  // Forward on the right stick's keys, then a turn: it flies the way it faces.
  const Vec3 start = body.Position();
  const Vec3 ahead = body.Forward();
  Play("keydown Up\nwait 2\nkeyup Up");
  EXPECT_GT(Dot(body.Position() - start, ahead), 6);
  EXPECT_GT(Length(body.Find<Rigidbody>()->velocity), 4);
  Play("wait 2");
  EXPECT_LT(Length(body.Find<Rigidbody>()->velocity), 3) << "a released stick slows it down";
  const float heading = body.EulerAngles().y;
  Play("keydown Right\nwait 0.5\nkeyup Right\nwait 0.3");
  EXPECT_GT(std::abs(DeltaAngle(heading, body.EulerAngles().y)), 25);
  const float low = body.Position().y;
  Play("keydown W\nwait 2\nkeyup W\nwait 0.5");
  Shoot("climbed");
  EXPECT_GT(body.Position().y, low + 5);

  // A wall ahead: it stops short, and backing away still works.
  Node& wall = Node::Create("wall");
  wall.SetPose(body.Position() + body.Forward() * 12.f, body.Rotation());
  wall.Add<BoxCollider>().size = {30, 30, 1};
  Play("keydown Up\nwait 5");
  const float gap = Dot(wall.Position() - body.Position(), body.Forward()) - 0.5f;
  EXPECT_GT(gap, 1.2f);
  EXPECT_LT(gap, 4.5f);
  Play("keyup Up\nkeydown Down\nwait 1\nkeyup Down");
  EXPECT_GT(Dot(wall.Position() - body.Position(), body.Forward()) - 0.5f, gap + 0.5f);
  wall.Destroy();

  // On board: the overlay comes up at x1.0, and the zoom slider zooms in.
  Play("tap changeCamera\nwait 0.3");
  Drone_Camera& camera = *panel->CameraScript();
  EXPECT_EQ(camera.cameraMode, Drone_Camera::CameraMode::firstPerson);
  EXPECT_TRUE(panel->fpsUI->IsActiveSelf());
  Play("expect x1.0\ndrag ZoomSlider 10 0\nwait 0.2");
  EXPECT_LT(panel->droneCamera->fieldOfView, 60);
  EXPECT_NE(panel->zoomText->text, TimesText("1.0"));
  Shoot("on-board");
  Play("tap changeCamera\nwait 0.3");
  EXPECT_EQ(camera.cameraMode, Drone_Camera::CameraMode::thirdPerson);
  EXPECT_FALSE(panel->fpsUI->IsActiveSelf());

  // Back in the car, which runs and drives; the drone is put away.
  Play("tap BackToCar\nwait 0.5");
  EXPECT_FALSE(body.IsActiveSelf());
  EXPECT_TRUE(car.canControl);
  EXPECT_TRUE(car.engineRunning || car.engineStarting);
  EXPECT_TRUE(CarDashboard::Instance->TwoWheelsToggle->node.IsActive());
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({100, 0.05f, 48}, {});
  Play("wait 1\nkeydown Up\nwait 3\nkeyup Up");
  EXPECT_GT(car.speed, 40);
  Shoot("driving-again");
  // A second launch flies the same drone again.
  Play("tap droneButton\nwait 0.2");
  EXPECT_EQ(panel->drone.Get(), &body);
  EXPECT_TRUE(body.IsActiveSelf() && drone.motorOn);
}

// One player flies in a rainy city room; the other, driving up behind, sees the drone in its owner's paint.
TEST_F(DronesJourney, SlowAnotherPlayerInTheRoomSeesTheDroneFlyAndVanishWhenItsOwnerGoesBackToTheCar) {
  TestServer server;
  const std::string toLobby =
      "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap OpenWorldButton\nwait 2";
  OtherGame flyer(dataFolder.Path() / "flyer", {"--scene", "MainMenu", "--server", server.Address()});
  flyer.Play(toLobby + "\ntap createPublicRoomButton\nwait 0.5\ntap OpenWorld\ntap weatherRain\ntap roomName" +
             "\ntype DroneDay\ntap createRoomButton\nuntil scene OpenWorld\nwait 3");
  // The room's master lets the newcomer in while it plays on.
  flyer.Begin("wait 40");

  options.server = server.Address();
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"playerName":"Rami","purchasedCars":[{"name":"Ford_Crown_Victoria"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play(toLobby + "\ntap quickRaceButton");
  game->UntilScene("OpenWorld");
  Ref<NetworkedCar> theirs;
  game->Until(
      "the flyer's car",
      [&] {
        for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
          if (!car->isMine && !car->isAI) theirs = car;
        }
        return static_cast<bool>(theirs);
      },
      30);
  Play("wait 1");
  ASSERT_TRUE(theirs->playerDrone);
  EXPECT_FALSE(theirs->playerDrone->IsActiveSelf());
  EXPECT_EQ(DroneName(*theirs->playerDrone), "Drone_01");
  const Ref<NetworkedCar> mine = CarDashboard::Instance->PlayerCar->Find<NetworkedCar>();
  ASSERT_TRUE(mine && mine->playerDrone) << "ours goes with our car";

  flyer.Play("wait 0.1");
  flyer.Begin("tap droneButton\nwait 20");
  game->Until("the drone in the air", [&] { return theirs->playerDrone->IsActiveSelf(); }, 30);
  // Behind the flyer's car, facing the same way, far enough back to see the drone above it.
  VKT_CarControllerV3& car = *CarDashboard::Instance->PlayerController;
  const Node& other = theirs->node;
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose(other.Position() - other.Forward() * 32.f + Vec3(0, 0.1f, 0), other.Rotation());
  game->Until("the drone hovering", [&] { return theirs->playerDrone->Position().y > other.Position().y + 3; }, 20);
  Play("wait 2");
  Shoot("seen-by-another");
  EXPECT_EQ(theirs->playerDrone->Find<DroneModificationBuilder>()->saveData()->bodyColor,
            DroneSaveData::GetDefaultDrone("Drone_01").bodyColor);
  EXPECT_LT(Distance(theirs->playerDrone->Position(), theirs->dronePosition), 2.f);

  flyer.Play("wait 0.1");
  flyer.Begin("tap BackToCar\nwait 20");
  game->Until("the drone put away", [&] { return !theirs->playerDrone->IsActiveSelf(); }, 30);
  flyer.Finish();
}

}  // namespace
}  // namespace tavix
