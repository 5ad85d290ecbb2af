// The drag race as a player runs it: from the menu to the strip, the burnout and the lights, shifting and the nitro,
// the places, the end screen and its reward.
#include <gmock/gmock.h>

#include "game/garage/catalogue.h"
#include "game/multiplayer/match_making.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/dr_end_race_ui.h"
#include "game/racing/drag/drag_race.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/start_dr_race.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/store/offers.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/parts/car_light.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/trail.h"
#include "support/journey.h"
#include "support/recorded_events.h"
#include "support/test_server.h"

namespace tavix {
namespace {

/// The race shows the ad banner across the top: what the player must see lies clear of it.
void ExpectClearOfTheBanner(const char* what, const Node& node) {
  const Ref<Node> banner = Scene::FindNode("banner");
  ASSERT_TRUE(banner && banner->IsActive());
  const Rect ad = banner->Get<UiRect>().WindowRect();
  const Rect seen = node.Get<UiRect>().WindowRect();
  EXPECT_TRUE(seen.min.y >= ad.max.y || seen.max.y <= ad.min.y || seen.min.x >= ad.max.x || seen.max.x <= ad.min.x)
      << what << " " << seen.min.y << ".." << seen.max.y << ", banner " << ad.min.y << ".." << ad.max.y;
}

class DragJourney : public Journey {
 protected:
  void StartFromTheLogos(const std::string& car) {
    Start();
    Play("until text English\ntap English\nuntil scene MainMenu");
    PastTheGreetings();
    GameInstance::playerStats = PlayerStats::FromJson(
        fmt::format(R"({{"playerName":"Rami","purchasedCars":[{{"name":"{}","bodyColor":"FF0000"}}]}})", car));
    GameInstance::carSaveData = std::make_shared<CarSaveData>();
    GameInstance::carSaveData->name = car;
    GameInstance::carSaveData->bodyColor = "FF0000";
    // The menu is built anew for a player who owns a car.
    LoadingOverlay::LoadScene("MainMenu");
    Play("wait 2");
    game->UntilScene("MainMenu");
    Play(PastTheNews + "\nwait 3");
    // One menu in three offers the day's bundle by itself.
    if (OffersPanel::Instance && OffersPanel::Instance->IsShown()) Play("tap \"NOT NOW\"\nwait 1");
  }
  /// The other game makes a drag-race room on `server` by a quick join, and this one joins it.
  void JoinTheOthersRoom(const TestServer& server, OtherGame& other) {
    const std::string toDragRace =
        "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap DuvaZudoButton";
    other.Play(toDragRace + "\nuntil text START");
    options.server = server.Address();
    StartFromTheLogos(Catalogue::All().front().name);
    Play(toDragRace);
    game->Until("the other's room", [] { return Rooms::InRoom() && Rooms::Players().size() == 2; }, 20);
    EXPECT_FALSE(Rooms::IsMaster());
  }
  /// The paint that a drag car shows; empty while it shows none of its own.
  static std::string PaintOf(const Networked_DRCar& car) {
    const Ref<CarModificationBuilder> looks = car.node.Find<CarModificationBuilder>();
    return looks && looks->saveData() ? looks->saveData()->bodyColor : std::string();
  }
  static Networked_DRCar& Own() {
    const Ref<Networked_DRCar> car = DR_CarDashboard::Instance->playerCar;
    EXPECT_TRUE(car);
    return *car;
  }
  /// Shifts up each time the revs are in the window, until the own car has finished.
  void RaceToTheEnd(bool shifting) {
    game->Until(
        "the own car finishes",
        [shifting] {
          Networked_DRCar& car = Own();
          if (shifting && DragRace::Instance->gameStart &&
              car.GetShiftQuality() == Networked_DRCar::DR_ShiftQuality::Perfect) {
            DR_CarDashboard::Instance->UpShift();
          }
          return car.racePlace->finished;
        },
        90);
  }
};

TEST_F(DragJourney, AnOfflineWinOnHardIsPaidTwiceOverAfterTheVideo) {
  StartFromTheLogos(Catalogue::All().front().name);
  Play("tap PlayButton\nwait 0.3\ntap offline\nwait 6\ntap DuvaZudoButton\nwait 0.3\ntap DifficultyButton2");
  game->UntilScene("DR_City");
  Play("wait 0.6");
  DragRace& race = *DragRace::Instance;
  ASSERT_EQ(race.dr_Cars.size(), 4u);
  Networked_DRCar& own = Own();
  EXPECT_EQ(std::ranges::count_if(race.dr_Cars, [](const auto& car) { return car->IsAI; }), 3);
  EXPECT_TRUE(std::ranges::none_of(race.dr_Cars, [](const auto& car) { return car->EasyAI; })) << "none on Hard";
  EXPECT_EQ(PaintOf(own), "FF0000") << "the player's car as the garage left it";
  for (const auto& car : race.dr_Cars) EXPECT_NE(PaintOf(*car), "") << "every car in paint of its own";
  // Every car on the strip is logged by the car it is, the computer's as well as the player's.
  const auto selected = [this] { return RecordedValues(dataFolder.Path(), "TavixEvents_Selected_Car", "CarName"); };
  game->Until("the cars are logged", [&] { return selected().size() >= 4; }, 5);
  EXPECT_EQ(selected().size(), 4u);
  EXPECT_THAT(selected(), testing::Contains(Catalogue::All().front().name));
  for (const std::string& car : selected()) EXPECT_TRUE(Catalogue::Find(car)) << car;

  // The burnout: held on the spot with the engine at the top, and the lights one after another.
  StartDRRace& lights = *DR_CarDashboard::Instance->startDRRace;
  Play("wait 1.2");
  EXPECT_FALSE(race.gameStart);
  EXPECT_TRUE(own.CarScript->burningRubber);
  EXPECT_GT(own.CarScript->engineRPM, 0.9f * own.CarScript->maxEngineRPM);
  EXPECT_LT(own.CarScript->speed, 1);
  EXPECT_GT(lights.red->color.a, 0.9f);
  EXPECT_LT(lights.yellow->color.a, 0.5f);
  ExpectClearOfTheBanner("the lights", lights.blackStrip->node);
  Play("wait 1");
  EXPECT_GT(lights.yellow->color.a, 0.9f);
  EXPECT_LT(lights.green->color.a, 0.5f);
  Play("wait 1");
  EXPECT_GT(lights.green->color.a, 0.9f);
  EXPECT_FALSE(race.gameStart) << "a second after green";
  game->Until("the race is on", [&race] { return race.gameStart; }, 3);

  Play("wait 0.5");
  EXPECT_FALSE(own.CarScript->burningRubber);
  // A rated shift moves the window on to the next gear's, narrower and higher up the revs.
  const UiRect& window = *DR_CarDashboard::Instance->ShiftLineMask;
  const float firstGear = window.OffsetMin().x;
  game->Until(
      "a perfect shift",
      [&own] {
        if (own.GetShiftQuality() != Networked_DRCar::DR_ShiftQuality::Perfect) return false;
        DR_CarDashboard::Instance->UpShift();
        return true;
      },
      10);
  Play("wait 0.6\nexpect PERFECT");
  EXPECT_GT(window.OffsetMin().x, firstGear + 5) << "the second gear's window starts higher";
  // The nitro fires once, at speed.
  game->Until(
      "a good speed for the nitro",
      [&own] {
        if (own.GetShiftQuality() == Networked_DRCar::DR_ShiftQuality::Perfect) DR_CarDashboard::Instance->UpShift();
        return own.CarScript->speed > 120;
      },
      20);
  Play("key F\nwait 0.3");
  EXPECT_TRUE(own.UseNOS);
  EXPECT_FALSE(DR_CarDashboard::Instance->NosButton->interactable);
  Play("expect x0");
  const std::vector<Ref<Node>> streaks = own.CarScript->chassis->Get<CarLight>().NOSTrails;
  ASSERT_EQ(streaks.size(), 2u);
  for (const Ref<Node>& streak : streaks) {
    EXPECT_TRUE(streak->IsActive());
    EXPECT_FLOAT_EQ(streak->Get<Trail>().time, 0.1f) << "the tail lamps streak while it burns";
  }
  RaceToTheEnd(true);
  EXPECT_FALSE(own.UseNOS) << "spent";
  for (const Ref<Node>& streak : streaks) EXPECT_EQ(streak->Get<Trail>().time, 0) << "and fade once it is spent";
  Play("key F\nwait 0.1");
  EXPECT_FALSE(own.UseNOS) << "no second shot";
  EXPECT_EQ(own.racePlace->Place(), 1);
  // The places follow the order of the finish.
  for (std::size_t i = 1; i < race.dr_Cars.size(); ++i) {
    EXPECT_LE(race.dr_Cars[i - 1]->DistanceRemained, race.dr_Cars[i]->DistanceRemained);
  }
  DR_EndRaceUI& end = *DR_CarDashboard::Instance->endRaceUI;
  // The place badge comes in the middle of the card, then rises to its own place at the top.
  game->Until("the place badge", [&end] { return end.positionImage->color.a > 0.9f; }, 20);
  EXPECT_LT(end.positionImage->node.LocalPosition().y, -40.f);
  game->UntilText("CONTINUE");
  EXPECT_NEAR(end.positionImage->node.LocalPosition().y, 0, 0.5f);
  EXPECT_EQ(end.Coins, 1500);
  ExpectClearOfTheBanner("the end card", *end.largeLines.front()->node.Parent());
  Play("expect \"Reward - 1500\"\nwait 4\ntap double");
  game->Until("the video pays", [&end] { return end.doubledCoins; }, 40);
  Play("wait 0.5\nexpect \"Reward - 3000\"");
  const int before = Encryption::DecryptInt(GameInstance::playerStats->coins);
  Play("tap continue\nwait 0.2");
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->coins), before + 3000);
  game->UntilScene("MainMenu");
}

