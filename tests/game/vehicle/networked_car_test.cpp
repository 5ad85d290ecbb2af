// A player's car in a room: the own car streams, and the copy of another player's car follows that player's stream.
#include "game/vehicle/networked/networked_car.h"

#include <cmath>
#include <limits>

#include "car_fixture.h"
#include "content/drones/drones.h"
#include "content/scenes/play/room_social.h"
#include "engine/scene/stage.h"
#include "game/drone/drone_builder.h"
#include "game/drone/drone_controller.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/parts/decals.h"
#include "game/vehicle/police/ghost_car.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "services/rooms/network_scene.h"
#include "services/rooms/room_client.h"
#include "services/rooms/room_server.h"

namespace tavix {
namespace {

namespace rooms = services::rooms;

// Puts two room clients on one in-process server and checks what the game makes of the other
// player's cars, seats, police ghosts and drones, and what it streams of its own. The game client
// serves the scene under test; the peer is a bare client through which the tests send hand-made
// creates, states and calls. Messages are handed over when a client's Deliver runs: the game's
// through a system in the frame loop, the peer's inside Until. A test therefore sends, waits with
// Until for a visible effect, and then checks the rest. Streams and calls for the peer's object go
// to the number in peerView, so its create comes first.
constexpr const char* CarName = "Toyota_Camry";

// Ties the game's client to the frame loop, so that messages reach the scene at the loop's own
// point for events and not in the middle of a test's statements. It holds a reference; the client
// belongs to the fixture.
class Deliverer : public engine::System {
 public:
  explicit Deliverer(rooms::RoomClient& client) : client_(client) {}
  void DeliverEvents() override { client_.Deliver(); }

 private:
  rooms::RoomClient& client_;
};

/// Another player, with nothing but a client: it keeps the samples it got.
class Peer : public rooms::RoomTraffic {
 public:
  // The client calls back into this object, so a Peer has to stay where it was built and must not
  // be copied or moved.
  explicit Peer(rooms::RoomClient::Dialer dialer) : client(std::move(dialer)) { client.SetTraffic(this); }
  rooms::RoomClient client;
  std::vector<rooms::Sample> samples;

 private:
  void OnCreated(const rooms::Created&) override {}
  void OnDestroyed(ViewId) override {}
  void OnCall(const rooms::CallMade&, const Sender&) override {}
  // Nothing clears the list, so samples.back() is the newest sample, of whichever view; tests
  // compare the view before they read the values.
  void OnSample(const rooms::Sample& sample) override { samples.push_back(sample); }
  void OnSceneLoad(const std::string&) override {}
  void OnPlayerLeft(const RoomPlayer&) override {}
  void OnRoomLeft() override {}
};

/// What an owner streams: the car's inputs, its pose and the rest at rest.
NetValues SampleOf(Vec3 position, Vec3 velocity = {}, float gas = 0, int gear = 0) {
  // A value's place and type are its meaning. The tests rely on 0 for gas, 7 for the gear, 8 for
  // the direction, 12 to 14 for position, rotation and velocity, 19 for the drone's position, 21
  // and 22 for its sticks and 23 for whether it flies. There are 32 values; a value added to the
  // stream has to be added here at the same place, or the copy drops the sample.
  return {gas,    0.f,      0.f,    0.f,      1.f,   0.f,   0.f,    gear,   1,      false,  1.f,
          true,   position, Quat(), velocity, false, false, false,  false,  Vec3(), Quat(), Vec2(),
          Vec2(), false,    true,   Vec2(),   false, false, Vec3(), Quat(), Vec3(), 0};
}

// Both players are already in the room when a test body starts: the game creates it and the peer
// joins it by name. Tests then act as the peer by sending through its client, and watch the game's
// scene for the result.
class NetworkedCarTest : public CarTest {
 protected:
  NetworkedCarTest() {
    // NetworkView::Create is given no client, so the one to use has to be made current before a
    // test creates anything.
    game.MakeCurrent();
    // Has to be in the loop before the first wait: without it frames would run but the game's
    // client would get no answers, and its state would not move on.
    loop.Add<Deliverer>(game);
    game.SetNickname("Me");
    // These are expectations because a fatal assertion contains a return, which a constructor
    // cannot take.
    EXPECT_TRUE(game.Connect("2.2.5"));
    EXPECT_TRUE(RunUntil([&] { return game.State() == RoomsState::OnMaster; }));
    // The room must exist before the peer asks to join it, hence the wait for InRoom before the
    // peer even connects.
    EXPECT_TRUE(game.Create("Hall", {}));
    EXPECT_TRUE(RunUntil([&] { return game.State() == RoomsState::InRoom; }));
    peer.client.SetNickname("Peer");
    EXPECT_TRUE(peer.client.Connect("2.2.5"));
    EXPECT_TRUE(Until([&] { return peer.client.State() == RoomsState::OnMaster; }));
    EXPECT_TRUE(peer.client.Join("Hall", ""));
    // Waits on the game's own list of players, so the game knows of the peer before the peer sends
    // it anything.
    EXPECT_TRUE(Until([&] { return game.Players().size() == 2; }));
  }

