// The objects of a room in the game's scene, with another player beside it on the same service.
#include <gmock/gmock.h>

#include "platform/resources.h"
#include "platform/scene.h"
#include "room_players.h"
#include "services/rooms/network_scene.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using services::rooms::Player;
using testing::ElementsAre, testing::Contains, testing::Not;

std::vector<std::string> heard;

/// Honks for anyone, waves only for its owner, and streams its place and gear.
class Kart : public Networked {
 public:
  int gear = 0;
  Vec3 place;

 private:
  void OnWake() override {
    const Ref<NetworkView> view = View();
    if (!view) return;
    heard.push_back(fmt::format("wake {} of {} data {}", node.name, view->OwningPlayer().nickname,
                                services::rooms::Show(view->CreationData())));
  }
  void OnStart() override { heard.push_back("start " + node.name); }
  void OnRemoteCall(RemoteCall& call) override {
    call.Bind("Honk", From::Anyone, this, &Kart::Honk);
    call.Bind("Wave", From::Owner, this, &Kart::Wave);
  }
  void WriteState(StateWriter& state) override { state.Write(node.Position(), gear); }
  void ReadState(StateReader& state) override { (void)state.Read(place, gear); }

  void Honk(int tune) { heard.push_back(fmt::format("honk {} on {}", tune, node.name)); }
  void Wave(const Sender& sender, const std::string& text) {
    heard.push_back(fmt::format("wave {} from {}{}", text, sender.number, sender.wasMaster ? " master" : ""));
  }
};

class Deliverer : public engine::System {
 public:
  explicit Deliverer(services::rooms::RoomClient& client) : client_(client) {}
  void DeliverEvents() override { client_.Deliver(); }

 private:
  services::rooms::RoomClient& client_;
};

class NetworkViewTest : public SceneTest {
 protected:
  NetworkViewTest() {
    heard.clear();
    Resources::RegisterTemplate("Karts/Kart", [](Node& node) {
      NetworkView& view = node.Add<NetworkView>();
      view.Observe(node.Add<Kart>());
    });
    Resources::RegisterTemplate("Karts/Plain", [](Node& node) { node.Add<Kart>(); });
    Scene::Register("Track", [](Node& scene) { scene.AddChild("Start"); });
    game.client.MakeCurrent();
    loop.Add<Deliverer>(game.client);
    game.client.SetNickname("Me");
    EXPECT_TRUE(game.client.Connect("2.2.5"));
    EXPECT_TRUE(RunUntil([&] { return game.client.State() == RoomsState::OnMaster; }));
    EXPECT_TRUE(game.client.Create("Hall", {}));
    EXPECT_TRUE(RunUntil([&] { return game.client.State() == RoomsState::InRoom; }));
    EXPECT_TRUE(peer.client.Connect("2.2.5"));
    EXPECT_TRUE(Until([&] { return peer.client.State() == RoomsState::OnMaster; }));
    EXPECT_TRUE(peer.client.Join("Hall", ""));
    EXPECT_TRUE(Until([&] { return game.client.Players().size() == 2; }));
  }

  /// Runs frames of the game, and the peer beside it.
  bool Until(const std::function<bool()>& condition, float seconds = 5) {
    return RunUntil(
        [&] {
          peer.client.Deliver();
          return condition();
        },
        seconds);
  }
  ViewId PeerCreates(const std::string& path, NetValues data = {}) {
    const ViewId view = peer.client.NextViewId();
    EXPECT_TRUE(peer.client.SendToRoom(services::rooms::Create{view, path, {1, 0, 2}, {}, std::move(data), false}));
    return view;
  }

  services::rooms::Service service{services::rooms::Way::Embedded};
  struct GamePlayer {
    explicit GamePlayer(services::rooms::Service& service) : client(service.Dialer()), scene(client) {}
    services::rooms::RoomClient client;
    services::NetworkScene scene;
  } game{service};
  Player peer{service, "Peer"};
};

