// Eight games in one open-world room, through a relay that holds back, reorders and drops the room's datagrams: the
// first makes the room, seven come and drive, and in each round some leave and come back. Every game sees the whole
// room again after each round, and none logs an error.
//
// CI plays one round. TAVIX_CROWD_MINUTES sets how long the rounds go on.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "game/multiplayer/lobby.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/network_view.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "support/journey.h"
#include "support/lossy_relay.h"
#include "support/test_server.h"

namespace tavix {
namespace {

constexpr int Games = 8;
/// Online play asks for the microphone on the way, answered as `microphone` says.
std::string ToCityLobby(const std::string& microphone) {
  return "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + microphone +
         "\nuntil text CITY\nwait 0.5\ntap OpenWorldButton\nuntil text \"PRIVATE ROOM\"\nwait 0.5";
}
std::string IntoTheRoomPast(const std::string& microphone) {
  return ToCityLobby(microphone) +
         "\nuntil text Crowd\ntap Crowd\nwait 0.3\ntap passwordField\ntype Sesame\ntap joinRoomButton\nuntil scene "
         "OpenWorld\nwait 1";
}
/// The first time the game asks for the microphone, the player refuses; asked again, puts it off.
const std::string IntoTheRoom = IntoTheRoomPast(PastTheMicrophone);
const std::string BackIntoTheRoom = IntoTheRoomPast(NotNowToTheMicrophone);
const std::string BackToTheMenu = "tap BackToMenu\ntap leave\nuntil scene MainMenu";

int Minutes() {
  const char* text = std::getenv("TAVIX_CROWD_MINUTES");
  int value = 0;
  if (text) std::from_chars(text, text + std::strlen(text), value);
  return value;
}

int OthersCars() {
  return static_cast<int>(std::ranges::count_if(Scene::FindAll<NetworkedCar>(), [](const Ref<NetworkedCar>& car) {
    const Ref<NetworkView> view = car->View();
    return !car->isAI && view && !view->IsMine();
  }));
}

/// A short drive, different for each game.
std::string Drive(int game) {
  const char* turn = game % 2 ? "D" : "A";
  return fmt::format(
      "keydown W\nwait {:.1f}\nkeydown {}\nwait 1\nkeyup {}\nwait 0.5\nkeyup W\nkeydown space\nwait 0.5\n"
      "keyup space",
      0.5 + game * 0.1, turn, turn);
}

class Crowd : public Journey {};

TEST_F(Crowd, EightGamesShareARoomThroughALossyRelayAndComeAndGo) {
  TestServer server;
  const LossyRelay relay(
      server.Port(),
      {.loss = 0.05, .delay = std::chrono::milliseconds(20), .jitter = std::chrono::milliseconds(60), .tcpToo = true});
  const std::string address = "127.0.0.1:" + std::to_string(relay.Port());
  // The others wait in the lobby until the room is listed.
  std::deque<OtherGame> others;
  for (int i = 1; i < Games; ++i) {
    others.emplace_back(
        dataFolder.Path() / fmt::format("game{}", i),
        std::vector<std::string>{"--scene", "MainMenu", "--server", address, "--seed", std::to_string(i + 1)});
    others.back().Begin(IntoTheRoom + "\n" + Drive(i));
  }
  options.server = address;
  Start("MainMenu");
  Play(ToCityLobby(PastTheMicrophone) +
       "\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype Crowd\ntap roomPass\ntype Sesame\n"
       "tap createRoomButton\nuntil scene OpenWorld\nwait 2");
  const auto wholeRoom = [&](const std::string& when) {
    try {
      game->Until(
          "the whole room, " + when,
          [] { return Rooms::Players().size() == static_cast<std::size_t>(Games) && OthersCars() == Games - 1; }, 120);
    } catch (const script::Failure&) {
      // Say who is missing, and how each of the others fared.
      std::string here;
      for (const RoomPlayer& player : Rooms::Players()) here += " " + player.nickname;
      ADD_FAILURE() << when << ": in the room" << here << ", with " << OthersCars() << " other cars";
      for (std::size_t i = 0; i < others.size(); ++i) {
        try {
          ADD_FAILURE() << "game " << i + 1 << " is in " << others[i].Print("scene");
        } catch (const script::Failure& failure) {
          ADD_FAILURE() << "game " << i + 1 << ": " << failure.what();
        }
      }
      throw;
    }
  };
  wholeRoom("once all have come");
  for (OtherGame& other : others) EXPECT_EQ(other.Print("scene"), R"("OpenWorld")");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(Minutes());
  int round = 0;
  do {
    ++round;
    // Two or three leave, the others drive on; then they come back.
    std::vector<OtherGame*> leaving;
    for (int i = 0; i < static_cast<int>(others.size()); ++i) {
      if ((i + round) % 3 == 0) leaving.push_back(&others[i]);
    }
    for (OtherGame* other : leaving) other->Begin(BackToTheMenu);
    for (int i = 0; i < static_cast<int>(others.size()); ++i) {
      if ((i + round) % 3 != 0) others[i].Begin(Drive(i + round));
    }
    const std::size_t staying = Games - leaving.size();
    game->Until(
        fmt::format("round {}: {} left", round, leaving.size()),
        [&] { return Rooms::Players().size() == staying && OthersCars() == static_cast<int>(staying) - 1; }, 60);
    for (OtherGame* other : leaving) other->Begin(BackIntoTheRoom);
    wholeRoom(fmt::format("round {}: all back", round));
  } while (std::chrono::steady_clock::now() < deadline && !HasFailure());

  EXPECT_TRUE(Rooms::IsMaster()) << "the room's maker stayed its master";
  for (OtherGame& other : others) {
    other.Play(BackToTheMenu);
    other.Finish();
  }
  game->Until("all but this one gone", [] { return Rooms::Players().size() == 1 && OthersCars() == 0; }, 60);
  std::printf("%d rounds; the relay passed %d datagrams and dropped %d\n", round, relay.Relayed(), relay.Dropped());
  EXPECT_GT(relay.Dropped(), 0);
}

}  // namespace
}  // namespace tavix
