// Two players in one open world: one makes a private room for the night from the lobby, the other finds it, gets the
// password wrong, then right, and watches the first car drive and drift in its own paint; a third comes after the first
// left.
#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/garage/wardrobe.h"
#include "game/multiplayer/lobby.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/network_view.h"
#include "platform/records.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

const std::string ToCityLobby =
    "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap OpenWorldButton\nwait 2";
const std::string JoinWith(const std::string& password) {
  return "tap \"Desert Hawks\"\nwait 0.3\ntap passwordField\ntype " + password + "\ntap joinRoomButton";
}

/// The copies of other players' cars in this game.
std::vector<Ref<NetworkedCar>> OthersCars() {
  std::vector<Ref<NetworkedCar>> cars = Scene::FindAll<NetworkedCar>();
  std::erase_if(cars, [](const Ref<NetworkedCar>& car) {
    const Ref<NetworkView> view = car->View();
    return car->isAI || !view || view->IsMine();
  });
  return cars;
}

class OpenWorldRoomJourney : public Journey {
 protected:
  /// A player record on `folder` whose one car is painted red.
  void RedCarOn(const std::filesystem::path& folder) {
    app::Options earlier = options;
    earlier.dataFolder = folder;
    earlier.scene = "MainMenu";
    script::Driver setup(earlier, run);
    setup.Play("wait 0.5");
    GameInstance::playerStats = PlayerStats::FromJson(
        fmt::format(R"({{"playerName":"Hawk","purchasedCars":[{{"name":"{}","bodyColor":"FF0000"}}],
                         "selectedDriverIndex":1,"driversList":[{{"name":"Casual_Guy"}},
                         {{"name":"Thobe_Guy","headItemIndex":1,"outfitIndex":3}}]}})",
                    CarName()));
    GameInstance::SaveStats();
  }
  static std::string CarName() { return Catalogue::All().front().name; }
  std::vector<std::string> InTheMenu(const TestServer& server) const {
    return {"--scene", "MainMenu", "--server", server.Address()};
  }
};

