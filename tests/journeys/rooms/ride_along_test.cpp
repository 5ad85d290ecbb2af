// Two players in one open world: one walks over to the other's car and rides along while its owner drives, gets out
// again, and is then chased by the police in front of the other player, who sees the police car only during the chase;
// riding along once more, he is put back on his feet when the driver leaves the room.
#include <algorithm>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/ghost_car.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/network_view.h"
#include "platform/records.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

const std::string ToCityLobby = "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6\ntap OpenWorldButton\nwait 2";

Ref<NetworkedCar> TheirCar() {
  for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
    const Ref<NetworkView> view = car->View();
    if (!car->isAI && view && !view->IsMine()) return car;
  }
  return {};
}

class RideAlong : public Journey {
 protected:
  /// The microphone allowed beforehand on `folder`, so that no question waits on the way into the room.
  void MicrophoneAllowedOn(const std::filesystem::path& folder) {
    app::Options earlier = options;
    earlier.dataFolder = folder;
    earlier.scene = "MainMenu";
    script::Driver setup(earlier, run);
    setup.Play("wait 0.5");
    Permissions::Request(Permission::Microphone);
    PermissionPrompt::Answer(true);
    setup.Play("wait 0.2");
  }
  /// Stands the walker `distance` metres to the left of `car`, facing it.
  void Face(Node& walker, const Node& car, float distance) {
    walker.SetPose(car.Position() - car.Right() * distance, LookRotation(car.Right()));
    walker.Get<Rigidbody>().velocity = {};
    game->Wait(0.3f);
  }
};

