// The city as a player drives it: a car on the road at a spawn point, driven by keys and pedals, a drift that pays,
// and leaving, which banks the coins into the saved record once.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

#include "content/kit/kit.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/hud/car_dashboard_hints.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/settings/in_game_options.h"
#include "game/vehicle/camera/vkt_res_camera.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "game/vehicle/scoring/two_wheel_driving.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "game/world/world_marks.h"
#include "game/world/zones.h"
#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/trail.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

// Fixture for the city journeys and the base of the map and arena suites below. A test starts a
// scene, feeds scripted input through Play, and then reads the live game objects directly. Scripts
// and object access share one game, so a value read between two Play calls is the state at that
// moment.
class OpenWorld : public Journey {
 protected:
  // Starts the city, lets it run for `settle` seconds so that the player's car can spawn and come
  // to rest, and hands back that car's controller. The checks are EXPECT because ASSERT can return
  // only from a void function. The reference belongs to the running scene, so don't hold it past a
  // scene change.
  VKT_CarControllerV3& OnTheRoad(float settle = 1.5f) {
    Start("OpenWorld");
    game->Wait(settle);
    const Ref<GameManager> manager = GameManager::Instance;
    EXPECT_TRUE(manager && manager->LocalPlayer);
    const Ref<VKT_CarControllerV3> car = manager->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
    EXPECT_TRUE(car);
    return *car;
  }

  // The record keeps its coins encrypted, so they are decrypted here before a test can subtract or
  // compare them.
  static int SavedCoins() { return Encryption::DecryptInt(PlayerStats::GetStats()->coins); }
};

TEST_F(OpenWorld, TheCarStartsRunningAtASpawnPointAndTheKeysAndPedalsDriveIt) {
  // A shorter settle than the default 1.5, because the next check wants the car within 1 unit of
  // where it was put down.
  VKT_CarControllerV3& car = OnTheRoad(0.5f);
  EXPECT_TRUE(car.engineRunning);
  const auto& points = GameManager::Instance->OW_SpawnPoints;
  // Drops the height, so a spawn point that lies above or below the car's origin still counts as
  // the same place.
  const auto flat = [](Vec3 at) { return Vec2(at.x, at.z); };
  const auto spawn = std::ranges::find_if(
      points, [&](const Ref<Node>& point) { return Distance(flat(point->Position()), flat(car.node.Position())) < 1; });
  ASSERT_NE(spawn, points.end()) << "at a spawn point";
  // A bubble may be missing from the scene or merely switched off; both pass, and only an active
  // one fails.
  for (const char* bubble : {"gameplayTextBubble", "gameplayEmojiBubble"}) {
    const Ref<Node> found = Scene::FindNode(bubble);
    EXPECT_FALSE(found && found->IsActive()) << "no chat bubble offline: " << bubble;
  }

  // The same drive from any spawn point: from the plaza's edge, which has room ahead.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  // The speeds are cleared first, or the car would carry its old motion into the new place. An
  // empty rotation faces along +z, which is the way the plaza lies open.
  car.node.SetPose({100, 0.05f, 48}, {});
  Play("wait 1");
  EXPECT_NEAR(car.node.Position().y, 0, 0.15f) << "on its wheels";
  Play("keydown Up\nwait 3\nkeyup Up");
  EXPECT_GT(car.speed, 50);
  Play("hold brake");
  // The brake stays held across this wait, as the release comes in the next script. The gas check
  // that follows then starts from a standstill, so its speed is owed to the pedal alone.
  game->Until("the car stops", [&] { return car.speed < 1; }, 4);
  Play("release brake\nhold gas\nwait 2\nrelease gas");
  EXPECT_GT(car.speed, 30) << "the on-screen gas pedal";
}

