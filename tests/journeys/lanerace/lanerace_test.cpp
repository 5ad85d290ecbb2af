// The lane race played to the board: the shots and the countdown, lane changes by each control scheme, rated shifts,
// near misses, a crash and its reset, the finish, and the score banked as coins.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include <cstdlib>

#include "game/playscene/game_manager.h"
#include "game/racing/lane/dr_canvas.h"
#include "game/racing/lane/dr_car.h"
#include "game/racing/lane/dr_traffic.h"
#include "game/racing/lane/game_over_ui.h"
#include "game/racing/lane/lane_controls.h"
#include "game/racing/lane/starting_race.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/player_settings.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/camera/vkt_res_camera.h"
#include "game/vehicle/exhaust/vkt_exhaust.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

class LaneRace : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/lane-{}.png", folder, name));
  }
  /// The scheme is chosen in the options of an earlier run, as a player would.
  void StartWith(const std::string& scheme) {
    PlayEarlier("wait 1\ntap OptionsButton\nwait 0.3\ntap " + scheme + "\nkey Escape\nwait 0.5",
                {"--scene", "MainMenu"});
    Start("LaneRace");
  }
  static DR_Car& Player() { return *GameManager::playerCar(); }
  /// Until the lights have said "GO!".
  void ToTheStart() {
    Play("wait 1");
    Shoot("shot");
    for (int i = 0; i < 60 && !GameManager::Instance->canShiftGears; ++i) {
      Play("wait 0.5");
      if (i == 24) Shoot("countdown");
    }
    Shoot("go");
    ASSERT_TRUE(GameManager::Instance->canShiftGears);
  }
  /// Shifts up whenever the revs are high, until the car has finished or `seconds` have passed.
  void DriveToTheFinish(float seconds) {
    for (float t = 0; t < seconds && !Player().finished; t += 0.5f) {
      const VKT_CarControllerV3& c = *Player().carController;
      if (c.engineRPM > c.maxEngineRPM - 2400) Play("tap shiftUp");
      Play("wait 0.5");
    }
  }
};

TEST_F(LaneRace, TheIntroCirclesTheCarInThreeGlidesOfTwoSecondsBeforeTheLights) {
  StartWith("controlTap");
  const Ref<VKT_Camera> chase = Scene::Find<VKT_Camera>();
  ASSERT_TRUE(chase);
  game->Until("the shots round the car", [&] { return chase->StartingRaceCam; }, 30);
  const float from = Time::Now();
  game->Until("the lights", [&] { return !chase->StartingRaceCam; }, 30);
  EXPECT_NEAR(Time::Now() - from, 6, 0.2f);
  EXPECT_FALSE(GameManager::Instance->canShiftGears);

  // The follow camera films, so the player's own car brings the ears that hear the engines.
  const Ref<AudioListener> ears = AudioListener::Current();
  ASSERT_TRUE(ears);
  EXPECT_EQ(ears->node.FindInParents<DR_Car>().Get(), &Player());
  const Ref<VKT_RES_camera> own = Player().node.FindInChildren<VKT_RES_camera>(Search::All);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->isMine);
  EXPECT_EQ(own->vktCarCamera.Get(), &chase->node);
}

TEST_F(LaneRace, ButtonsChangeLanesShiftsAreRatedAndTheFinishPaysCoins) {
  StartWith("controlTap");
  ToTheStart();
  const int startLane = Player().targetLane;
  Play("tap laneRight\nwait 1.5");
  EXPECT_EQ(Player().targetLane, startLane + 1);
  EXPECT_EQ(static_cast<int>(Player().currentLane), startLane + 1);
  Shoot("lane");
  const int coins = Wallet::Balance(Currency::Coins);
  DriveToTheFinish(120);
  ASSERT_TRUE(Player().finished);
  EXPECT_GT(Player().score, 0) << "rated shifts pay";
  Play("wait 3");
  Shoot("board");
  Play("expect 1st\nexpect CONTINUE");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), coins + Player().score);
  EXPECT_FALSE(DR_TrafficManager::Instance->carsSpawned.empty());
}