TEST_F(RideAlong, SlowAPassengerRidesWithTheDriverAndTheOtherSeesThePoliceOnlyWhileTheyChase) {
  TestServer server;
  MicrophoneAllowedOn(dataFolder.Path() / "driver");
  MicrophoneAllowedOn(dataFolder.Path());
  OtherGame driver(dataFolder.Path() / "driver", {"--scene", "MainMenu", "--server", server.Address()});
  driver.Play(ToCityLobby + "\ntap createPublicRoomButton\nwait 0.5\ntap roomName\ntype Convoy\ntap createRoomButton" +
              "\nuntil scene OpenWorld\nwait 3");

  options.server = server.Address();
  Start("MainMenu");
  Play(ToCityLobby + "\nuntil text Convoy\ntap Convoy\nuntil scene OpenWorld\nwait 1");
  game->Until("the driver's car", [] { return bool(TheirCar()); }, 30);
  const Ref<NetworkedCar> theirs = TheirCar();
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  ASSERT_TRUE(hud && hud->PlayerCar);
  const std::string me = Rooms::LocalPlayer().userId;
  ASSERT_TRUE(hud->Characters.contains(me));
  const Ref<Node> walker = hud->Characters[me];
  game->Until("their driver is seated", [&] { return theirs->isDriverIn; }, 10);

  // Out of the own car and into theirs, beside its driver.
  // Seated once the own entry has come back from the server, and past the second in which no one gets out.
  game->Until("seated", [&] { return hud->PlayerCar->Get<NetworkedCar>().opened; }, 10);
  Play("wait 1.2");
  Play("key E\nwait 1");
  ASSERT_FALSE(hud->InCar);
  Face(*walker, theirs->node, 2.2f);
  Play("expect \"Get in\"\nkey E\nwait 1");
  EXPECT_TRUE(hud->InCar);
  EXPECT_EQ(hud->OtherzCar, theirs);
  const auto& players = Rooms::Players();
  const auto other = std::ranges::find_if(players, [&](const RoomPlayer& player) { return player.userId != me; });
  ASSERT_NE(other, players.end());
  EXPECT_EQ(hud->InCarWith, other->userId);
  EXPECT_EQ(theirs->occupiedSeats, 1);
  EXPECT_FALSE(walker->IsActive()) << "seated, out of sight";
  ASSERT_TRUE(hud->CarCamera);
  EXPECT_EQ(hud->CarCamera->target, Ref<Node>(theirs->node)) << "the camera rides along";
  EXPECT_FALSE(hud->PlayerCar->Get<NetworkedCar>().Controller().canControl) << "the own car stays parked";
  // A passenger has the way out, but neither the wheel, the pedals, the gauges nor a drone to launch.
  ASSERT_FALSE(hud->DrivingControls.empty());
  for (const Ref<Node>& controls : hud->DrivingControls) EXPECT_FALSE(controls->IsActive()) << controls->name;
  EXPECT_TRUE(hud->GetOutButton->node.IsActive());
  EXPECT_FALSE(hud->droneButton->node.IsActive());
  const auto hearing = [] { return AudioListener::Current(); };
  ASSERT_TRUE(hearing());
  EXPECT_TRUE(hearing()->node.IsWithin(hud->CarCamera->node)) << "the ride is heard from the camera following it";

  // Its owner drives off; the passenger goes along, and his place is kept track of.
  const Vec3 from = theirs->node.Position();
  driver.Begin("keydown W\nwait 4\nkeyup W\nkeydown space\nwait 3\nkeyup space\nwait 1");
  game->Until("the car has carried the passenger", [&] { return Distance(hud->LastPosition, from) > 15; }, 20);
  Play("screenshot " + (dataFolder.Path() / "riding.png").string());
  EXPECT_LT(Distance(hud->LastPosition, theirs->node.Position()), 1.f);
  Play("wait 4");
  const Vec3 parked = PositionIn(driver.Print("car"));
  EXPECT_LT(Distance(theirs->node.Position(), parked), 2.f);

  // Out again, beside their car; the seat is free.
  Play("key E\nwait 1");
  EXPECT_FALSE(hud->InCar);
  ASSERT_TRUE(walker->IsActive());
  EXPECT_LT(Distance(walker->Position(), theirs->node.Position()), 6.f);
  EXPECT_EQ(theirs->occupiedSeats, 0);
  EXPECT_EQ(hud->InCarWith, "");
  ASSERT_TRUE(hearing());
  EXPECT_TRUE(hearing()->node.IsWithin(*hud->CharacterCamera)) << "on foot, heard beside the walker";

  // Back in the own car, brought to the driver, and past one of the own police cars fast, in front of them.
  Node& own = *hud->PlayerCar;
  own.Get<Rigidbody>().velocity = {};
  own.SetPose(theirs->node.Position() + theirs->node.Forward() * 25.f + theirs->node.Right() * 8.f + Vec3(0, 0.3f, 0),
              theirs->node.Rotation());
  game->Wait(0.5f);
  Face(*walker, own, 2.2f);
  Play("key E\nwait 1");
  ASSERT_TRUE(hud->InCar);
  for (const Ref<Node>& controls : hud->DrivingControls) EXPECT_TRUE(controls->IsActive()) << "driving again";
  const auto police = Scene::FindAll<VKT_AICarController>();
  ASSERT_FALSE(police.empty());
  VKT_AICarController& patrol = *police.front();
  const Ref<GhostCar> ghost = [&] {
    for (const Ref<GhostCar>& candidate : Scene::FindAll<GhostCar>()) {
      if (candidate->Target == Ref<VKT_AICarController>(patrol)) return candidate;
    }
    return Ref<GhostCar>();
  }();
  ASSERT_TRUE(ghost) << "each own police car has its ghost in a room";
  driver.Play("screenshot " + (dataFolder.Path() / "patrolling.png").string());
  EXPECT_LT(Length(ghost->node.Position()), 1.f) << "a patrol's ghost waits out of sight";
  // Here too the driver's own police patrol: their ghosts show nothing.
  int theirGhosts = 0;
  for (const Ref<GhostCar>& other : Scene::FindAll<GhostCar>()) {
    if (!other->View() || other->View()->IsMine()) continue;
    ++theirGhosts;
    ASSERT_TRUE(other->GhostRenderer);
    EXPECT_FALSE(other->GhostRenderer->IsActiveSelf());
  }
  EXPECT_GT(theirGhosts, 0) << "the driver's police have their ghosts here";

  // Ahead of the driver, in his sight, the patrol is passed at 60 m/s.
  const Vec3 ahead = theirs->node.Position() + theirs->node.Forward() * 18.f + Vec3(0, 0.3f, 0);
  patrol.Find<Rigidbody>()->velocity = {};
  patrol.node.SetPose(ahead, theirs->node.Rotation());
  own.SetPose(ahead + patrol.node.Forward() * 40.f, patrol.node.Rotation());
  own.Get<Rigidbody>().velocity = patrol.node.Forward() * 60.f;
  game->Until("the chase starts", [&] { return patrol.IsChasing(); }, 3);
  Play("wait 0.5");
  EXPECT_LT(Distance(ghost->node.Position(), patrol.node.Position()), 1.f) << "the ghost rides on the chaser";
  driver.Play("wait 0.3\nscreenshot " + (dataFolder.Path() / "chased.png").string());

  // The chase is given up: the ghost goes again.
  own.Get<Rigidbody>().velocity = {};
  hud->PlayerCar->Get<PoliceChase>().SetIsBeingChased(false);
  Play("wait 1");
  EXPECT_FALSE(patrol.IsChasing());
  EXPECT_LT(Length(ghost->node.Position()), 1.f);
  driver.Play("wait 1\nscreenshot " + (dataFolder.Path() / "after.png").string());

  // Riding along once more, the driver leaves the room: the passenger is put down near where the car last was.
  Play("wait 1.2\nkey E\nwait 1");
  ASSERT_FALSE(hud->InCar);
  Face(*walker, theirs->node, 2.2f);
  Play("key E\nwait 1");
  ASSERT_TRUE(hud->InCar);
  ASSERT_EQ(hud->OtherzCar, theirs);
  const Vec3 last = theirs->node.Position();
  driver.Play("tap BackToMenu\ntap leave\nuntil scene MainMenu");
  driver.Finish();
  game->Until("back on foot", [&] { return !hud->InCar && walker->IsActive(); }, 20);
  Play("wait 0.5");
  EXPECT_FALSE(theirs) << "the car went with its owner";
  EXPECT_EQ(hud->InCarWith, "");
  const Vec3 off = walker->Position() - last;
  EXPECT_GE(Length(off * Vec3(1, 0, 1)), 2.5f);
  EXPECT_LE(Length(off * Vec3(1, 0, 1)), 6.f);
  EXPECT_TRUE(hud->CharacterCamera->IsActive());
  EXPECT_FALSE(hud->CarUI->IsActive());
}

}  // namespace
}  // namespace tavix