TEST_F(OpenWorld, ARealDriftPaysAndLeavingBanksItOnceHoweverOftenItIsPressed) {
  VKT_CarControllerV3& car = OnTheRoad();
  // Read before any driving: the last check compares the saved record with this figure plus what
  // the drive earned.
  const int before = SavedCoins();
  CarDashboard& hud = *CarDashboard::Instance;
  CarScoring& scoring = *car.node.FindInChildren<CarScoring>();
  ASSERT_TRUE(scoring.DriftPointsReady) << "the HUD has every score widget";
  // From the south edge of the drift plaza, whichever spawn point the game drew.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({100, 0.05f, 48}, {});
  Play("wait 1");

  // Three seconds of run-up, then a turn with Space for one second. Up and Right stay down after
  // the script ends, so the slide is still going when the points are read on the next line.
  Play("keydown Up\nwait 3\nkeydown Right\nkeydown Space\nwait 1\nkeyup Space\nwait 2");
  // Part of the drift may have banked already, so the points still running and those in the totals
  // are added together. Looking at one of them alone would fail or pass depending on the moment of
  // banking.
  EXPECT_GT(scoring.drift.points + static_cast<float>(hud.totals.driftPoints), 25) << "25 points a second";
  Play("keyup Right\nkeyup Up\nkeydown Down\nwait 2\nkeyup Down");
  // Banking takes time after the slide ends. Waiting for both the flag and the zero makes sure the
  // coins read next are final.
  game->Until("the drift has banked", [&] { return !scoring.drift.banking && scoring.drift.points == 0; }, 5);
  const int earned = Encryption::DecryptInt(hud.totals.coins);
  EXPECT_GT(hud.totals.driftPoints, 25);
  EXPECT_GE(earned, 1);
  // An upper bound and not an equality, because rounding is done per drift. Drifts of 128 and 129
  // points pay 12 + 12 = 24 coins, while their sum of 257 would give 25.
  EXPECT_LE(earned, hud.totals.driftPoints / 10) << "a tenth of each banked drift, rounded down";

  // Alone too the way out asks first, and Escape takes the question back; the play is banked once.
  Play("key Escape\nwait 0.3\nexpect \"LEAVE THE DRIVE?\"\nkey Escape\nwait 0.3\nexpect-no \"LEAVE THE DRIVE?\"");
  EXPECT_EQ(Scene::Name(), "OpenWorld");
  // The second tap on leave lands while the first is already taking the player out. If it banked
  // again, a record of 100 with 24 earned would read 148 instead of 124.
  Play("tap BackToMenu\ntap leave\ntap leave\nuntil scene MainMenu");
  EXPECT_EQ(SavedCoins(), before + earned);
}

// Opens the question after a late button has joined the HUD, then asks at the middle of each HUD
// control which node a touch there would reach.
TEST_F(OpenWorld, TheLeaveQuestionLiesOverEveryButtonOfTheHudAlsoThoseThatARoomAddsLater) {
  OnTheRoad(0.5f);
  CarDashboard& hud = *CarDashboard::Instance;
  // As the room's chat and microphone do, once the HUD is built.
  ui::Parent(hud.node).IconButton("later", "chat").At(ui::TopRight, {ui::Theme::Margin, ui::Theme::Margin});
  Play("key Escape\nwait 0.3\nexpect \"LEAVE THE DRIVE?\"");
  const Node& question = *hud.leaveRoomQuestion;
  // Names are collected instead of failing on the first, so one run lists the controls that show
  // through.
  std::vector<std::string> above;
  for (const Ref<Control>& control : hud.node.FindAllInChildren<Control>()) {
    // The question's own buttons are meant to be reachable, so they are left out.
    if (control->node.IsWithin(question)) continue;
    // Touching the centre tests the real drawing and hit order, not the order in the tree. A point
    // where nothing at all is hit counts as a failure too, since the veil should have caught it.
    const Ref<Node> touched = UiNodeAt(control->rect.WindowRect().Center());
    if (!touched || !touched->IsWithin(question)) above.push_back(control->node.name);
  }
  EXPECT_THAT(above, testing::IsEmpty()) << "drawn and touched over the question's veil";
  // Return answers it as its LEAVE does.
  Play("key Return\nuntil scene MainMenu");
}