TEST_F(LaneRace, TheNitroButtonFadesAfterItsReleaseButStaysLitWhileHeldAgain) {
  StartWith("controlTap");
  ToTheStart();
  const Image& shape = *DR_SteerInputManager::Instance->nitros->buttonShape->Find<Image>();
  Play("hold nitros\nwait 0.2\nrelease nitros\nwait 3.5");
  EXPECT_LT(shape.color.a, 0.1f) << "faded out";
  Play("hold nitros\nwait 0.2\nrelease nitros\nwait 0.3\nhold nitros\nwait 3");
  EXPECT_EQ(shape.color.a, 1) << "the fade of the first release is called off";
  const Ref<VKT_Exhaust> pipe = Player().carController->node.FindInChildren<VKT_Exhaust>(Search::All);
  ASSERT_TRUE(pipe);
  EXPECT_TRUE(pipe->isMine) << "the own car's pipe flares with its nitro";
  Play("release nitros");
}

TEST_F(LaneRace, SwipesChangeLanesAndShiftWithTheGearButtonsHidden) {
  StartWith("controlSwipe");
  ToTheStart();
  const DR_SteerInputManager& steering = *DR_SteerInputManager::Instance;
  EXPECT_FALSE(steering.gearControls->IsActive());
  EXPECT_FALSE(steering.steerButtons->node.IsActive());
  EXPECT_TRUE(steering.swipeManager->node.IsActive());
  const int lane = Player().targetLane;
  Play("drag 640,360 -300 0\nwait 1.5");
  EXPECT_EQ(Player().targetLane, lane - 1);
  const int gear = Player().carController->currentGear;
  Play("drag 640,500 0 -300\nwait 1");
  EXPECT_EQ(Player().carController->currentGear, gear + 1);
  Shoot("swipe");
}

TEST_F(LaneRace, WithBothSwipesChangeLanesAndTheGearButtonsShift) {
  StartWith("controlTapSwipe");
  ToTheStart();
  const int lane = Player().targetLane;
  Play("drag 640,360 300 0\nwait 1.5");
  EXPECT_EQ(Player().targetLane, lane + 1);
  const int gear = Player().carController->currentGear;
  Play("drag 640,500 0 -300\nwait 1");
  EXPECT_EQ(Player().carController->currentGear, gear) << "an upward swipe does not shift";
  // The large nitro area of this layout lies under the gear buttons.
  Play("tap shiftUp\nwait 1");
  EXPECT_EQ(Player().carController->currentGear, gear + 1);
}

TEST_F(LaneRace, TiltDriftsAcrossLanesAndAFrontalHitThrowsTheCarAndPutsItBack) {
  StartWith("controlTilt");
  ToTheStart();
  const float lane = Player().currentLane;
  Play("keydown Right\nwait 0.5\nkeyup Right\nwait 1");
  EXPECT_GT(Player().currentLane, lane + 0.5f);
  EXPECT_EQ(Player().targetLane, static_cast<int>(Player().currentLane)) << "it settles where the tilt ended";
  // Held in one lane at full speed, the car meets the traffic.
  bool crashed = false;
  for (float t = 0; t < 90 && !crashed && !Player().finished; t += 0.25f) {
    const VKT_CarControllerV3& c = *Player().carController;
    if (c.engineRPM > c.maxEngineRPM - 2400) Play("tap shiftUp");
    Play("wait 0.25");
    crashed = Player().didCrash;
  }
  ASSERT_TRUE(crashed);
  // In slow motion the camera looks back at the crash from far ahead and above, and glides back behind the car.
  const Ref<VKT_Camera> chase = Scene::Find<VKT_Camera>();
  ASSERT_TRUE(chase && chase->cam);
  const auto away = [&] { return glm::distance(chase->cam->node.Position(), Player().node.Position()); };
  Play("wait 0.1");
  EXPECT_GT(away(), 30);
  Shoot("crash");
  Play("wait 0.6");
  Shoot("crash-later");
  EXPECT_FALSE(GameManager::Instance->noCrashes);
  Play("wait 3");
  EXPECT_LT(away(), 12) << "back behind the car";
  EXPECT_FALSE(Player().didCrash);
  EXPECT_TRUE(Player().carController->canControl);
  // Put back 3 m up, it lands and settles.
  Play("wait 2");
  EXPECT_GT(Player().node.Up().y, 0.9f) << "back on its wheels";
}