  // Waits like RunUntil, but hands the peer its messages before each check, as no system in the
  // loop does that for it. A further client has to be delivered inside the condition. The result
  // is false when the time runs out.
  bool Until(const std::function<bool()>& condition, float seconds = 5) {
    return RunUntil(
        [&] {
          peer.client.Deliver();
          return condition();
        },
        seconds);
  }

  /// The peer's car, red, and its copy here once built.
  NetworkedCar& PeerCar(Vec3 at = {20, 0, 0}, std::optional<std::string> json = std::nullopt) {
    CarSaveData record = CarSaveData::GetDefaultCar(CarName);
    record.bodyColor = "FF0000";
    // Kept in the fixture, since PeerStreams and PeerCalls address the car by this number.
    peerView = peer.client.NextViewId();
    // The data go in the order record, car name, 0. A given `json` is sent as it stands in place
    // of the red record, so a test can send text that does not parse.
    EXPECT_TRUE(peer.client.SendToRoom(rooms::Create{peerView,
                                                     NetworkedCar::RoomTemplate + CarName,
                                                     at,
                                                     {},
                                                     {json.value_or(record.ToJson()), std::string(CarName), 0},
                                                     false}));
    EXPECT_TRUE(Until([&] { return static_cast<bool>(Scene::Find<NetworkedCar>()); }));
    // The copy can be found as soon as it exists; a few more frames let it finish setting itself
    // up before a test looks inside.
    RunFrames(3);
    return *Scene::Find<NetworkedCar>();
  }
  void PeerStreams(NetValues values) {
    // The number goes up before use, so the first state carries 1 and each later one a higher
    // number, whichever view it is for.
    EXPECT_TRUE(peer.client.SendToRoom(rooms::State{peerView, ++serial, std::move(values)}));
  }
  // Sends a call without arguments; tests whose calls carry arguments build the rooms::Call
  // themselves.
  void PeerCalls(ViewId view, const std::string& name) {
    EXPECT_TRUE(peer.client.SendToRoom(rooms::Call{view, name, static_cast<std::uint8_t>(To::AllViaServer), 0, {}}));
  }