TEST_F(OpenWorld, TheOwnCarHearsItsEngineFromTheCockpitOrOutsideAndTheRoadsideCamerasHearItPass) {
  VKT_CarControllerV3& car = OnTheRoad();
  VehicleCameraController& rig = *CarDashboard::Instance->CarCamera;
  const Ref<VKT_RES_camera> ears = car.node.FindInChildren<VKT_RES_camera>();
  // Later lines follow these pointers, so a missing listener or sound set ends the test here.
  ASSERT_TRUE(ears && ears->isMine && ears->OwnListener());
  ASSERT_TRUE(ears->exteriorSounds && ears->interiorSounds);
  EXPECT_EQ(AudioListener::Current(), ears->OwnListener()) << "the car's own ears, behind it";
  EXPECT_TRUE(ears->exteriorSounds->IsActive());
  EXPECT_FALSE(ears->interiorSounds->IsActive());

  using Mode = VehicleCameraController::Mode;
  // The mode is set on the rig directly, and the sounds and listener follow while the game runs;
  // that is why a short wait stands between a change of mode and its checks.
  rig.mode = Mode::Interior;
  Play("wait 0.2");
  EXPECT_FALSE(ears->exteriorSounds->IsActive());
  EXPECT_TRUE(ears->interiorSounds->IsActive()) << "through the bulkhead";
  // The order matters: this mode leaves the sound set as it was, so it must come straight after
  // Interior for the inside set to be the expected one.
  rig.mode = Mode::WheelCamera;
  Play("wait 0.2");
  EXPECT_TRUE(ears->interiorSounds->IsActive()) << "the wheel camera keeps the set it found";
  // Two things change at once here: the outside set returns, and the listener moves from the car
  // to the camera rig. The step after it proves that the car gets its listener back.
  rig.mode = Mode::FixedCam;
  Play("wait 0.2");
  EXPECT_TRUE(ears->exteriorSounds->IsActive());
  EXPECT_EQ(AudioListener::Current(), ears->stockAudioListener) << "the rig's ears hear the car pass";
  rig.mode = Mode::SmoothFollow;
  Play("wait 0.2");
  EXPECT_EQ(AudioListener::Current(), ears->OwnListener());
}

TEST_F(OpenWorld, TheChaseCameraFliesThroughAZoneThatTheCarLeaves) {
  VKT_CarControllerV3& car = OnTheRoad();
  const Node& eye = CarDashboard::Instance->CarCamera->node;
  // Out of the drift plaza, a burnout zone, with the camera still inside it.
  car.rigid->angularVelocity = {};
  // Still inside the plaza, but near its far side, so that the car crosses the border within the
  // watched time while the camera trails behind it.
  car.node.SetPose({100, 0.05f, 130}, {});
  car.rigid->velocity = {0, 0, 25};
  Play("keydown Up\nwait 0.3");
  // 45 steps of 0.033 are about 1.5 seconds. With the 0.3 before them, a car at 25 units a second
  // goes some 45 units, from z 130 to about 175, which is past the 165 asked for at the end.
  for (int frame = 0; frame < 45; ++frame) {
    Play("wait 0.033");
    // Checked at each step, since the camera could jump into the car for a moment at the border
    // and be back in place by the end. ASSERT stops at the first such step, and the message tells
    // where the car was.
    ASSERT_GT(Distance(eye.Position(), car.node.Position()), 3.5f)
        << "pulled into the car at z " << car.node.Position().z;
  }
  // Without this the test could pass with a car that had stayed in the zone and put nothing to the
  // proof.
  EXPECT_GT(car.node.Position().z, 165) << "out of the plaza";
}

TEST_F(OpenWorld, NitroAboveFiftyDrawsTrailsThatFadeInAQuarterSecond) {
  VKT_CarControllerV3& car = OnTheRoad();
  car.rigid->angularVelocity = {};
  car.node.SetPose({100, 0.05f, 48}, {});
  // 20 metres a second is 72 km/h, so the car is past fifty from the first frame and needs no
  // run-up.
  car.rigid->velocity = {0, 0, 20};
  Play("keydown Up\nkeydown F\nwait 0.5");
  const std::vector<Ref<Trail>> trails = car.node.FindAllInChildren<Trail>(Search::All);
  // The count comes first, because the loop below would pass without checking anything if no trail
  // had been found.
  ASSERT_EQ(trails.size(), 2u);
  for (const Ref<Trail>& trail : trails) {
    EXPECT_TRUE(trail->node.IsActive());
    EXPECT_FLOAT_EQ(trail->time, 0.1f);
  }
  // Up is held until the wait is over, so the fade comes from letting go of the nitro and not from
  // lifting off the throttle. The 0.35 leaves a margin over the quarter second.
  Play("keyup F\nwait 0.35\nkeyup Up");
  for (const Ref<Trail>& trail : trails) EXPECT_EQ(trail->time, 0) << "faded";
}