TEST_F(OpenWorldRoomJourney, SlowTwoPlayersDriveInOneWorldAndAThirdComesAfterTheFirstLeft) {
  TestServer server;
  const auto creatorFolder = dataFolder.Path() / "creator";
  RedCarOn(creatorFolder);
  OtherGame creator(creatorFolder, InTheMenu(server));
  creator.Play(ToCityLobby +
               "\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype \"Desert Hawks\"\ntap roomPass\ntype "
               "Sesame\ntap timeNight\ntap createRoomButton\nuntil scene OpenWorld\nwait 3");

  options.server = server.Address();
  Start("MainMenu");
  Play(ToCityLobby + "\nuntil text \"Desert Hawks\"");
  const RoomButton& tile = Lobby::Instance->roomListView->node.FindChild("Desert Hawks")->Get<RoomButton>();
  EXPECT_TRUE(tile.lockObjects->IsActive());
  // The lobby lists no time of day: a night room's tile pictures its map by day.
  const GameMenus& menus = *GameMenus::Instance;
  EXPECT_EQ(std::ranges::count(menus.openWorldLevelBackgrounds, tile.levelImage->sprite), 1);
  Play(JoinWith("sesam"));
  game->Until("the refusal", [] { return NoteMessage::IsShowing(); }, 30);
  Play("expect \"Password is not correct\"\ntap button\nwait 0.5");
  EXPECT_FALSE(Rooms::InRoom());

  Play(JoinWith("SESAME") + "\nuntil scene OpenWorld");
  EXPECT_EQ(Rooms::Room().name, "Desert Hawks");
  EXPECT_EQ(GameInstance::gameSettings.gameTime, GameTime::Night) << "the room's time of day";
  game->Until("the first player's car", [] { return OthersCars().size() == 1; }, 30);
  const Ref<NetworkedCar> theirs = OthersCars().front();
  const Ref<CarModificationBuilder> looks = theirs->node.Find<CarModificationBuilder>();
  ASSERT_TRUE(looks && looks->saveData());
  EXPECT_EQ(looks->saveData()->bodyColor, "FF0000") << "in the owner's own paint";
  // Its driver, who walks when he gets out, is the one its owner chose, dressed as its owner dressed him.
  ASSERT_TRUE(CarDashboard::Instance);
  Ref<Node> driver;
  for (const auto& [owner, character] : CarDashboard::Instance->Characters) {
    if (character && owner != Rooms::LocalPlayer().userId) driver = character;
  }
  ASSERT_TRUE(driver);
  EXPECT_EQ(driver->name, theirs->View()->OwningPlayer().nickname + "_Character");
  const Ref<DriverModificationBuilder> dressed = driver->Find<DriverModificationBuilder>();
  ASSERT_TRUE(dressed && dressed->saveData());
  EXPECT_EQ(*dressed->saveData(), (DriverSaveData{"Thobe_Guy", 1, 3}));
  const Ref<Node> mine = GameManager::Instance->LocalPlayer;
  ASSERT_TRUE(mine);
  EXPECT_GT(Distance(mine->Position(), theirs->node.Position()), 4) << "each on a spawn point of its own";
  // The play's list of players' cars: the own car first, then theirs under its owner's name.
  const auto& players = GameManager::Instance->playersInfo;
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].transform.Get(), mine.Get());
  EXPECT_EQ(players[0].name, "You");
  EXPECT_EQ(players[0].id, "");
  EXPECT_EQ(players[1].transform.Get(), &theirs->node);
  EXPECT_EQ(players[1].name, theirs->View()->OwningPlayer().nickname);
  EXPECT_EQ(players[1].id, theirs->View()->OwningPlayer().userId);

  // The first drives off and drifts; here its copy glides along, with no jumps.
  creator.Begin(
      "keydown W\nwait 4\nkeydown D\nkeydown space\nwait 1.2\nprint car\nkeyup space\nwait 1.5\nkeyup D\nwait "
      "1.5\nkeyup W\nkeydown space\nwait 4");
  const Vec3 start = theirs->node.Position();
  Vec3 last = start;
  float longestStep = 0, travelled = 0;
  game->Until(
      "the copy has come a long way",
      [&] {
        const Vec3 now = theirs->node.Position();
        longestStep = std::max(longestStep, Distance(now, last));
        travelled += Distance(now, last);
        last = now;
        return travelled > 40;
      },
      20);
  Play("screenshot " + (dataFolder.Path() / "their-car.png").string());
  const std::string drifting = creator.Process().ReadLine().value_or("");
  EXPECT_NE(drifting.find(R"("drifting":true)"), std::string::npos) << drifting;
  EXPECT_LT(longestStep, 3.f) << "a frame's step of the copy, in metres";
  // Parked again, it stands where its owner sees it.
  Play("wait 6");
  const Vec3 parked = PositionIn(creator.Print("car"));
  Play("wait 1");
  EXPECT_LT(Distance(theirs->node.Position(), parked), 1.5f);

  // The way out asks first in a room; Escape takes the question back.
  creator.Play(
      "key Escape\nwait 0.3\nexpect \"LEAVE THE ROOM?\"\nkey Escape\nwait 0.3\nexpect-no \"LEAVE THE ROOM?\"\n"
      "tap BackToMenu\ntap leave\nuntil scene MainMenu");
  creator.Finish();
  game->Until("the creator's car goes", [] { return OthersCars().empty(); }, 30);
  EXPECT_TRUE(Rooms::IsMaster());
  ASSERT_EQ(GameManager::Instance->playersInfo.size(), 1u) << "the leaver's entry goes";
  EXPECT_EQ(GameManager::Instance->playersInfo[0].transform.Get(), mine.Get());

  OtherGame third(dataFolder.Path() / "third", InTheMenu(server));
  third.Play(ToCityLobby + "\nuntil text \"Desert Hawks\"\n" + JoinWith("Sesame") + "\nuntil scene OpenWorld\nwait 3");
  game->Until("the third player's car", [] { return OthersCars().size() == 1; }, 30);
  EXPECT_EQ(Rooms::Players().size(), 2u);
  third.Play("tap BackToMenu\ntap leave\nuntil scene MainMenu");
  third.Finish();
}

}  // namespace
}  // namespace tavix