  // The order of these members matters, as they are built from top to bottom: the loopback needs
  // the server, the dialer the loopback, and both clients the dialer. They are destroyed in the
  // reverse order.
  rooms::RoomServer server;
  std::shared_ptr<services::transport::Loopback> loopback = services::transport::Loopback::Make(server);
  // Each call opens another link to the same server, which is how several clients come to share a
  // room. The lambda holds its own share of the loopback, so that lives as long as a client can
  // still dial.
  rooms::RoomClient::Dialer dialer = [link = loopback] { return link->Open(); };
  rooms::RoomClient game{dialer};
  services::NetworkScene scene{game};
  Peer peer{dialer};
  ViewId peerView = 0;
  std::uint32_t serial = 0;
};

TEST_F(NetworkedCarTest, TheOwnCarStreamsItsInputsAndPose) {
  const CarSaveData record = CarSaveData::GetDefaultCar(CarName);
  const Ref<Node> mine = NetworkView::Create(NetworkedCar::RoomTemplate + CarName, {-20, 0, 0}, {},
                                             {record.ToJson(), std::string(CarName), 0});
  ASSERT_TRUE(mine);
  const NetworkedCar& own = mine->Get<NetworkedCar>();
  EXPECT_TRUE(own.isMine);
  EXPECT_EQ(mine->name, "YOU");
  EXPECT_TRUE(own.Controller().canControl);
  const ViewId view = mine->Get<NetworkView>().Number();
  // The view is part of the condition, so the values read below are known to be those of this car.
  ASSERT_TRUE(Until([&] { return !peer.samples.empty() && peer.samples.back().view == view; }));
  const NetValues& values = peer.samples.back().values;
  // Fatal, because the lines below index into the list. It is also the length that SampleOf
  // builds.
  ASSERT_EQ(values.Size(), 32u);
  // Within a metre and not exact, because the car is live and may settle on its wheels before the
  // sample is taken.
  EXPECT_LT(Distance(*values[12].As<Vec3>(), Vec3(-20, 0, 0)), 1.f);
  EXPECT_EQ(values[8].As<int>(), 1);  // drives forward
}

TEST_F(NetworkedCarTest, TheCopyWearsTheOwnersPaintAndGlidesWithinFifteenMetresAndJumpsBeyond) {
  NetworkedCar& copy = PeerCar();
  EXPECT_FALSE(copy.isMine);
  EXPECT_FALSE(copy.Controller().canControl);
  EXPECT_EQ(copy.node.name, "Player_" + std::to_string(peerView));
  const Ref<CarModificationBuilder> paint = copy.node.FindInChildren<CarModificationBuilder>();
  ASSERT_TRUE(paint && paint->saveData());
  EXPECT_EQ(paint->saveData()->bodyColor, "FF0000");

  const Vec3 start = copy.node.Position();
  // The new place is 10 m ahead, within the 15 m over which a copy glides.
  PeerStreams(SampleOf(start + Vec3(0, 0, 10), {}, 1, 2));
  // Waits for the target to arrive, not for the car to get there, so that the next frame shows how
  // the movement begins.
  ASSERT_TRUE(Until([&] { return copy.correctPlayerPos.z > start.z + 5; }));
  RunFrames(1);
  const float moved = copy.node.Position().z - start.z;
  EXPECT_GT(moved, 0.f);
  EXPECT_LT(moved, 9.f);  // part of the way, not a jump
  ASSERT_TRUE(Until([&] { return Distance(copy.node.Position(), start + Vec3(0, 0, 10)) < 1; }));
  EXPECT_TRUE(copy.Controller().AIController);
  // The streamed inputs also reach the copy's controller, although the local player cannot control
  // it.
  EXPECT_EQ(copy.Controller().gasInput, 1);
  EXPECT_EQ(copy.currentGear, 2);  // the controller may shift from there on its own

  // With no newer sample the copy keeps going along the last velocity.
  const Vec3 from = copy.node.Position();
  // The place sent is where the copy already stands, so any further movement comes from the
  // velocity: 4 m/s over 2 s is about 8 m, of which the check asks for more than 3.
  PeerStreams(SampleOf(from, {0, 0, 4}));
  ASSERT_TRUE(Until([&] { return copy.currentVelocity.z > 0; }));
  RunSeconds(2);
  EXPECT_GT(copy.node.Position().z, from.z + 3);

  // About 400 m away, far beyond the 15 m, so a single frame has to bring the copy there.
  PeerStreams(SampleOf({300, 0, 300}));
  ASSERT_TRUE(Until([&] { return copy.correctPlayerPos.x == 300; }));
  RunFrames(1);
  EXPECT_LT(Distance(copy.node.Position(), {300, 0, 300}), 0.5f);
}

TEST_F(NetworkedCarTest, APeersRecordThatCannotBeReadShowsItsCarAsItLeavesTheFactory) {
  // The text breaks off after the key, so there is no value to read. It replaces the red record,
  // so red is never sent here.
  NetworkedCar& copy = PeerCar({20, 0, 0}, "{\"bodyColor\": ");
  const Ref<CarModificationBuilder> paint = copy.node.FindInChildren<CarModificationBuilder>();
  ASSERT_TRUE(paint && paint->saveData());
  // The copy is already named after its owner's view: the stock record is that of the car it was made as.
  EXPECT_EQ(paint->saveData()->name, CarName);
  // Compared with the stock record and not with a fixed colour, so the test holds if the car's
  // factory paint changes.
  EXPECT_EQ(paint->saveData()->bodyColor, CarSaveData::GetDefaultCar(CarName).bodyColor);
}

TEST_F(NetworkedCarTest, AHostileStreamMovesItsCopyNoFasterAndJumpsNoMoreOftenThanARealCar) {
  NetworkedCar& copy = PeerCar({0, 0, 0});
  // 300 m/s, with every fifth sample 30 m aside so that the copy would jump each time.
  Vec3 claimed = copy.node.Position();
  Vec3 last = claimed;
  int jumps = 0;
  float fastest = 0, seconds = 0;
  for (int frame = 0; frame < 150; ++frame) {
    claimed.z += 300 * Time::Step;
    // Frames 0, 5, 10 and so on claim a place 30 m to the side, twice the distance at which a copy
    // jumps, and the next frame claims the old line again.
    PeerStreams(SampleOf(claimed + Vec3(frame % 5 == 0 ? 30.f : 0.f, 0, 0), {0, 0, 300}, 1, 3));
    peer.client.Deliver();
    RunFrames(1);
    // Over the physics steps of the frame.
    const float step = Time::Delta(), steps = std::ceil(step / Time::Step - 0.01f);
    seconds += step;
    const float speed = Distance(copy.node.Position(), last) / (steps * Time::Step);
    last = copy.node.Position();
    // A frame faster than the limit plus 5 percent is booked as a jump. A copy that simply moves
    // too fast therefore shows up as too many jumps, and the bound on their number catches it.
    if (speed > FastestCopy * 1.05f) {
      ++jumps;
    } else {
      fastest = std::max(fastest, speed);
    }
  }
  EXPECT_LE(fastest, FastestCopy * 1.05f);
  // One jump is free and another is allowed per SnapsApart seconds; if that were 2, a run of 5
  // seconds would allow 1 + 2 = 3.
  EXPECT_LE(jumps, 1 + static_cast<int>(seconds / SnapsApart));
}

TEST_F(NetworkedCarTest, ThePeersDecalsShowOnItsCopyAndWhatThisGameLacksIsLeftOut) {
  CarSaveData record = CarSaveData::GetDefaultCar(CarName);
  // The image that this game lacks sits between two that it has, so the test also shows that
  // leaving one out does not stop those after it.
  for (const int image : {2, 4000, 5}) {
    // A new object on each turn, since the record holds pointers and one shared decal would end up
    // with the last image three times.
    auto decal = std::make_shared<Decal>();
    decal->decalIndex = image;
    decal->position = {0, 3, 0};  // Over the roof, thrown down onto it.
    decal->colorHexCode = "00FF00";
    record.decals.push_back(decal);
  }
  peerView = peer.client.NextViewId();
  ASSERT_TRUE(peer.client.SendToRoom(rooms::Create{peerView,
                                                   NetworkedCar::RoomTemplate + CarName,
                                                   {20, 0, 0},
                                                   {},
                                                   {record.ToJson(), std::string(CarName), 0},
                                                   false}));
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Scene::Find<NetworkedCar>()); }));
  RunFrames(3);
  const Ref<CarModificationBuilder> copy = Scene::Find<NetworkedCar>()->node.FindInChildren<CarModificationBuilder>();
  ASSERT_TRUE(copy && copy->decalRuntime);
  const RuntimeDecalsUpdater& runtime = *copy->decalRuntime;
  ASSERT_EQ(runtime.UsedProjectors().size(), 2u);
  EXPECT_EQ(runtime.a_Projector[0]->uv1RectangleIndex, 2);
  // The second projector holds image 5: the decal left out leaves no gap in the list.
  EXPECT_EQ(runtime.a_Projector[1]->uv1RectangleIndex, 5);
  // Fatal, since the next line takes the first vertex and there must be one. There the hex colour
  // 00FF00 has become the bytes 0, 255, 0 with full opacity.
  ASSERT_FALSE(runtime.output->mesh->indices.empty());
  EXPECT_EQ(runtime.output->mesh->vertices.front().color, Color32(0, 255, 0, 255));
}