TEST_F(NetworkViewTest, ACopyKnowsItsOwnerAndDataBeforeItWakesAndItsCallsWaitUntilItHasStarted) {
  const ViewId view = PeerCreates("Karts/Kart", {std::string("red"), 7});
  peer.Call(view, "Honk", To::AllViaServer, {3});
  ASSERT_TRUE(Until([&] { return std::ranges::find(heard, "honk 3 on Kart") != heard.end(); }));
  EXPECT_THAT(heard, ElementsAre("wake Kart of Peer data \"red\" 7", "start Kart", "honk 3 on Kart"));
  const Ref<NetworkView> copy = Scene::Find<NetworkView>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Number(), view);
  EXPECT_FALSE(copy->IsMine());
  EXPECT_EQ(copy->node.Position(), Vec3(1, 0, 2));
}

TEST_F(NetworkViewTest, HandlersAreFoundByNameAlsoWhenInactiveAndTheirArgumentsAreChecked) {
  Node& board = Node::Create("Board");
  board.Add<NetworkView>("Board");
  board.Add<Kart>();
  board.SetActive(false);
  heard.clear();
  const ViewId view = services::NetworkScene::SceneViewId("Board");
  peer.Call(view, "honk", To::AllViaServer, {1});                    // names are case-sensitive
  peer.Call(view, "Honk", To::AllViaServer, {std::string("loud")});  // a text for a number
  peer.Call(view, "Honk", To::AllViaServer, {1, 2});                 // one too many
  peer.Call(view, "Wave", To::AllViaServer, {std::string("hi")});    // the master owns a scene's view
  peer.Call(view, "Honk", To::AllViaServer, {2});
  ASSERT_TRUE(Until([&] { return !heard.empty(); }));
  EXPECT_THAT(heard, ElementsAre("honk 2 on Board"));

  // "All" runs here inside the call, "via server" on the echo.
  heard.clear();
  const Ref<NetworkView> local = board.Find<NetworkView>();
  local->Call("Wave", To::All, std::string("now"));
  EXPECT_THAT(heard, ElementsAre("wave now from 1 master"));
  local->Call("Wave", To::AllViaServer, std::string("later"));
  EXPECT_THAT(heard, ElementsAre("wave now from 1 master"));
  ASSERT_TRUE(Until([&] { return peer.Saw("call Wave(\"later\") from Me master") && heard.size() == 2; }));
  EXPECT_THAT(heard, ElementsAre("wave now from 1 master", "wave later from 1 master"));
  EXPECT_TRUE(peer.Saw("call Wave(\"now\") from Me master"));
}

TEST_F(NetworkViewTest, TheOwnerStreamsItsStateAndTheCopiesFollow) {
  const Ref<Node> mine = NetworkView::Create("Karts/Kart", {5, 0, 0}, {}, {1});
  ASSERT_TRUE(mine);
  mine->Get<Kart>().gear = 4;
  const ViewId view = mine->Get<NetworkView>().Number();
  EXPECT_TRUE(mine->Get<NetworkView>().IsMine());
  ASSERT_TRUE(Until([&] { return peer.Saw(fmt::format("sample {} (5 0 0) 4", view)); }));
  EXPECT_TRUE(peer.Saw(fmt::format("create {} Karts/Kart by Me", view)));
  EXPECT_FALSE(NetworkView::Create("Karts/Plain", {}, {}));  // no view at its top

  const ViewId theirs = PeerCreates("Karts/Kart");
  ASSERT_TRUE(Until([&] { return Scene::FindAll<Kart>().size() == 2; }));
  ASSERT_TRUE(peer.client.SendToRoom(services::rooms::State{theirs, 1, {Vec3(9, 9, 9), 2}}));
  ASSERT_TRUE(peer.client.SendToRoom(services::rooms::State{view, 1, {Vec3(6, 6, 6), 1}}));  // not the owner
  ASSERT_TRUE(Until([&] { return Scene::FindAll<Kart>()[1]->gear == 2; }));
  EXPECT_EQ(Scene::FindAll<Kart>()[1]->place, Vec3(9, 9, 9));
  RunFrames(5);
  EXPECT_EQ(mine->Get<Kart>().gear, 4);

  // The copies go when the owner destroys its object.
  mine->Destroy();
  ASSERT_TRUE(Until([&] { return peer.Saw(fmt::format("destroyed {}", view)); }));
}

