// Online play before the race: the lobby, a private room, the quick join and the waiting room.
#include "game/multiplayer/lobby.h"

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/multiplayer/match_making.h"
#include "game/multiplayer/voice/voice_chat_manager.h"
#include "game/playscene/game_manager.h"
#include "game/racing/drag/drag_race.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/ads.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

// An advertisement may follow the choice of online play; it closes by itself. Then the microphone is asked for: the
// first time the player refuses, later in the same run puts it off.
const std::string ToOnline = "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6";
const std::string ToOnlinePlay = ToOnline + PastTheMicrophone;
const std::string ToKingLobby = ToOnlinePlay + "\ntap ModsButton\nwait 2";
const std::string BackToTheKingLobby = ToOnline + NotNowToTheMicrophone + "\ntap ModsButton\nwait 2";
const std::string ToDragRace = ToOnlinePlay + "\ntap DuvaZudoButton";

class RoomsJourney : public Journey {
 protected:
  void StartInTheMenu() {
    Start("MainMenu");
    Play("wait 0.5");
  }
  /// From the logos, so that the scene loader is there to start the race.
  void StartFromTheLogos() {
    Start();
    Play("until text English\ntap English\nuntil scene MainMenu");
    PastTheGreetings();
    GameInstance::playerStats = PlayerStats::FromJson(
        fmt::format(R"({{"playerName":"Rami","purchasedCars":[{{"name":"{}"}}]}})", Catalogue::All().front().name));
  }
  std::vector<std::string> InTheMenu(const TestServer& server) const {
    return {"--scene", "MainMenu", "--server", server.Address()};
  }
};

TEST_F(RoomsJourney, AnOnlineDragRaceWithNoServerFillsWithBotsAndStartsTogether) {
  StartFromTheLogos();
  Play(ToDragRace);
  game->Until("a room", [] { return Rooms::InRoom(); }, 10);
  MatchMaking& room = *MatchMaking::Instance;
  EXPECT_TRUE(Rooms::IsMaster());
  EXPECT_EQ(Rooms::Room().maxPlayers, 4);
  game->Until("a full room", [&room] { return room.drBotList.size() == 3; }, 60);
  Play("wait 0.5");
  EXPECT_FALSE(Rooms::Room().open);
  // The bots take the seats after the one person, each with a name on its row.
  for (int bot = 0; bot < 3; ++bot) {
    EXPECT_EQ(room.drBotList[bot].index, bot + 2);
    EXPECT_EQ(room.players[bot + 1]->playerName->text, room.drBotList[bot].Name);
  }
  EXPECT_FALSE(room.players[4]->node.IsActive());
  EXPECT_EQ(Rooms::LocalPlayer().properties["i"].As<int>(), 1);
  EXPECT_EQ(Rooms::LocalPlayer().properties["f"].As<std::string>(), VoiceChatManager::Username())
      << "the others find this player's voice by it";
  EXPECT_EQ(GameManager::playerIndex, 1);
  const auto bots = DRBotInfo::FromProperty(Rooms::Room().properties["bots"].As<std::string>().value_or(""));
  ASSERT_TRUE(bots);
  EXPECT_EQ(bots->size(), 3u);

  Play("tap startButton");
  EXPECT_TRUE(LoadingOverlay::Instance->parentPanel->node.IsActive());
  EXPECT_FALSE(Rooms::Room().visible);
  // The strip: the own car and the master's three bots; the race runs to its end.
  game->UntilScene("DR_City");
  game->Until("four cars", [] { return DragRace::Instance && DragRace::Instance->dr_Cars.size() == 4; }, 10);
  const auto& cars = DragRace::Instance->dr_Cars;
  EXPECT_EQ(std::ranges::count_if(cars, [](const auto& car) { return car->IsNetworkedBot; }), 3);
  game->Until("the race starts", [] { return DragRace::Instance->gameStart; }, 15);
  game->Until(
      "every car finishes",
      [&cars] { return std::ranges::all_of(cars, [](const auto& car) { return car && car->racePlace->finished; }); },
      90);
  game->UntilText("CONTINUE");
  Play("wait 4\ntap continue");
  game->UntilScene("MainMenu");
  EXPECT_FALSE(Rooms::InRoom());
}