TEST_F(NetworkedCarTest, TheCopysNameTagFollowsItsBodyAndOutlivesARefittedWheel) {
  // Comes before PeerCar, so that what the name tag is built from is registered by the time the
  // copy appears.
  content::RegisterRoomSocial();
  NetworkedCar& copy = PeerCar();
  const Ref<OpenWorld_PlayerUI> tag = Scene::Find<OpenWorld_PlayerUI>();
  ASSERT_TRUE(tag && tag->target == copy);
  // The copy's wheels were fitted from the owner's record after it was made, and its body sways on its own joint.
  ASSERT_TRUE(tag->targetRenderer) << "the tag shows and hides with the car";
  EXPECT_TRUE(tag->targetRenderer->node.IsWithin(*copy.Controller().chassis)) << tag->targetRenderer->node.name;
  // A tag that follows a wheel, which goes when the wheels are refitted, finds the car's first renderer again.
  const Ref<MeshRenderer> tyre = copy.Controller().FrontLeftWheelTransform->FindInChildren<MeshRenderer>();
  ASSERT_TRUE(tyre);
  tag->targetRenderer = tyre;
  copy.node.FindInChildren<CarModificationBuilder>()->ModifyAllWheels();
  // A Ref to a destroyed object reads as empty. This proves that the refit really took the tyre
  // away, without which the rest of the test would show nothing.
  EXPECT_FALSE(tyre);
  // The tag gets one frame to notice that its renderer is gone and to look for another.
  RunFrames(1);
  ASSERT_TRUE(tag->targetRenderer);
  EXPECT_TRUE(tag->targetRenderer->node.IsWithin(*copy.Controller().chassis));
}