// Whatever the car, good shifting beats the easy drivers and no shifting at all loses to them.
TEST_F(DragJourney, GoodShiftingBeatsEasyAndNoShiftingLosesInEveryClassOfCar) {
  StartFromTheLogos(Catalogue::All().front().name);
  for (int category = 0; category < Catalogue::CategoryCount; ++category) {
    const std::string car = Catalogue::Category(category).front().name;
    for (const bool shifting : {true, false}) {
      SCOPED_TRACE(car + (shifting ? ", shifting" : ", not shifting"));
      GameInstance::carSaveData->name = car;
      GameInstance::Instance->Offline = true;
      GameInstance::Instance->gameDifficulty = GameInstance::GameDifficulty::Easy;
      LoadingOverlay::LoadScene("DR_City");
      game->UntilScene("DR_City");
      Play("wait 0.5");
      EXPECT_EQ(Own().CarScript->node.name, "YOU");
      EXPECT_TRUE(std::ranges::all_of(DragRace::Instance->dr_Cars,
                                      [](const auto& drag) { return !drag->IsAI || drag->EasyAI; }));
      RaceToTheEnd(shifting);
      if (shifting) {
        EXPECT_EQ(Own().racePlace->Place(), 1);
      } else {
        EXPECT_GT(Own().racePlace->Place(), 1) << "stuck in first gear";
      }
      LoadingOverlay::LoadScene("MainMenu");
      game->UntilScene("MainMenu");
    }
  }
}