TEST_F(RoomsJourney, ChoosingOnlineAsksForTheMicrophoneThenLogsInToVoiceAndBackingOutLogsOut) {
  StartFromTheLogos();
  const auto voice = [] { return VoiceChatManager::Instance->LoginState(); };
  Play("wait 1\ntap PlayButton\nwait 0.3\ntap offline\nwait 6");
  EXPECT_FALSE(Shows("PermissionButton")) << "offline play does not talk";
  EXPECT_FALSE(GameInstance::playerStats->HasFlag(VoiceChatManager::AskedMicFirstTime));
  Play("key Escape\nwait 0.5\ntap online\nwait 6");
  EXPECT_TRUE(Shows("PermissionButton")) << "asked before the first login";
  EXPECT_TRUE(GameInstance::playerStats->HasFlag(VoiceChatManager::AskedMicFirstTime));
  EXPECT_EQ(voice(), VoiceLoginState::LoggedOut);
  Play(AllowTheMicrophone);
  game->Until("the voice login", [&] { return voice() == VoiceLoginState::LoggedIn; }, 10);
  Play("key Escape\nwait 0.5");
  game->Until("the voice logout", [&] { return voice() == VoiceLoginState::LoggedOut; }, 10);
  // Allowed once, the next choice of online play logs in without a question.
  Play("tap online\nwait 6");
  EXPECT_FALSE(Shows("PermissionButton"));
  game->Until("the voice login again", [&] { return voice() == VoiceLoginState::LoggedIn; }, 10);
}

TEST_F(RoomsJourney, TheMicrophoneQuestionWaitsForTheAdOfOnlinePlayToClose) {
  StartFromTheLogos();
  Play("wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 1");
  ASSERT_TRUE(AdSheet::FullScreen()) << "the interstitial that online play brings";
  const Ref<Node> question = VoiceChatManager::Instance->PermissionPanel;
  ASSERT_TRUE(question);
  EXPECT_FALSE(question->IsActiveSelf()) << "asked under the ad";
  EXPECT_TRUE(GameMenus::Instance->startPanel->IsActive()) << "the games come at once, under the ad";
  game->Until("the ad closes", [] { return !AdSheet::FullScreen(); }, 10);
  Play("wait 0.2");
  EXPECT_TRUE(Shows("PermissionButton"));
}

TEST_F(RoomsJourney, EscapeAnswersTheMicrophoneQuestionBeforeItLeavesTheGamesBeneath) {
  StartFromTheLogos();
  Play("wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6");
  ASSERT_TRUE(Shows("PermissionButton"));
  GameMenus& play = *GameMenus::Instance;
  // The first Escape says "not now": the question goes and the games stay, not the other way round.
  Play("key Escape\nwait 0.5");
  EXPECT_FALSE(Shows("PermissionButton"));
  EXPECT_TRUE(play.startPanel->IsActive());
  Play("expect \"CHOOSE A GAME\"");
  Play("key Escape\nwait 0.5");
  EXPECT_TRUE(play.onlineOfflinePanel->IsActive());
  // Asked again and answered by its button, it leaves no back action behind: one Escape walks back one panel.
  Play("tap online\nwait 6\ntap PermissionLaterButton\nwait 0.3");
  EXPECT_TRUE(play.startPanel->IsActive());
  Play("key Escape\nwait 0.5");
  EXPECT_TRUE(play.onlineOfflinePanel->IsActive());
}

// The button that shows ENTER takes Return from a field that has no use for it of its own: a new room's name typed,
// Return makes the room. The lobby's search field keeps Return for its search.
TEST_F(RoomsJourney, ReturnInANewRoomsNameMakesTheRoom) {
  StartFromTheLogos();
  Play(ToOnlinePlay + "\ntap OpenWorldButton\nwait 2\ntap searchField\ntype Nobody\nkey Return\nwait 1");
  EXPECT_FALSE(Rooms::InRoom()) << "a search, not a quick join";
  Play("tap createPublicRoomButton\nwait 0.5\ntap roomName\ntype Majlis\nkey Return");
  game->Until("the room", [] { return Rooms::InRoom(); }, 10);
  EXPECT_EQ(Rooms::Room().name, "Majlis");
}

TEST_F(RoomsJourney, GoingBackFromADragWaitingRoomLeavesNoBotsBehind) {
  StartInTheMenu();
  Play(ToDragRace);
  game->Until("a room", [] { return Rooms::InRoom(); }, 10);
  MatchMaking& room = *MatchMaking::Instance;
  game->Until("a bot", [&room] { return !room.drBotList.empty(); }, 30);
  Play("key Escape\nwait 1");
  EXPECT_FALSE(Rooms::IsConnected());
  EXPECT_TRUE(room.drBotList.empty());
  EXPECT_FALSE(GameMenus::Instance->matchMakingPanel->IsActive());
  EXPECT_TRUE(GameMenus::Instance->startPanel->IsActive());
  // Nothing comes back while the player looks at the menu.
  Play("wait 20");
  EXPECT_TRUE(room.drBotList.empty());
}