TEST_F(NetworkedCarTest, ABadSampleIsDroppedWholeAndTheGearIsClamped) {
  NetworkedCar& copy = PeerCar();
  const Vec3 good = copy.node.Position() + Vec3(0, 0, 2);
  PeerStreams(SampleOf(good));
  ASSERT_TRUE(Until([&] { return copy.correctPlayerPos == good; }));

  NetValues shortOne = SampleOf({50, 0, 0});
  // Cuts the 32 values to 20; the other bad samples have text in place of the gas, a position that
  // is not a number, and a 33rd value.
  shortOne.items.resize(20);
  NetValues mistyped = SampleOf({50, 0, 0});
  mistyped.items[0] = NetValue(std::string("full"));
  const NetValues notFinite = SampleOf({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  NetValues tooLong = SampleOf({50, 0, 0});
  tooLong.items.emplace_back(1);
  for (NetValues& bad : std::vector{shortOne, mistyped, notFinite, tooLong}) PeerStreams(std::move(bad));
  // This good sample doubles as a marker. It is sent last, so once its gas of 0.5 shows, the four
  // bad ones before it have been dealt with, and the unchanged target proves that no part of them
  // was used.
  PeerStreams(SampleOf(good, {}, 0.5f, 99));
  ASSERT_TRUE(Until([&] { return copy.gasInput == 0.5f; }));
  EXPECT_EQ(copy.correctPlayerPos, good);
  // Gear 99 ends up as the last index of gearSpeed: with six gears that would be 5.
  EXPECT_EQ(copy.currentGear, static_cast<int>(copy.Controller().gearSpeed.size()) - 1);

  // A car that is not in the catalogue is not made at all.
  EXPECT_TRUE(peer.client.SendToRoom(rooms::Create{peer.client.NextViewId(),
                                                   NetworkedCar::RoomTemplate + "Hovercraft",
                                                   {},
                                                   {},
                                                   {std::string("{}"), std::string("Hovercraft"), 0},
                                                   false}));
  PeerStreams(SampleOf(good, {}, 0.25f));
  ASSERT_TRUE(Until([&] { return copy.gasInput == 0.25f; }));
  EXPECT_EQ(Scene::FindAll<NetworkedCar>().size(), 1u);
}

TEST_F(NetworkedCarTest, OnlyTheOwnerParksItsCopiesAndResumingLiftsTheOwnBrakes) {
  NetworkedCar& copy = PeerCar();
  const Ref<Node> mine = NetworkView::Create(NetworkedCar::RoomTemplate + CarName, {-20, 0, 0}, {},
                                             {CarSaveData::GetDefaultCar(CarName).ToJson(), std::string(CarName), 0});
  ASSERT_TRUE(mine);
  NetworkedCar& own = mine->Get<NetworkedCar>();
  RunFrames(3);
  // The reference for the checks below, read while the car runs freely.
  const float drag = own.node.FindInChildren<Rigidbody>()->drag;

  // Sent before the call for the peer's own car, so by the time that one has taken effect this one
  // has been handled too, and the own car's brake can be checked at once.
  PeerCalls(mine->Get<NetworkView>().Number(), "Pause");  // not the peer's car
  PeerCalls(peerView, "Pause");
  ASSERT_TRUE(Until([&] { return copy.brakeInput == 1; }));
  EXPECT_EQ(copy.handbrakeInput, 1);
  EXPECT_EQ(own.brakeInput, 0);

  engine::Stage::Get().SendPause(true);
  // The value is 0 after the pause begins and 1 after it ends, as the two checks show.
  EXPECT_EQ(own.paused, 0);
  RunFrames(1);
  // A paused own car is held by ten times its drag. Resuming has to restore the exact value, or
  // repeated pauses would leave the car slower and slower.
  EXPECT_FLOAT_EQ(own.node.FindInChildren<Rigidbody>()->drag, drag * 10);
  engine::Stage::Get().SendPause(false);
  RunFrames(1);
  EXPECT_EQ(own.paused, 1);
  EXPECT_FLOAT_EQ(own.node.FindInChildren<Rigidbody>()->drag, drag);
}

TEST_F(NetworkedCarTest, SeatsAreTakenOnlyByThePlayerNamedAndFreedWhenAPassengerLeaves) {
  NetworkedCar& copy = PeerCar();
  const std::string owner = peer.client.LocalPlayer().userId;
  // The arguments are in or out, driver or passenger, and the user id of the player meant, which
  // need not be the sender's.
  const auto enterExit = [&](bool in, bool driver, const std::string& who) {
    EXPECT_TRUE(peer.client.SendToRoom(
        rooms::Call{peerView, "_EnterExitCar", static_cast<std::uint8_t>(To::AllViaServer), 0, {in, driver, who}}));
    RunFrames(3);
    // The condition never holds, so this just keeps delivering for 0.2 s. A refused call changes
    // nothing that could be waited for, and the result is ignored for that reason.
    Until([] { return false; }, 0.2f);
  };
  enterExit(true, true, owner);
  EXPECT_TRUE(copy.isDriverIn) << "the owner drives";
  enterExit(true, false, "someone-else");
  EXPECT_EQ(copy.occupiedSeats, 0) << "nobody may seat another player";
  // A player with no walking character here still takes a seat.
  enterExit(true, false, owner);
  EXPECT_EQ(copy.occupiedSeats, 1);
  enterExit(false, false, owner);
  EXPECT_EQ(copy.occupiedSeats, 0);

  // A third player who rides along and then leaves the room frees the seat on every copy.
  Peer rider{dialer};
  rider.client.SetNickname("Rider");
  ASSERT_TRUE(rider.client.Connect("2.2.5"));
  ASSERT_TRUE(Until([&] {
    rider.client.Deliver();
    return rider.client.State() == RoomsState::OnMaster;
  }));
  ASSERT_TRUE(rider.client.Join("Hall", ""));
  ASSERT_TRUE(Until([&] {
    rider.client.Deliver();
    return game.Players().size() == 3;
  }));
  const std::string riderId = rider.client.LocalPlayer().userId;
  // The rider sends this itself, since a call that seats someone other than its sender is refused.
  EXPECT_TRUE(rider.client.SendToRoom(
      rooms::Call{peerView, "_EnterExitCar", static_cast<std::uint8_t>(To::AllViaServer), 0, {true, false, riderId}}));
  ASSERT_TRUE(Until([&] {
    rider.client.Deliver();
    return copy.occupiedSeats == 1;
  }));
  // Leaves without an exit call, so the seat can be freed only by the news that the player has
  // gone.
  rider.client.Leave();
  ASSERT_TRUE(Until([&] { return game.Players().size() == 2; }));
  RunFrames(2);
  EXPECT_EQ(copy.occupiedSeats, 0);
}

TEST_F(NetworkedCarTest, APoliceGhostShowsOnlyWhileItsPoliceCarChases) {
  const std::string path = GhostCar::PathOf("Police_Premium_Corvette_Police");
  // The leading Police_ gives way to Ghost_ while the _Police at the end stays, so the name must
  // not be changed by replacing every match.
  EXPECT_EQ(path, "Cars/Ghost_Premium_Corvette_Police");
  peerView = peer.client.NextViewId();
  ASSERT_TRUE(peer.client.SendToRoom(rooms::Create{peerView, path, {30, 0, 5}, {}, {}, false}));
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Scene::Find<GhostCar>()); }));
  RunFrames(2);
  GhostCar& ghost = *Scene::Find<GhostCar>();
  EXPECT_FALSE(ghost.GhostRenderer->IsActiveSelf()) << "a patrol is not seen";

  // Sends the police car's state as a number: 1 shows the ghost, 0 hides it.
  const auto call = [&](int aiType) {
    EXPECT_TRUE(peer.client.SendToRoom(
        rooms::Call{peerView, "ToggleRenderers", static_cast<std::uint8_t>(To::OthersBuffered), 0, {aiType}}));
  };
  call(1);
  ASSERT_TRUE(Until([&] { return ghost.GhostRenderer->IsActiveSelf(); })) << "the chase is";
  // A ghost's stream is just a position and a rotation, not the 32 values of a player's car.
  PeerStreams({Vec3(80, 0, 5), Quat()});
  ASSERT_TRUE(Until([&] { return Distance(ghost.node.Position(), Vec3(80, 0, 5)) < 0.5f; })) << "where the car is";
  call(0);
  ASSERT_TRUE(Until([&] { return !ghost.GhostRenderer->IsActiveSelf(); })) << "and gone with the chase";
}

