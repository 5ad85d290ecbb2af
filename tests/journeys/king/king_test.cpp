// A King match of three players on one server, from the countdown to the paid results.
#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/ui/inspect.h"
#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/king_mod_player.h"
#include "game/multiplayer/king/mod_stats_player_list.h"
#include "game/multiplayer/king/mod_stats_ui.h"
#include "game/multiplayer/social/in_game_chat.h"
#include "game/multiplayer/social/in_game_match_making.h"
#include "game/playscene/game_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/network_view.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

/// Online play asks for the microphone on the way, answered as `microphone` says.
std::string ToKingLobby(const std::string& microphone) {
  return "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + microphone + "\ntap ModsButton\nwait 2";
}
/// The other players refuse the microphone and play on.
const std::string JoinTheRoom = ToKingLobby(PastTheMicrophone) +
                                "\nuntil text CrownRoom\ntap CrownRoom\nwait 0.3\ntap passwordField\ntype abc\ntap "
                                "joinRoomButton\nuntil text ROOM";
/// From its start, the second player's line runs straight through the crown; so does the third's.
const std::string DriveThroughTheCrown = "keydown Up\nwait 3.5\nkeyup Up\nkeydown space\nwait 3\nkeyup space";

class KingJourney : public Journey {
 protected:
  /// Lets the other games play while this one waits for `holds`.
  bool WaitWithOthers(const std::function<bool()>& holds, const std::vector<OtherGame*>& others, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
      if (holds()) return true;
      for (OtherGame* other : others) other->Begin("wait 0.25");
      Play("wait 0.25");
    }
    return holds();
  }
  void Shot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play("screenshot " + std::string(folder) + "/" + name);
  }
  static std::string ShotOf(const std::string& name) {
    const char* folder = std::getenv("TAVIX_SHOTS");
    return folder ? "\nscreenshot " + std::string(folder) + "/" + name : std::string();
  }
  void UntilWithOthers(const std::string& what, const std::function<bool()>& holds, std::vector<OtherGame*> others,
                       int turns = 120) {
    if (!WaitWithOthers(holds, others, turns)) FAIL() << "waited too long for " << what;
  }

  static std::string UserIdOf(int number) {
    for (const RoomPlayer& player : Rooms::Players()) {
      if (player.properties["i"].As<int>() == number) return player.userId;
    }
    return {};
  }
  static CrownScript& Crown() { return *KingModManager::Instance->Crown; }
  /// Puts the own car a few metres from `target`, heading into it.
  static void RamInto(const Node& target) {
    Node& car = *GameManager::Instance->LocalPlayer;
    const Vec3 to = target.Position();
    const Vec3 from = to + Normalized(Vec3(3, 0, 1)) * 6.f;
    car.SetPose(from + Vec3(0, 0.5f, 0), LookRotation(Normalized(Vec3(to.x - from.x, 0, to.z - from.z))));
    if (const Ref<Rigidbody> body = car.FindInChildren<Rigidbody>()) body->velocity = Normalized(to - from) * 12.f;
  }
  /// The crown rides on the roof of `car`'s body, measured in the body's own frame: a car tipped by a hit carries
  /// it sideways in the world.
  static void ExpectCrownOn(const Node& car) {
    const Ref<VKT_CarControllerV3> body = car.FindInChildren<VKT_CarControllerV3>();
    ASSERT_TRUE(body);
    const Vec3 offset = Inverse(body->node.Rotation()) * (Crown().node.Position() - body->node.Position());
    EXPECT_LT(glm::length(Vec2(offset.x, offset.z)), 1.f) << offset.x << ", " << offset.y << ", " << offset.z;
    EXPECT_GT(offset.y, 0.8f);
    EXPECT_LT(offset.y, 3.f);
  }
  static Ref<Node> CarOf(const std::string& userId) {
    if (!ModStatsUI::Instance) return nullptr;
    const auto row = ModStatsUI::Instance->FindPlayer(userId);
    return row && row->Player ? Ref<Node>(row->Player->node) : nullptr;
  }
};