// Two players on one server race with two bots, and both see the same order wherever cars finish well apart.
TEST_F(DragJourney, SlowTwoPlayersOnAServerRaceWithTwoBotsAndAgreeOnTheOrder) {
  TestServer server;
  OtherGame other(dataFolder.Path() / "other", {"--scene", "MainMenu", "--server", server.Address()});
  JoinTheOthersRoom(server, other);
  // The master fills the two empty seats with bots while both look on.
  for (int tries = 0; tries < 40; ++tries) {
    other.Play("wait 1");
    Play("wait 0.2");
    const auto bots = DRBotInfo::FromProperty(Rooms::Room().properties["bots"].As<std::string>().value_or(""));
    if (bots && bots->size() == 2) break;
  }
  other.Begin("tap startButton");
  game->UntilScene("DR_City");
  // A script stands still between its lines: the other game plays on to its own end screen meanwhile.
  other.Begin("until scene DR_City\nuntil text CONTINUE\nwait 4");
  game->Until("four cars", [] { return DragRace::Instance && DragRace::Instance->dr_Cars.size() == 4; }, 20);
  const auto cars = DragRace::Instance->dr_Cars;
  EXPECT_EQ(std::ranges::count_if(cars, [](const auto& car) { return car->IsNetworkedBot; }), 2);
  EXPECT_EQ(PaintOf(Own()), "FF0000") << "the player's car as the garage left it";
  for (const auto& car : cars) EXPECT_NE(PaintOf(*car), "") << "the others' cars in their own paint";
  game->Until("the race starts", [] { return DragRace::Instance->gameStart; }, 30);
  // This player shifts well; the other does not, so the two finish far apart.
  std::map<const Networked_DRCar*, float> finishedAt;
  game->Until(
      "every car finishes",
      [&] {
        Networked_DRCar& own = Own();
        if (own.GetShiftQuality() == Networked_DRCar::DR_ShiftQuality::Perfect) DR_CarDashboard::Instance->UpShift();
        for (const auto& car : cars) {
          if (car && car->racePlace->finished && !finishedAt.contains(car.Get())) finishedAt[car.Get()] = Time::Now();
        }
        return finishedAt.size() == cars.size();
      },
      90);
  const auto theirs = std::ranges::find_if(cars, [](const auto& car) { return !car->IsMine && !car->IsNetworkedBot; });
  ASSERT_NE(theirs, cars.end());
  const int theirPlace = (*theirs)->racePlace->Place();
  bool apart = true;
  for (const auto& car : cars) {
    if (car != *theirs) apart = apart && std::abs(finishedAt[car.Get()] - finishedAt[theirs->Get()]) >= 1;
  }
  if (apart) other.Play(std::string("expect ") + DR_CarDashboard::PlaceText(theirPlace));
  game->UntilText("CONTINUE");
  Play("wait 4\ntap continue");
  game->UntilScene("MainMenu");
  other.Play("tap continue\nuntil scene MainMenu");
  other.Finish();
}

// The master quits the strip before everybody is ready; the player who becomes master starts the race instead.
TEST_F(DragJourney, SlowAMasterWhoQuitsBeforeTheStartLeavesTheReadyWaitToTheNextOne) {
  TestServer server;
  OtherGame other(dataFolder.Path() / "other", {"--scene", "MainMenu", "--server", server.Address()});
  JoinTheOthersRoom(server, other);
  // This game stands still while the master loads the strip, waits for it in vain and quits.
  other.Play("tap startButton\nuntil scene DR_City\nwait 4\ntap menu\nwait 0.3\ntap quit\nuntil scene MainMenu");
  game->UntilScene("DR_City");
  game->Until("the race starts", [] { return DragRace::Instance && DragRace::Instance->gameStart; }, 40);
  EXPECT_TRUE(Rooms::IsMaster());
  EXPECT_EQ(Rooms::Players().size(), 1u);
  other.Finish();
}

}  // namespace
}  // namespace tavix