TEST_F(NetworkedCarTest, TheOwnGhostSitsOnItsChasingPoliceCarAndStreamsWhereItIs) {
  const Ref<Node> police = Resources::LoadTemplate("Cars/Police_Premium_Corvette_Police").Create();
  ASSERT_TRUE(police);
  police->SetPose({40, 0.5f, 0}, {});
  VKT_AICarController& ai = police->Get<VKT_AICarController>();
  const Ref<Node> made = NetworkView::Create(GhostCar::PathOf("Police_Premium_Corvette_Police"), {}, {});
  ASSERT_TRUE(made);
  GhostCar& ghost = made->Get<GhostCar>();
  // Tied by hand because the ghost is created directly here; a police car set up by CarBuilder
  // comes with its ghost already tied.
  ghost.Target = ai;
  RunFrames(2);
  ai.ChangeAIType(VKT_AICarController::AIType::FollowWaypoints, nullptr);
  RunFrames(2);
  // The police car stands at x = 40, so a ghost near the origin shows that it does not follow a
  // patrol.
  EXPECT_LT(Length(ghost.node.Position()), 0.01f) << "at the origin while it patrols";
  ai.ChangeAIType(VKT_AICarController::AIType::ChaseTarget, nullptr);
  RunFrames(2);
  EXPECT_LT(Distance(ghost.node.Position(), police->Position()), 0.01f);
  // The owner already sees the police car itself, so its ghost follows the chase but stays hidden
  // here.
  EXPECT_FALSE(ghost.GhostRenderer->IsActiveSelf()) << "never on its owner's screen";
  const ViewId view = made->Get<NetworkView>().Number();
  ASSERT_TRUE(Until([&] { return !peer.samples.empty() && peer.samples.back().view == view; }));
}