TEST_F(OpenWorld, TheHornKeepsTheSoundItFirstPickedAndDoesNotStartOverWhileItSounds) {
  VKT_CarControllerV3& car = OnTheRoad();
  NetworkedCar& networked = *car.node.Find<NetworkedCar>();
  Play("key B\nwait 0.1");
  const Ref<CanvasGroup> hud = CarDashboard::Instance->node.Find<CanvasGroup>();
  // A HUD without a CanvasGroup has no alpha to lose, so that passes as well.
  EXPECT_TRUE(!hud || hud->alpha == 1) << "the horn's key leaves the interface on screen";
  ASSERT_TRUE(networked.hornSource);
  EXPECT_TRUE(networked.hornSource->IsPlaying());
  const Clip first = networked.hornClip;
  ASSERT_TRUE(first);
  // The playback position shows a restart: a clip begun anew would be back near zero, below the
  // value noted here.
  const float sounded = networked.hornSource->Position();
  Play("tap horn");
  EXPECT_GE(networked.hornSource->Position(), sounded) << "a horn that sounds goes on";
  // If the clip were drawn again at each honk, one repeat could match by luck; three make that
  // less likely.
  for (int i = 0; i < 3; ++i) {
    // The horn must be silent first. Pressed while it sounds, the key would leave it running, and
    // the check for playing would prove nothing.
    game->Until("the horn has sounded", [&] { return !networked.hornSource->IsPlaying(); }, 3);
    Play("key B\nwait 0.1");
    EXPECT_TRUE(networked.hornSource->IsPlaying());
    EXPECT_EQ(networked.hornClip, first) << "the car's own horn";
  }
}

TEST_F(OpenWorld, SlowMotionStepsAndTheDriveModesCycleAndResetFindsASpawnPoint) {
  VKT_CarControllerV3& car = OnTheRoad();
  CarDashboard& hud = *CarDashboard::Instance;
  // Each press doubles the divisor, so the time scale goes 1/2, 1/4, 1/8. The fourth press, after
  // the loop, returns to normal speed.
  for (const int factor : {2, 4, 8}) {
    Play("key T\nwait 1");
    EXPECT_EQ(hud.slowMotionMultiplier, factor);
    EXPECT_NEAR(Time::Scale(), 1.f / static_cast<float>(factor), 1e-3f);
  }
  Play("key T\nwait 1");
  EXPECT_FALSE(hud.slowMo);
  EXPECT_NEAR(Time::Scale(), 1, 1e-3f);

  TwoWheelDriving& stunt = *car.node.FindInChildren<TwoWheelDriving>();
  // Reads the sprite afresh at each call, because the button's face changes with the mode.
  const auto face = [&hud] { return hud.TwoWheelsToggle->image->sprite; };
  // L walks a ring of three: drift, drive, two wheels, and back to drift. Two wheels keeps
  // `straight` set, so it takes both flags to tell the modes apart.
  Play("key L\nwait 0.1");
  EXPECT_TRUE(car.straight) << "drive mode";
  EXPECT_EQ(face(), hud.DriveModeSprite);
  Play("key L\nwait 0.1");
  EXPECT_TRUE(stunt.useTwoWheels);
  EXPECT_TRUE(car.straight);
  EXPECT_EQ(face(), hud.TwoWheelsOtherSprite);
  Play("key L\nwait 0.1");
  EXPECT_FALSE(stunt.useTwoWheels);
  EXPECT_FALSE(car.straight) << "drift mode again";
  EXPECT_EQ(face(), hud.DriftModeSprite);
  // Guards the comparisons above: with missing sprites, or one picture used for both modes, they
  // would be equal without showing anything.
  EXPECT_TRUE(face() && face() != hud.DriveModeSprite);

  car.node.SetPose({100, 0.05f, 48}, Euler(0, 90, 0));
  Play("wait 0.5\nkey R\nwait 1.5");
  const auto& points = GameManager::Instance->OW_SpawnPoints;
  // The reset may choose whichever point it likes, so the check accepts a match with one of them,
  // measured on the ground plane.
  EXPECT_TRUE(std::ranges::any_of(points, [&](const Ref<Node>& point) {
    return Distance(Vec2(point->Position().x, point->Position().z),
                    Vec2(car.node.Position().x, car.node.Position().z)) < 1.5f;
  })) << "back at a spawn point";
}