TEST_F(RoomsJourney, SlowAPrivateRoomIsFoundRefusesAWrongPasswordAndOutlivesItsCreator) {
  TestServer server;
  OtherGame creator(dataFolder.Path() / "creator", InTheMenu(server));
  creator.Play(ToKingLobby +
               "\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype FalconKings\ntap roomPass\ntype "
               "Sesame\ntap createRoomButton\nuntil text START");

  options.server = server.Address();
  StartFromTheLogos();
  Play(ToKingLobby + "\nuntil text FalconKings");
  const Ref<Node> tile = Lobby::Instance->roomListView->node.FindChild("FalconKings");
  ASSERT_TRUE(tile);
  EXPECT_TRUE(tile->Get<RoomButton>().lockObjects->IsActive());
  // The list says only that there is a password.
  EXPECT_NE(Lobby::Instance->heardRooms.front().properties[RoomPasswordKey].As<std::string>(), "Sesame");

  Play("tap FalconKings\nwait 0.3\ntap passwordField\ntype sesam\ntap joinRoomButton");
  game->Until("the refusal", [] { return NoteMessage::IsShowing(); }, 60);
  EXPECT_FALSE(Rooms::InRoom());
  Play("expect \"Password is not correct\"\ntap button\nwait 0.5");
  EXPECT_TRUE(GameMenus::Instance->lobbyPanel->IsActive());
  EXPECT_FALSE(LoadingOverlay::Instance->IsShowing());

  Play("until text FalconKings\ntap FalconKings\nwait 0.3\ntap passwordField\ntype sEsAmE\ntap joinRoomButton");
  game->Until("the room", [] { return Rooms::InRoom(); }, 60);
  // A script's game stands still between its lines: the master numbers the newcomer while it plays these.
  for (int turn = 0; turn < 40 && GameManager::playerIndex != 2; ++turn) {
    creator.Play("wait 0.5");
    Play("wait 0.2");
  }
  EXPECT_EQ(Rooms::Room().name, "FalconKings");
  EXPECT_EQ(GameManager::playerIndex, 2);
  // A King room waits for its start: the loading overlay is not over the waiting room.
  EXPECT_FALSE(LoadingOverlay::Instance->IsShowing());
  EXPECT_TRUE(MatchMaking::Instance->readyPlayers->IsActive());

  creator.Play("key Escape\nwait 1");
  creator.Finish();
  game->Until("the master's seat", [] { return Rooms::IsMaster(); }, 60);
  Play("until text START");

  OtherGame third(dataFolder.Path() / "third", InTheMenu(server));
  third.Play(ToKingLobby +
             "\nuntil text FalconKings\ntap FalconKings\nwait 0.3\ntap passwordField\ntype SESAME\ntap "
             "joinRoomButton\nuntil text ROOM\nwait 1\nexpect-no START");
  game->Until("the third player", [] { return Rooms::Players().size() == 2; }, 60);
  third.Finish();
}

TEST_F(RoomsJourney, SlowLosingTheServerShowsTheConnectionBoxAndLeadsToTheMenu) {
  TestServer server;
  options.server = server.Address();
  StartFromTheLogos();
  Play(ToKingLobby);
  EXPECT_TRUE(Rooms::InLobby());
  server.Stop(SIGKILL);
  game->Until("the connection box", [] { return NoteMessage::IsShowing(); }, 60);
  Play("tap button");
  Play("until scene MainMenu\nwait 1");  // With the server gone, no news comes to cover the menu.
  EXPECT_FALSE(GameMenus::Instance->lobbyPanel->IsActive());

  // Online play works again once the server is back, also after an offline drive was chosen.
  server.Start();
  Play("tap PlayButton\nwait 0.3\ntap offline\nwait 0.5");
  PastTheAdvert();  // A quarter of a minute may have passed since the last one.
  Play("key Escape\nwait 0.3\nkey Escape\nwait 0.3");
  // The server's news, which could not come before, waits for the bare menu and greets it now.
  Play(PastTheNews);
  Play(BackToTheKingLobby + "\nuntil text \"QUICK JOIN\"");
  EXPECT_TRUE(Rooms::InLobby());
}

}  // namespace
}  // namespace tavix