TEST_F(KingJourney, OfflineTheCrownsStartSaysItNeedsOthersAndStaysInTheMenu) {
  Start("MainMenu");
  PastTheGreetings();
  Play("tap PlayButton\nwait 0.3\ntap offline\nwait 6\ntap ModsButton\nwait 1\ntap offlineStartButton\nwait 1");
  Play("expect \"More Players Required\"\ntap OK\nwait 2\nexpect-no \"More Players\"\nexpect \"PLAY OFFLINE\"");
  EXPECT_EQ(Scene::Name(), "MainMenu");
}

TEST_F(KingJourney, SlowACrownIsTakenDroppedByALeaverStolenByAHitAndTheLastOnePaid) {
  TestServer server;
  const std::vector<std::string> menu{"--scene", "MainMenu", "--server", server.Address()};
  options.server = server.Address();
  // This player reads Arabic; the others English.
  Start();
  Play("until text English\ntap العربية\nuntil scene MainMenu");
  PastTheGreetings();
  // This player allows the microphone, so its room has voice.
  Play(ToKingLobby(AllowTheMicrophone) +
       "\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype CrownRoom\ntap roomPass\ntype abc\ntap "
       "createRoomButton");
  game->Until("the waiting room", [] { return Shows("startButton"); }, 30);
  OtherGame second(dataFolder.Path() / "second", menu);
  second.Begin(JoinTheRoom);
  game->Until("the second player", [] { return Rooms::Players().size() == 2; }, 60);
  OtherGame third(dataFolder.Path() / "third", menu);
  third.Begin(JoinTheRoom);
  UntilWithOthers("three numbered players", [] { return !UserIdOf(3).empty() && !UserIdOf(2).empty(); },
                  {&second, &third});
  const std::string me = Rooms::LocalPlayer().userId, two = UserIdOf(2), three = UserIdOf(3);
  Shot("king_waiting_ar.png");
  Play("tap startButton");
  UntilWithOthers(
      "the match", [] { return ModStatsUI::Instance && ModStatsUI::Instance->StartTimer; }, {&second, &third}, 240);
  EXPECT_EQ(ModStatsUI::Instance->Players.size(), 3u);

  // The second player drives into the crown, and leaves while king: the crown lies free again.
  second.Begin(DriveThroughTheCrown);
  UntilWithOthers("the second king", [&] { return Crown().CurrentKing == two; }, {&second, &third});
  const auto twoRow = ModStatsUI::Instance->FindPlayer(two);
  ASSERT_TRUE(twoRow && twoRow->ListingObject);
  EXPECT_GT(twoRow->ListingObject->kingColor.a, 0.5f);
  Play("wait 0.2");
  if (const Ref<Node> king = CarOf(two)) ExpectCrownOn(*king);
  Shot("king_second_crowned_ar.png");
  {
    // The arrow to the crown stays clear of the ad banner under the counters.
    const auto widgets = engine::VisibleWidgets();
    const auto rectOf = [&widgets](std::string_view name) {
      const auto found = std::ranges::find(widgets, name, &engine::VisibleWidget::name);
      return found == widgets.end() ? std::optional<Rect>() : found->rect;
    };
    const std::optional<Rect> arrow = rectOf("ArrowGO"), banner = rectOf("banner");
    ASSERT_TRUE(arrow && banner) << "Both are up while another player is king";
    EXPECT_TRUE(arrow->max.y <= banner->min.y || arrow->min.y >= banner->max.y);
  }
  second.Begin("wait 0.1" + ShotOf("king_second_is_king.png"));
  second.Begin("wait 1\nkey Escape\nwait 0.3\ntap leave\nwait 3");
  UntilWithOthers("the crown dropped", [&] { return !Crown().PickedUp && Crown().CurrentKing.empty(); }, {&third});
  EXPECT_FALSE(ModStatsUI::Instance->FindPlayer(two));
  second.Finish();

  // The third takes it, and once its three seconds are over a hit takes the crown from it.
  third.Begin(DriveThroughTheCrown);
  UntilWithOthers("the third king", [&] { return Crown().CurrentKing == three; }, {&third});
  UntilWithOthers("the third's cooldown",
                  [&] {
                    const auto row = ModStatsUI::Instance->FindPlayer(three);
                    return row && row->Player && !row->Player->IsInCoolDown;
                  },
                  {&third});
  // A glancing blow may miss: the car is put beside the king again until it hits.
  for (int attempt = 0; attempt < 8 && Crown().CurrentKing != me; ++attempt) {
    if (const Ref<Node> king = CarOf(three)) RamInto(*king);
    WaitWithOthers([&] { return Crown().CurrentKing == me; }, {&third}, 8);
  }
  ASSERT_EQ(Crown().CurrentKing, me);
  Play("wait 0.5");
  ExpectCrownOn(*GameManager::Instance->LocalPlayer);
  Shot("king_stolen_ar.png");
  third.Begin("wait 0.1" + ShotOf("king_third_lost_it.png"));
  EXPECT_TRUE(ModStatsUI::Instance->FindPlayer(me)->Player->IsKing());

  // Calls with wrong senders, types and ranges, as a hostile player would make them, take nobody out of the room.
  const RoomPlayer* target = Rooms::FindPlayer(three);
  ASSERT_TRUE(target);
  NetworkView& own = *GameManager::Instance->LocalPlayer->Find<NetworkView>();
  const std::string name = "AAAAAAAAAAAAAA";
  own.Call("StartRace", *target, three, name, 0);
  own.Call("StartRace", *target, me, name, 99);
  own.Call("StartRace", *target, me, name, 0);
  own.Call("AcceptInvitation", *target, three);
  own.Call("AcceptInvitation", *target, me);
  own.Call("SendInvitation", *target, 42);
  own.Call("DeclineInvitation", *target, three);
  own.Call("StartCountDown", To::AllViaServer, 1);
  own.Call("SetStartTime", To::AllViaServer, std::string("now"));
  own.Call("GetCrown", To::AllViaServer, 7);
  own.Call("PickupCrown", To::AllViaServer, three);
  if (const Ref<InGameChat> chatter = Scene::Find<InGameChat>()) {
    Node* chat = &chatter->node;
    chat->Get<NetworkView>().Call("Recieve", To::AllViaServer, std::string("in another's name"), three);
    chat->Get<NetworkView>().Call("RecieveEmoji", To::AllViaServer, -5, me);
    chat->Get<NetworkView>().Call("Recieve", To::AllViaServer, 3, 4);
  }
  if (InGameMatchMaking::Instance) {
    Node* upkeep = &InGameMatchMaking::Instance->node;
    upkeep->Get<NetworkView>().Call("SetupRandom", To::AllViaServer, std::string("seed"));
  }
  WaitWithOthers([] { return false; }, {&third}, 12);
  EXPECT_EQ(Rooms::Players().size(), 2u);
  EXPECT_NE(third.Print("scene").find("OpenWorld"), std::string::npos);
  EXPECT_FALSE(ModStatsUI::Instance->gameEnded);
  EXPECT_EQ(Crown().CurrentKing, me);

  // The last other player leaves: the match ends at once and the one left is paid for first place.
  third.Begin("wait 1\nkey Escape\nwait 0.3\ntap leave\nwait 3");
  UntilWithOthers("the end", [] { return ModStatsUI::Instance->gameEnded; }, {&third});
  third.Finish();
  const int before = Encryption::DecryptInt(GameInstance::playerStats->coins);
  const int reward = KingReward(1, ModStatsUI::Instance->GameTime);
  EXPECT_EQ(ModStatsUI::Instance->EndGameUI->Coins, reward);
  Play("wait 1.5");
  Shot("king_results_ar.png");
  Play("wait 3\ntap ContinueButton");
  game->UntilScene("MainMenu");
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->coins), before + reward);
}

}  // namespace
}  // namespace tavix