TEST_F(OpenWorld, TheZonesFlagBurnoutsTheSpeedCameraFlashesAndTheBoundsSendTheCarBack) {
  VKT_CarControllerV3& car = OnTheRoad();
  CarDashboard& hud = *CarDashboard::Instance;
  NetworkedCar& networked = *car.node.Find<NetworkedCar>();
  // Puts the car somewhere with a known motion. Leaving out the velocity means standing still, so
  // nothing is carried over from the step before.
  const auto place = [&](Vec3 at, Quat facing, Vec3 velocity = {}) {
    car.rigid->velocity = velocity;
    car.rigid->angularVelocity = {};
    car.node.SetPose(at, facing);
  };

  // The drift plaza is a burnout zone: the flag and the icon hold while the car is in it.
  place({100, 0.05f, 100}, {});
  Play("wait 0.5");
  EXPECT_TRUE(networked.inBurnOutArea);
  EXPECT_TRUE(car.InBurnOutArea) << "the gearbox and nitro follow the zone";
  ASSERT_TRUE(hud.BurnOutIcon);
  EXPECT_TRUE(hud.BurnOutIcon->IsActive());
  // A jump out of the zone instead of a drive. The trigger must still see the car leave, which the
  // counter's return to zero confirms: each entry has been matched by an exit.
  place({-396, 0.05f, -400}, {});
  Play("wait 0.5");
  EXPECT_FALSE(networked.inBurnOutArea);
  EXPECT_EQ(networked.burnoutZones.triggerCounter, 0);
  EXPECT_FALSE(hud.BurnOutIcon->IsActive());

  // Through a speed camera's gate at some 90 km/h: it reads the speed, flashes and shows the ticket.
  const Ref<Node> cameras = Scene::FindNode(world::SpeedCameras);
  ASSERT_TRUE(cameras && cameras->ChildCount() > 0);
  const Ref<Node> first = cameras->Child(0);
  const Ref<SpeedCam> meter = first->Find<SpeedCam>();
  // The collider's centre is given relative to its node, so it is turned by the node's rotation
  // before being added to the position.
  const Vec3 gate = first->Position() + first->Rotation() * first->Find<BoxCollider>()->center;
  // 30 units before the gate, against its forward direction. At 25 units a second the car gets
  // there in about 1.2 seconds, inside the limit of 3. The height is replaced, as the gate's
  // middle need not lie at road level.
  const Vec3 start = Vec3(gate.x, 0.05f, gate.z) - first->Forward() * 30.f;
  place(start, first->Rotation(), first->Forward() * 25.f);
  Play("keydown Up");
  // A reading above zero is the sign that the car was measured, so this wait is only meaningful
  // while the meter starts from zero.
  game->Until("the car passes the camera", [&] { return meter->speed > 0; }, 3);
  Play("keyup Up");
  EXPECT_GT(meter->speed, 50);
  ASSERT_TRUE(meter->speedCamUI);
  Play("wait 1.2");
  EXPECT_TRUE(meter->speedCamUI->IsActive()) << "the ticket";
  // The expected text is built from the speed the meter recorded, since the exact figure varies
  // with the drive.
  EXPECT_EQ(meter->speedText->text, fmt::format("{} km/h", meter->speed));
  Play("wait 8");
  EXPECT_FALSE(meter->speedCamUI->IsActive()) << "and it goes";
  // In Arabic the ticket gives the speed in the drive's own unit.
  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  place(start, first->Rotation(), first->Forward() * 25.f);
  // Clears the first reading; otherwise the wait below would end at once on the old value, before
  // the car had reached the gate.
  meter->speed = 0;
  Play("keydown Up");
  game->Until("the car passes the camera again", [&] { return meter->speed > 0; }, 3);
  Play("keyup Up\nwait 1.2");
  // The screen holds right-to-left text already shaped for display, so the expected line goes
  // through the same conversion. The raw string would not match.
  EXPECT_EQ(meter->speedText->text, StringExtension::FixRtlLetters(fmt::format("{} كم/س", meter->speed)));
  Play("wait 8");
  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::English);
  // A car that stops in the gate gets no ticket.
  place(Vec3(gate.x, 0.05f, gate.z), first->Rotation());
  Play("wait 1.2");
  // The Arabic pass left a speed above zero, so a zero here shows that a new measurement was taken
  // and not that the gate slept.
  EXPECT_EQ(meter->speed, 0) << "it was measured standing";
  EXPECT_FALSE(meter->speedCamUI->IsActive()) << "and not flashed";

  // Out of bounds: the car comes back at the zone's spawn point behind a fade.
  const Ref<Node> zones = Scene::FindNode(world::Zones);
  ASSERT_TRUE(zones);
  Ref<BurnOutAreaTrigger> wall;
  // Picks a zone whose rule is marked Destroyer. If there are several, the last one is kept, and
  // any of them would serve.
  for (const Ref<Node>& zone : zones->Children()) {
    if (const Ref<BurnOutAreaTrigger> rule = zone->Find<BurnOutAreaTrigger>(); rule && rule->Destroyer) wall = rule;
  }
  ASSERT_TRUE(wall && wall->spawnPoint) << "every out-of-bounds zone has a spawn point";
  // Straight into the middle of the zone, lifted by one. The wait after it has to cover the fade
  // as well as the move.
  place(wall->node.Position() + Vec3(0, 1, 0), {});
  Play("wait 1.5");
  EXPECT_LT(Distance(car.node.Position(), wall->spawnPoint->Position()), 2);
}