TEST_F(NetworkedCarTest, APoliceCarBuiltInARoomBringsItsGhostAndAPlayersCarNone) {
  // Spawned with the room already joined, so the missing ghost comes from the kind of car and not
  // from being offline.
  Spawn(CarName);
  EXPECT_FALSE(Scene::Find<GhostCar>()) << "a player's car";
  const Ref<Node> police = Resources::LoadTemplate("Cars/Police_Premium_Corvette_Police").Create();
  ASSERT_TRUE(police);
  // Set before the set-up, because the record on the next line is looked up by this name.
  police->name = "Police_Premium_Corvette_Police";
  // The 2 is the spawn point's index, which the last check finds again on the networked car.
  police->Get<CarBuilder>().SetupCar(CarSaveData::GetDefaultCar(police->name).ToJson(), 2, true, false,
                                     GameType::OPEN_WORLD, false);
  const Ref<GhostCar> ghost = Scene::Find<GhostCar>();
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->node.name, "Ghost_Premium_Corvette_Police");
  EXPECT_EQ(ghost->Target, police->Find<VKT_AICarController>());
  EXPECT_EQ(police->Get<NetworkedCar>().PoliceSpawnpointIndex, 2);
}

TEST_F(NetworkedCarTest, APlayersDroneFliesOnEveryScreenInItsOwnersPaintAndHidesWhileTheOwnerDrives) {
  content::RegisterDrones();
  DroneSaveData drone = DroneSaveData::GetDefaultDrone("Drone_02");
  drone.bodyColor = "00FF00";
  const CarSaveData record = CarSaveData::GetDefaultCar(CarName);
  // A player with a drone adds its name and its record after the three usual values; other cars in
  // these tests leave the two out.
  const Ref<Node> mine = NetworkView::Create(NetworkedCar::RoomTemplate + CarName, {-20, 0, 0}, {},
                                             {record.ToJson(), std::string(CarName), 0, drone.name, drone.ToJson()});
  ASSERT_TRUE(mine);
  NetworkedCar& own = mine->Get<NetworkedCar>();
  ASSERT_TRUE(own.playerDrone && own.droneScript);
  EXPECT_EQ(own.playerDrone->name, "Me_Drone");
  EXPECT_FALSE(own.playerDrone->IsActiveSelf());
  EXPECT_EQ(own.playerDrone->Find<DroneModificationBuilder>()->saveData()->bodyColor, "00FF00");

  // Flying it parks the car; the stream carries it.
  RunFrames(3);
  // Flying is a state of the car's component, so the same call shows the drone and stops the
  // engine, and false undoes both.
  own.SetDroneState(true);
  EXPECT_FALSE(own.Controller().engineRunning);
  EXPECT_TRUE(own.playerDrone->IsActiveSelf());
  own.playerDrone->SetPosition({-20, 6, 5});
  own.droneleftJoystick = {0, 0.5f};
  const ViewId view = mine->Get<NetworkView>().Number();
  // Samples from before the flight are in the list as well, so the wait asks for the flag at 23.
  // The check for an empty list comes first, as back() needs an element.
  ASSERT_TRUE(Until([&] {
    return !peer.samples.empty() && peer.samples.back().view == view &&
           peer.samples.back().values[23].As<bool>() == true;
  }));
  const NetValues& sent = peer.samples.back().values;
  EXPECT_LT(Distance(*sent[19].As<Vec3>(), Vec3(-20, 6, 5)), 1.f);
  EXPECT_EQ(*sent[22].As<Vec2>(), Vec2(0, 0.5f));
  own.SetDroneState(false);
  EXPECT_FALSE(own.playerDrone->IsActiveSelf());
  // Starting up may take a while, so an engine that is still starting counts too.
  EXPECT_TRUE(own.Controller().engineRunning || own.Controller().engineStarting);

  // The peer's copy: hidden until the peer flies it, then eased toward the streamed place, on the peer's sticks.
  CarSaveData red = CarSaveData::GetDefaultCar(CarName);
  peerView = peer.client.NextViewId();
  ASSERT_TRUE(peer.client.SendToRoom(rooms::Create{peerView,
                                                   NetworkedCar::RoomTemplate + CarName,
                                                   {20, 0, 0},
                                                   {},
                                                   {red.ToJson(), std::string(CarName), 0, drone.name, drone.ToJson()},
                                                   false}));
  ASSERT_TRUE(Until([&] { return Scene::FindAll<NetworkedCar>().size() == 2; }));
  RunFrames(3);
  Ref<NetworkedCar> theirs;
  for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
    // Picks the copy by ownership, so the order in which the cars are found does not matter.
    if (!car->isMine) theirs = car;
  }
  ASSERT_TRUE(theirs);
  NetworkedCar& copy = *theirs;
  ASSERT_TRUE(copy.playerDrone);
  EXPECT_EQ(copy.playerDrone->name, "Peer_Drone");
  EXPECT_FALSE(copy.playerDrone->IsActiveSelf());
  NetValues flying = SampleOf({20, 0, 0});
  flying.items[19] = NetValue(Vec3(20, 8, 10));
  flying.items[21] = NetValue(Vec2(1, 0));
  flying.items[23] = NetValue(true);
  PeerStreams(flying);
  ASSERT_TRUE(Until([&] { return copy.playerDrone->IsActiveSelf(); }));
  // A stick fully to the right, x = 1, gives exactly the full turning force, the measure for the
  // oversized values below.
  EXPECT_FLOAT_EQ(copy.droneScript->turnForce, copy.droneScript->turnSensitivty);
  ASSERT_TRUE(Until([&] { return Distance(copy.playerDrone->Position(), Vec3(20, 8, 10)) < 1.5f; }));
  // Sticks past their travel fly no faster than full sticks.
  flying.items[21] = NetValue(Vec2(40, -40));
  flying.items[22] = NetValue(Vec2(-40, 40));
  PeerStreams(flying);
  // The joystick field keeps the streamed -40 as it came, so it can be waited for; the limit is
  // applied where the sticks become forces, which is why 40 turns the drone no harder than 1 did.
  ASSERT_TRUE(Until([&] { return copy.droneleftJoystick.x < -1; }));
  RunFrames(2);
  EXPECT_FLOAT_EQ(copy.droneScript->turnForce, copy.droneScript->turnSensitivty);
  EXPECT_LE(copy.droneScript->driveInput, 0);
  EXPECT_GE(copy.droneScript->driveInput, -copy.droneScript->backwardSpeed);
  EXPECT_GE(copy.droneScript->strafeInput, -copy.droneScript->leftSpeed);
  EXPECT_LE(copy.droneScript->liftInput, copy.droneScript->riseSpeed);
  // A plain sample has false at place 23, which is enough to hide the drone again.
  PeerStreams(SampleOf({20, 0, 0}));
  ASSERT_TRUE(Until([&] { return !copy.playerDrone->IsActiveSelf(); }));

  // A drone that no one here knows of gives no copy; the car comes all the same.
  ASSERT_TRUE(peer.client.SendToRoom(
      rooms::Create{peer.client.NextViewId(),
                    NetworkedCar::RoomTemplate + CarName,
                    {40, 0, 0},
                    {},
                    {red.ToJson(), std::string(CarName), 0, std::string("Drone_99"), std::string("{}")},
                    false}));
  ASSERT_TRUE(Until([&] { return Scene::FindAll<NetworkedCar>().size() == 3; }));
  for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
    // The new car is told from the other two by its place, as they are about 20 and 60 m away from
    // it.
    if (Distance(car->node.Position(), Vec3(40, 0, 0)) < 5) EXPECT_FALSE(car->playerDrone);
  }
}

}  // namespace
}  // namespace tavix