TEST_F(NetworkViewTest, ALeaversObjectsGoAndWhoLeavesKeepsTheirOwn) {
  PeerCreates("Karts/Kart");
  ASSERT_TRUE(Until([&] { return Scene::FindAll<Kart>().size() == 1; }));
  const Ref<Node> mine = NetworkView::Create("Karts/Kart", {}, {});
  ASSERT_TRUE(peer.client.Leave());
  ASSERT_TRUE(Until([&] { return game.client.Players().size() == 1; }));
  RunFrames(1);
  EXPECT_EQ(Scene::FindAll<Kart>().size(), 1u);

  ASSERT_TRUE(peer.client.State() == RoomsState::OnMaster ||
              Until([&] { return peer.client.State() == RoomsState::OnMaster; }));
  ASSERT_TRUE(peer.client.Join("Hall", ""));
  ASSERT_TRUE(
      Until([&] { return peer.Saw(fmt::format("create {} Karts/Kart by Me", mine->Get<NetworkView>().Number())); }));
  ASSERT_TRUE(game.client.Leave());
  ASSERT_TRUE(Until([&] { return game.client.State() == RoomsState::OnMaster; }));
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->Get<NetworkView>().IsMine());
  EXPECT_EQ(mine->Get<NetworkView>().Number(), 0);
}

TEST_F(NetworkViewTest, OnlyTheMasterCreatesForTheRoomAndTheRoomsObjectsPassToTheNextMaster) {
  const Ref<Node> shared = NetworkView::CreateForRoom("Karts/Kart", {}, {});
  ASSERT_TRUE(shared);
  const NetworkView& view = shared->Get<NetworkView>();
  EXPECT_TRUE(view.BelongsToRoom());
  EXPECT_TRUE(view.IsMine());
  const ViewId number = view.Number();
  ASSERT_TRUE(Until([&] { return peer.Saw(fmt::format("create {} Karts/Kart by Me for the room", number)); }));

  // The peer becomes master when this player leaves and comes back; the room's object stays with the room.
  ASSERT_TRUE(game.client.Leave());
  ASSERT_TRUE(Until([&] { return game.client.State() == RoomsState::OnMaster; }));
  ASSERT_TRUE(game.client.Join("Hall", ""));
  ASSERT_TRUE(Until([&] { return game.client.State() == RoomsState::InRoom && Scene::FindAll<Kart>().size() == 1; }));
  RunFrames(1);
  const Ref<NetworkView> copy = Scene::Find<NetworkView>();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(shared);  // what was the room's went with leaving it
  EXPECT_EQ(copy->Number(), number);
  EXPECT_FALSE(copy->IsMine());
  EXPECT_EQ(copy->OwningPlayer().nickname, "Peer");
  EXPECT_FALSE(NetworkView::CreateForRoom("Karts/Kart", {}, {}));

  // The master's load moves this player too, and holds back what follows until the play scene resumes.
  ASSERT_TRUE(peer.client.SendToRoom(services::rooms::LoadScene{"Track"}));
  peer.client.SetRoomProperties({{"l", 3}});
  ASSERT_TRUE(Until([&] { return Scene::Name() == "Track"; }));
  EXPECT_TRUE(game.client.IsPaused());
  RunFrames(3);
  EXPECT_FALSE(game.client.Room().properties.Has("l"));
  game.client.SetPaused(false);
  ASSERT_TRUE(Until([&] { return game.client.Room().properties.Has("l"); }));
}

TEST_F(NetworkViewTest, TheMastersLoadMovesTheOthersAndPausesEachUntilResumed) {
  const auto load = Rooms::LoadSceneTogether("Track");
  ASSERT_TRUE(load);
  EXPECT_TRUE(game.client.IsPaused());
  ASSERT_TRUE(Until([&] { return peer.Saw("load Track"); }));
  EXPECT_FALSE(Rooms::LoadSceneTogether("Nowhere"));

  // Nothing that comes applies until the play scene resumes.
  peer.client.SetOwnProperties({{"r", true}});
  ASSERT_TRUE(Until([&] { return Scene::Name() == "Track"; }));
  EXPECT_FALSE(game.client.FindPlayer(2)->properties.Has("r"));
  game.client.SetPaused(false);
  ASSERT_TRUE(Until([&] { return game.client.FindPlayer(2)->properties.Has("r"); }));
}

}  // namespace
}  // namespace tavix