// Two players on a server: one makes a room on the city, the other joins from the lobby; each drives its own car and
// sees the other's follow the other's drive, and hears its horn.
TEST_F(OpenWorld, SlowTwoPlayersMeetInTheCityAndEachSeesTheOtherDriveAndHonk) {
  const std::string toLobby =
      "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap OpenWorldButton\nwait 2";
  // Declared before the host's game, so it is destroyed after it, and the host doesn't lose its
  // server while shutting down.
  TestServer server;
  // The host has a data folder of its own, which keeps its record and settings apart from this
  // player's.
  OtherGame host(dataFolder.Path() / "host", {"--scene", "MainMenu", "--server", server.Address()});
  host.Play(toLobby +
            "\ntap createPublicRoomButton\nwait 1\ntap OpenWorld\ntap roomName\ntype Dunes\ntap "
            "createRoomButton\nuntil scene OpenWorld\nwait 3");

  // Set before Start, so that this game comes up on the same server as the host.
  options.server = server.Address();
  Start("MainMenu");
  Play(toLobby + "\nuntil text Dunes\ntap Dunes");
  game->Until("the city", [] { return Scene::Name() == "OpenWorld" && GameManager::Instance; }, 60);
  // A script's game stands still between its lines: both play on, turn by turn, until each has the other's car.
  Ref<NetworkedCar> copy;
  for (int turn = 0; turn < 60 && !copy; ++turn) {
    host.Play("wait 0.3");
    Play("wait 0.3");
    for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
      // The host's car as this game sees it: not owned here and not computer-driven. The search
      // repeats because the copy appears some time after the room is joined.
      if (!car->isMine && !car->isAI) copy = car;
    }
  }
  ASSERT_TRUE(copy) << "the host's car";
  ASSERT_TRUE(Rooms::InRoom());
  EXPECT_EQ(Rooms::Players().size(), 2u);
  EXPECT_TRUE(copy->Controller().AIController) << "driven only by its owner's stream";
  // Taken before the host begins to drive, to measure how far the copy moves.
  const Vec3 before = copy->node.Position();

  // Begin returns while the host's script still runs, unlike Play. Both games must move at once
  // here, or the copy would have no live stream to follow.
  host.Begin("keydown Up\nwait 3\nkeyup Up\nwait 1\nkey B");
  // 20 turns of 0.3 give 6 seconds, enough for the host's 4 seconds of driving and waiting before
  // the horn. The loop stops as soon as the horn is heard, so that a short sound isn't missed.
  for (int turn = 0; turn < 20; ++turn) {
    Play("wait 0.3");
    if (copy->hornSource && copy->hornSource->IsPlaying()) break;
  }
  host.Print("scene");
  Play("wait 1");
  EXPECT_GT(Distance(copy->node.Position(), before), 15) << "the copy drives as its owner does";
  ASSERT_TRUE(copy->hornSource) << "and honks";
  // Drive mode, then two wheels: the copy takes the stunt's mode from the stream and rises by itself.
  const Ref<TwoWheelDriving> stunt = copy->node.Find<TwoWheelDriving>();
  ASSERT_TRUE(stunt);
  // Two presses on the host's side: drive mode first, then two wheels. Nothing is pressed in this
  // game, so a change in the copy must have come over the network.
  host.Play("key L\nwait 0.2\nkey L\nwait 0.2");
  for (int turn = 0; turn < 20 && !stunt->useTwoWheels; ++turn) Play("wait 0.2");
  EXPECT_TRUE(stunt->useTwoWheels);
  host.Play("key Escape\nwait 1");
  host.Finish();
  game->Until("the host has gone", [] { return Rooms::Players().size() == 1; }, 30);
  Play("wait 0.5");
  // Only the ending is compared, as the host's player name isn't set by this test.
  EXPECT_THAT(CarDashboard::Instance->joinedLeftText->text, testing::EndsWith(" has left"));
}

