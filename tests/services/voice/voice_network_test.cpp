// Voice beside real rooms, in this process and through a tavix-server.
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "services/rooms/room_client.h"
#include "services/rooms/room_server.h"
#include "services/transport/transport.h"
#include "services/voice/voice_transport.h"
#include "support/test_server.h"
#include "voice_fixture.h"

namespace tavix::services {
namespace {

using testing::IsEmpty;

enum class Way { Embedded, Served };

/// Rooms and voice, as the game finds them.
class Services {
 public:
  explicit Services(Way way) {
    if (way == Way::Served) {
      server_.emplace();
      return;
    }
    const std::string key = VoiceTokenKey();
    voice_.emplace(key, LinkVoiceToRooms(rooms_, key));
    roomsLoopback_ = transport::Loopback::Make(rooms_);
    voiceLoopback_ = transport::Loopback::Make(*voice_);
  }

  rooms::RoomClient::Dialer Dialer(transport::Service service) {
    if (server_) return [port = server_->Port(), service] { return transport::Dial("127.0.0.1", port, service); };
    auto loopback = service == transport::Service::Rooms ? roomsLoopback_ : voiceLoopback_;
    return [loopback] { return loopback->Open(); };
  }

 private:
  std::optional<TestServer> server_;
  rooms::RoomServer rooms_;
  std::optional<VoiceEndpoint> voice_;
  std::shared_ptr<transport::Loopback> roomsLoopback_, voiceLoopback_;
};

struct NetworkPlayer {
  NetworkPlayer(Services& services, std::string name)
      : rooms(services.Dialer(transport::Service::Rooms)),
        voice(name, std::make_shared<VoiceConnection>(services.Dialer(transport::Service::Voice)),
              [this](std::string question, std::function<void(std::string)> answered) {
                rooms.AskAboutSeat(std::move(question), std::move(answered));
              }) {}

  rooms::RoomClient rooms;
  TestPlayer voice;
};

class VoiceNetworkTest : public testing::TestWithParam<Way> {
 protected:
  NetworkPlayer& InRoom(const std::string& name, const std::string& room) {
    NetworkPlayer& player = players_.emplace_back(services_, name);
    EXPECT_TRUE(player.rooms.Connect("2.2.5"));
    EXPECT_TRUE(PumpUntil([&] { return player.rooms.State() == RoomsState::OnMaster; }));
    const bool exists = std::ranges::any_of(
        players_, [&](const NetworkPlayer& other) { return &other != &player && other.rooms.Room().name == room; });
    EXPECT_TRUE(exists ? player.rooms.Join(room, "") : player.rooms.Create(room, {}));
    EXPECT_TRUE(PumpUntil([&] { return player.rooms.State() == RoomsState::InRoom; }));
    player.voice.client.Login(name, name, player.voice.Note("login"));
    EXPECT_TRUE(PumpUntil([&] { return player.voice.client.LoginState() == VoiceLoginState::LoggedIn; }));
    return player;
  }
  bool Joins(NetworkPlayer& player, const std::string& channel) {
    player.voice.Take();
    player.voice.client.Join(channel, player.voice.Note("join"));
    EXPECT_TRUE(PumpUntil([&] { return !player.voice.log.empty(); }));
    return player.voice.Take() == std::vector<std::string>{"join done"};
  }

  /// In real time, with each mouth saying a frame every 20 ms.
  [[nodiscard]] bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (NetworkPlayer& player : players_) {
        player.voice.mouth->Tick(1);
        player.rooms.Deliver();
        player.voice.client.Deliver();
      }
    }
    return true;
  }

  Services services_{GetParam()};
  std::deque<NetworkPlayer> players_;
};

TEST_P(VoiceNetworkTest, AToneReachesTheRoomsChannelAndNoOutsider) {
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  NetworkPlayer& alice = InRoom("alice", "Desert Kings");
  NetworkPlayer& bob = InRoom("bob", "Desert Kings");
  NetworkPlayer& olive = InRoom("olive", "Another room");
  EXPECT_TRUE(Joins(alice, channel));
  EXPECT_TRUE(Joins(bob, channel));
  EXPECT_FALSE(Joins(olive, channel)) << "a pass goes only to a member of that room";
  EXPECT_TRUE(Joins(olive, VoiceChannelOfRoom("Another room")));
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 2; }));

  alice.voice.mouth->Say(1);
  alice.voice.mouth->Say(0.4, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.mouth->frames.empty(); }));
  ASSERT_TRUE(PumpUntil([&] { return !bob.voice.Find("alice")->speaking; }, 2));
  EXPECT_GT(bob.voice.ears->Amplitude(440), 3000);
  EXPECT_LT(bob.voice.ears->Amplitude(1000), 300);
  EXPECT_THAT(olive.voice.ears->heard, IsEmpty());
  EXPECT_EQ(bob.voice.Take(), (std::vector<std::string>{"speaking alice", "silent alice"}));

  bob.rooms.Disconnect();
  alice.voice.Take();
  bob.voice.client.Leave();
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 1; }));
  EXPECT_EQ(alice.voice.Take(), (std::vector<std::string>{"leaving bob"}));
  EXPECT_FALSE(Joins(bob, channel)) << "out of the room, out of its channel";
}

TEST_P(VoiceNetworkTest, WhoeverLeavesTheRoomIsPutOutOfItsChannelAndHearsNoMore) {
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  NetworkPlayer& alice = InRoom("alice", "Desert Kings");
  NetworkPlayer& bob = InRoom("bob", "Desert Kings");
  ASSERT_TRUE(Joins(alice, channel));
  ASSERT_TRUE(Joins(bob, channel));
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 2; }));
  alice.voice.Take();
  bob.voice.Take();

  // Bob leaves the room but not, by himself, its channel.
  ASSERT_TRUE(bob.rooms.Leave());
  ASSERT_TRUE(PumpUntil([&] { return bob.rooms.State() == RoomsState::OnMaster; }));
  alice.voice.mouth->Say(1);
  ASSERT_TRUE(PumpUntil([&] { return bob.voice.client.Channel().empty(); }));
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 1; }));
  EXPECT_THAT(alice.voice.Take(), testing::Contains("leaving bob"));
  EXPECT_EQ(bob.voice.Take(), (std::vector<std::string>{"leaving alice", "leaving bob"}));
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.mouth->frames.empty(); }));
  EXPECT_THAT(bob.voice.ears->heard, IsEmpty());
  EXPECT_FALSE(Joins(bob, channel));

  // Back in the room, he may come back in.
  ASSERT_TRUE(bob.rooms.Join("Desert Kings", ""));
  ASSERT_TRUE(PumpUntil([&] { return bob.rooms.State() == RoomsState::InRoom; }));
  EXPECT_TRUE(Joins(bob, channel));
}

INSTANTIATE_TEST_SUITE_P(, VoiceNetworkTest, testing::Values(Way::Embedded, Way::Served),
                         [](const auto& info) { return info.param == Way::Embedded ? "Embedded" : "Served"; });

}  // namespace
}  // namespace tavix::services