TEST_F(LaneRace, PassingCloseBesideTrafficScoresANearMiss) {
  StartWith("controlTap");
  ToTheStart();
  Play("wait 1");
  // A traffic car held 2 m to the right of the player's, beside it.
  ASSERT_FALSE(DR_TrafficManager::Instance->carsSpawned.empty());
  const Ref<TrafficCar> traffic = DR_TrafficManager::Instance->carsSpawned.front();
  ASSERT_TRUE(traffic);
  traffic->node.Find<Rigidbody>()->isKinematic = true;
  traffic->node.SetPose(Player().node.Position() + Player().node.Right() * 2.2f, Player().node.Rotation());
  const int score = Player().score;
  Play("wait 1");
  EXPECT_GE(Player().score, score + 30) << "80 points over the distance in metres";
  Play("wait 0.5");
  Shoot("near-miss");
  EXPECT_EQ(DR_Canvas::Instance->scoreMessage->text, "Avoid Accident!");
  EXPECT_GT(DR_Canvas::Instance->scoreMessage->color.a, 0.5f) << "shown";
}

// Two players in one room race the lane race together. No menu leads there: the master of a drag-race room starts it
// as its own start would a strip. Both wait for each other, count down on the master's word, and each board lists
// both results.
// A game runs frames, and so keeps its connection to the room, only while it plays: each waits for the other by
// playing on until what it waits for holds, never for a fixed time and never idle while the other drives.
TEST_F(LaneRace, SlowTwoPlayersInARoomStartTogetherAndEachBoardListsBoth) {
  TestServer server;
  const std::string toDragRace =
      "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap DuvaZudoButton";
  options.server = server.Address();
  Start("MainMenu");
  PastTheGreetings();
  // One menu in three offers the day's bundle by itself.
  Play("wait 2");
  if (Shows("NotNowButton")) Play("tap NotNowButton\nwait 1");
  Play(toDragRace + "\nuntil text START");
  OtherGame other(dataFolder.Path() / "other", {"--scene", "MainMenu", "--server", server.Address()});
  other.Begin(toDragRace + "\nuntil text \"host starts the match\"");
  game->Until("the other in the room", [] { return Rooms::InRoom() && Rooms::Players().size() == 2; });
  other.Print("scene");
  ASSERT_TRUE(Rooms::IsMaster());
  LoadingOverlay::SyncedLoadLevel("LaneRace");
  // The other shifts up now and then from the lights' "GO!" on, and plays on until its board lists both results.
  std::string shifts = "until scene LaneRace\nuntil text GO!";
  for (const float wait : {1.5f, 2.f, 2.5f, 3.5f, 4.5f}) shifts += fmt::format("\nwait {}\ntap shiftUp", wait);
  other.Begin(shifts + "\nuntil text CONTINUE\nuntil text 2nd");
  game->UntilScene("LaneRace");
  game->Until("both ready", [] { return GameManager::InRace(); });
  EXPECT_FALSE(GameManager::Instance->canShiftGears) << "the intro and the countdown come first";
  game->Until("the lights say GO!", [] { return GameManager::Instance->canShiftGears; });
  Shoot("room-go");
  DriveToTheFinish(150);
  ASSERT_TRUE(Player().finished);
  const Ref<GameOverUI> board = Scene::Find<GameOverUI>();
  ASSERT_TRUE(board);
  game->Until("both results", [&] { return board->finishedPlayers.size() == 2; }, 150);
  Play("wait 3");
  Shoot("room-board");
  EXPECT_NE(board->finishedPlayers[0].carIndex, board->finishedPlayers[1].carIndex);
  for (const GameOverUI::Entry& entry : board->finishedPlayers) EXPECT_GT(entry.time, 0);
  Play("expect 1st\nexpect 2nd\nexpect CONTINUE");
  other.Play("expect 1st\nexpect 2nd");
  Play("tap continue");
  game->UntilScene("MainMenu");
  other.Play("tap continue\nuntil scene MainMenu");
  other.Finish();
}

}  // namespace
}  // namespace tavix