// The parameter is the scene's name. It starts that scene itself, since OnTheRoad loads the city.
class EveryMap : public OpenWorld, public testing::WithParamInterface<const char*> {};

TEST_P(EveryMap, ADriveFromEachSpawnPointNeitherFallsThroughNorSticks) {
  Start(GetParam());
  game->Wait(1.5f);
  const Ref<Node> own = GameManager::Instance->LocalPlayer;
  ASSERT_TRUE(own);
  VKT_CarControllerV3& car = *own->FindInChildren<VKT_CarControllerV3>();
  const auto points = GameManager::Instance->OW_SpawnPoints;
  // With no points the loop would not run and the test would pass without a drive.
  ASSERT_FALSE(points.empty());
  for (const Ref<Node>& point : points) {
    car.rigid->velocity = car.rigid->angularVelocity = {};
    // Moves the player's root node, not the controller's, and takes the point's rotation, so the
    // drive goes the way a spawned car would face.
    own->SetPose(point->Position(), point->Rotation());
    Play("wait 0.5\nkeydown Up\nwait 2.5\nkeyup Up");
    const Vec3 at = own->Position();
    // Relative to the point's own height, because maps aren't level: from a point at y 12 the car
    // must end above 11.
    EXPECT_GT(at.y, point->Position().y - 1) << point->name << " falls through";
    // Measured flat, so that a long fall can't pass for distance driven.
    EXPECT_GT(Distance(Vec2(at.x, at.z), Vec2(point->Position().x, point->Position().z)), 15)
        << point->name << " sticks at " << point->Position().x << "," << point->Position().z;
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, testing::Values("OpenWorld", "Airport", "Desert", "Tafjeer"));

// The parameter says whether hints are switched on. The tyres must behave the same both ways; only
// the hint differs.
class Arena : public OpenWorld, public testing::WithParamInterface<bool> {};

TEST_P(Arena, HotTyresFillTheGaugeBurstWithTheHintUnlessHintsAreOffAndAreFixed) {
  const bool hints = GetParam();
  Start("Tafjeer");
  GameInstance::playerSettings.showHints = hints;
  game->Wait(1.5f);
  CarDashboard& hud = *CarDashboard::Instance;
  ASSERT_TRUE(hud.rearLeftHeatLvl && hud.rearRightHeatLvl && hud.tafjeerWheel);
  EXPECT_FALSE(hud.NOSGauge) << "the arena's cars have no nitro, and its gauge is gone whole";
  EXPECT_FALSE(hud.NOSFill);
  const Ref<Node> car = GameManager::Instance->LocalPlayer;
  CarBurnout& burnout = *car->FindInChildren<CarBurnout>();
  VKT_CarControllerV3& controller = *car->FindInChildren<VKT_CarControllerV3>();
  // Tyres hot from the drifts before, and a burnout on top.
  for (const int wheel : {CarBurnout::RearLeft, CarBurnout::RearRight}) {
    // The burst comes from accumulated heat, so starting at 60 shortens the wait. Both rear wheels
    // are warmed, and either may go first.
    controller.allWheelColliders[wheel]->wheelTemparature = 60;
  }
  Play("keydown Up\nkeydown Space\nwait 2");
  EXPECT_GT(hud.rearLeftHeatLvl->fillAmount, 0.3f) << "the gauge fills";
  // Up and Space are still down from the script above, so the tyres keep heating while this waits.
  game->Until("a tyre bursts", [&] { return burnout.needFix; }, 30);
  Play("keyup Space\nkeyup Up\nwait 1");
  const Ref<CarDashboard_Hints> presenter = hud.node.Find<CarDashboard_Hints>();
  // One comparison covers both runs. A missing presenter or panel counts as no hint, which is
  // right with hints off and a failure with hints on.
  EXPECT_EQ(presenter && presenter->tafjeerBack && presenter->tafjeerBack->alpha > 0.5f, hints)
      << "the arena's hint comes with the burst only when hints are on";
  Play("tap FixTires\nwait 0.5");
  EXPECT_FALSE(burnout.needFix);
  EXPECT_TRUE(burnout.blownTires.empty());
  // Exactly zero: the fix has to cool the tyre as well as clear the burst, or the gauge would
  // still show heat.
  EXPECT_EQ(hud.rearLeftHeatLvl->fillAmount, 0);
}

INSTANTIATE_TEST_SUITE_P(Hints, Arena, testing::Bool());

TEST_F(OpenWorld, TheVolumeSliderTakesTheGameOnFromTheLevelItStartedAtWithoutAJump) {
  OnTheRoad(0.5f);
  const float stored = GameInstance::playerSettings.master;
  // The mixer's level is 35 times the natural logarithm of the setting: 1 gives 0, 0.5 about
  // -24.3, and 0.1 about -80.6.
  EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(stored), 1e-3f);
  const Ref<Slider> slider = CarDashboard::Instance->inGameOptions->MasterSlider;
  ASSERT_TRUE(slider);
  // The first step is the smallest one, 0.01 below the stored level. A slider on a different scale
  // from the one used at the start would jump right there; the wider steps then check the rest of
  // the curve.
  for (const float to : {stored - 0.01f, 0.5f, 0.1f, 1.0f}) {
    slider->SetValue(to);
    EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(to), 1e-3f) << to;
  }
}

// The ad's banner runs across the top of the drive: the drive's options box, the tallest of its boxes, lies clear of
// it.
TEST_F(OpenWorld, TheDrivesOptionsLieClearOfTheAdBanner) {
  // Starts without naming a scene and goes through the menus, because the banner has to be up as
  // it is for a player who came that way.
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu");
  PastTheGreetings();
  Play("tap PlayButton\ntap offline\nwait 6\ntap OpenWorldButton\nwait 0.5\ntap offlineStartButton");
  Play("until scene OpenWorld\nwait 3\nkey O\nwait 0.5");
  const Ref<Node> banner = Scene::FindNode("banner");
  const Ref<Node> card = Scene::FindNode("inGameOptions");
  ASSERT_TRUE(banner && banner->IsActive() && card && card->IsActive());
  const Rect ad = banner->Get<UiRect>().WindowRect();
  // The inner card is measured, not the node around it, as that is the box the player sees.
  const Rect box = card->FindChild("card")->Get<UiRect>().WindowRect();
  // Clear means wholly on one side of the banner; touching edges are allowed. The widths don't
  // matter, since the banner runs across the top.
  EXPECT_TRUE(box.max.y <= ad.min.y || box.min.y >= ad.max.y)
      << "the box " << box.min.y << ".." << box.max.y << ", the banner " << ad.min.y << ".." << ad.max.y;
}

TEST_F(OpenWorld, TheArenasTyreGaugeIsGoneOnTheOtherMaps) {
  OnTheRoad();
  // Both are checked: the gauge's node has to be gone from the HUD, and the field that pointed to
  // its wheel has to be empty.
  EXPECT_FALSE(CarDashboard::Instance->node.FindChild("TyreHeat"));
  EXPECT_FALSE(CarDashboard::Instance->tafjeerWheel);
}

}  // namespace
}  // namespace tavix
