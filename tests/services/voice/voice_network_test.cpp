// Voice beside real rooms, in this process and through a tavix-server.
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "platform/time.h"
#include "services/backend/client/backend_transport.h"
#include "services/rooms/room_client.h"
#include "services/rooms/room_server.h"
#include "services/transport/transport.h"
#include "services/voice/voice_protocol.h"
#include "services/voice/voice_tokens.h"
#include "services/voice/voice_transport.h"
#include "support/backend_player.h"
#include "support/test_server.h"
#include "voice_fixture.h"

namespace tavix::services {
namespace {

using testing::IsEmpty;

// Where the services run: Embedded keeps them in this process behind loopbacks, Served starts a
// test server and dials it over local TCP. Each test below runs once for each.
enum class Way { Embedded, Served };

/// The players are guests, each with a key of its own.
std::string KeyOf(const std::string& name) { return "key of " + name; }
// The account follows from the key, so a test can work out a guest's account from the name alone,
// while proving it takes the key itself.
std::string Guest(const std::string& name) { return GuestVoiceAccount(KeyOf(name)); }

/// Rooms and voice, as the game finds them.
class Services {
 public:
  // With a server of its own, the embedded voice service and both loopbacks stay empty, and Dialer
  // must not reach for them.
  explicit Services(Way way) {
    if (way == Way::Served) {
      server_.emplace();
      return;
    }
    // Taken once and handed to both sides, because without a setting each call makes a new key.
    // With two calls the voice service would refuse the passes signed for the rooms.
    const std::string key = VoiceTokenKey();
    voice_.emplace(key, LinkVoiceToRooms(rooms_, key), VoiceLimits{}, AccountOfTestSession);
    roomsLoopback_ = transport::Loopback::Make(rooms_);
    voiceLoopback_ = transport::Loopback::Make(*voice_);
  }

  rooms::RoomClient::Dialer Dialer(transport::Service service) {
    // The port and the service are captured by value, so the dialer can be called again later
    // without this object.
    if (server_) return [port = server_->Port(), service] { return transport::Dial("127.0.0.1", port, service); };
    auto loopback = service == transport::Service::Rooms ? roomsLoopback_ : voiceLoopback_;
    return [loopback] { return loopback->Open(); };
  }

 private:
  std::optional<TestServer> server_;

 public:
  // Null when the services are embedded. A test uses this to tell whether there is a real backend
  // to register an account with.
  const TestServer* Server() const { return server_ ? &*server_ : nullptr; }

 private:
  // Declared before the voice service and the loopbacks that are built on it, so that it is
  // destroyed after them.
  rooms::RoomServer rooms_;
  std::optional<VoiceEndpoint> voice_;
  std::shared_ptr<transport::Loopback> roomsLoopback_, voiceLoopback_;
};

// One player with a connection to the rooms and another to voice. The callback given to the voice
// client holds the address of this object, so it must never be moved or copied once built.
struct NetworkPlayer {
  NetworkPlayer(Services& services, std::string name)
      : rooms(services.Dialer(transport::Service::Rooms)),
        voice(Guest(name), std::make_shared<VoiceConnection>(services.Dialer(transport::Service::Voice)),
              [this](std::string question, std::function<void(std::string)> answered) {
                // Questions about a seat travel over the player's own rooms connection, so the
                // answer depends on where the rooms see this player sitting.
                rooms.AskAboutSeat(std::move(question), std::move(answered));
              }) {
    // Replaces the prover that TestPlayer installs, which would offer a session. A guest is proved
    // by its key, whatever account is asked about.
    voice.client.SetProver([key = KeyOf(name)](const std::string&) { return key; });
  }

  rooms::RoomClient rooms;
  TestPlayer voice;
};

// Runs players against the services in real time. Nothing reaches a client until PumpUntil
// delivers it, so each helper starts an action and then pumps until its effect shows.
class VoiceNetworkTest : public testing::TestWithParam<Way> {
 protected:
  // Seated and logged in to voice, but not yet in a channel: that step is left to Joins, whose
  // outcome the tests check.
  NetworkPlayer& InRoom(const std::string& name, const std::string& room) {
    NetworkPlayer& player = Seated(name, room);
    player.voice.client.Login(Guest(name), name, player.voice.Note("login"));
    EXPECT_TRUE(PumpUntil([&] { return player.voice.client.LoginState() == VoiceLoginState::LoggedIn; }));
    return player;
  }
  /// In the room, not yet in voice.
  NetworkPlayer& Seated(const std::string& name, const std::string& room) {
    NetworkPlayer& player = players_.emplace_back(services_, name);
    EXPECT_TRUE(player.rooms.Connect("2.2.5"));
    EXPECT_TRUE(PumpUntil([&] { return player.rooms.State() == RoomsState::OnMaster; }));
    // The first player to name a room creates it and later ones join it. The new player is already
    // in the list, hence the comparison of addresses.
    const bool exists = std::ranges::any_of(
        players_, [&](const NetworkPlayer& other) { return &other != &player && other.rooms.Room().name == room; });
    EXPECT_TRUE(exists ? player.rooms.Join(room, "") : player.rooms.Create(room, {}));
    EXPECT_TRUE(PumpUntil([&] { return player.rooms.State() == RoomsState::InRoom; }));
    return player;
  }
  /// How a login as `account`, proved by `proof`, ends.
  std::string LogsIn(NetworkPlayer& player, const std::string& account, const std::string& proof) {
    // Emptied first, so that the line found below belongs to this attempt. The state changes are
    // logged as "state logging in" and the like, which do not begin with "login ".
    player.voice.Take();
    // The new proof stays in place after the call, so later logins of this player use it too.
    player.voice.client.SetProver([proof](const std::string&) { return proof; });
    player.voice.client.Login(account, "Someone", player.voice.Note("login"));
    EXPECT_TRUE(PumpUntil([&] {
      const std::vector<std::string>& log = player.voice.log;
      return std::ranges::any_of(log, [](const std::string& line) { return line.starts_with("login "); });
    }));
    const std::vector<std::string> log = player.voice.Take();
    return *std::ranges::find_if(log, [](const std::string& line) { return line.starts_with("login "); });
  }
  bool Joins(NetworkPlayer& player, const std::string& channel) {
    player.voice.Take();
    player.voice.client.Join(channel, player.voice.Note("join"));
    EXPECT_TRUE(PumpUntil([&] { return !player.voice.log.empty(); }));
    // The result must be the only line logged. Members already in the channel are not announced to
    // a newcomer, but an unrelated event in the same round would turn this false, so call it while
    // the channel is quiet.
    return player.voice.Take() == std::vector<std::string>{"join done"};
  }

  /// A connection of the test's own to the voice service, which speaks the protocol by hand.
  std::unique_ptr<VoiceConnection> HandMade() {
    auto link = std::make_unique<VoiceConnection>(services_.Dialer(transport::Service::Voice));
    link->Open();
    EXPECT_TRUE(PumpUntil([&] { return !link->Opening(); }));
    // Opening ends on failure as well as on success; only a connection number other than 0 means
    // that the link stands.
    EXPECT_NE(link->Connection(), 0u);
    return link;
  }
  /// Sends `message` and returns the answers, once there is one.
  std::vector<VoiceMessage> Exchange(VoiceConnection& link, const VoiceMessage& message) {
    // Sent as reliable. The wait ends with the first batch that holds anything, so a message
    // arriving later turns up in the next exchange.
    link.Send(EncodeVoiceMessage(message), true);
    std::vector<VoiceMessage> answers;
    EXPECT_TRUE(PumpUntil([&] {
      for (const std::string& bytes : link.Receive()) answers.push_back(*DecodeVoiceMessage(bytes));
      return !answers.empty();
    }));
    return answers;
  }
  /// Logged in as `seated`'s guest and in the channel of the room where it sits, by passes honestly asked for.
  std::unique_ptr<VoiceConnection> HandMadeInChannel(NetworkPlayer& seated, const std::string& name,
                                                     const std::string& channel) {
    // Takes the steps of a real client one by one: prove the account for a login pass, log in with
    // it, ask the rooms for a join pass over the seated player's connection, then join with that.
    std::unique_ptr<VoiceConnection> link = HandMade();
    const std::vector<VoiceMessage> login =
        Exchange(*link, WantToken{1, VoiceAccess::Login, Guest(name), "", KeyOf(name)});
    EXPECT_EQ(Exchange(*link, LogIn{1, std::get<TokenGiven>(login.at(0)).token, name}).size(), 1u);
    std::optional<std::string> pass;
    seated.rooms.AskAboutSeat(SeatQuestion(Guest(name), channel), [&](std::string answer) { pass = answer; });
    EXPECT_TRUE(PumpUntil([&] { return pass.has_value(); }));
    // An empty pass stands for an answer that never came, so the join is refused and the check
    // below reports it.
    const std::vector<VoiceMessage> joined = Exchange(*link, JoinChannel{2, pass.value_or("")});
    EXPECT_TRUE(std::get<Joined>(joined.at(0)).accepted);
    return link;
  }

  /// In real time, with each mouth saying a frame every 20 ms.
  [[nodiscard]] bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
    // The condition is tested before the deadline and before the first sleep, so one that already
    // holds costs no round. It may have side effects, as in Exchange, where it reads the link.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (NetworkPlayer& player : players_) {
        // One frame a round instead of the usual two, as a round sleeps at least 20 ms and speech
        // has 50 frames a second. A second of speech therefore takes at least 50 rounds.
        player.voice.mouth->Tick(1);
        player.rooms.Deliver();
        player.voice.client.Deliver();
      }
    }
    return true;
  }

  // Declared before the players, so that they are destroyed while the services still stand.
  Services services_{GetParam()};
  // A deque, because the helpers hand out references to players, and adding at the end of a deque
  // leaves those valid.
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
  // Alice has to list Bob before she speaks, so that the whole tone has a listener.
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 2; }));

  alice.voice.mouth->Say(1);
  // Twenty frames of silence after the tone, for the detector to decide that speech has ended.
  // Without them Bob would never log "silent".
  alice.voice.mouth->Say(0.4, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.mouth->frames.empty(); }));
  // An empty mouth says only that the frames were recorded; the last of them may still be on their
  // way to Bob.
  ASSERT_TRUE(PumpUntil([&] { return !bob.voice.Find(Guest("alice"))->speaking; }, 2));
  // The tone is spoken at amplitude 8000, so the bound leaves room for losses from coding and
  // timing. The low value at 1000 Hz shows that it was this tone and not noise.
  EXPECT_GT(bob.voice.ears->Amplitude(440), 3000);
  EXPECT_LT(bob.voice.ears->Amplitude(1000), 300);
  EXPECT_THAT(olive.voice.ears->heard, IsEmpty());
  EXPECT_EQ(bob.voice.Take(), (std::vector<std::string>{"speaking " + Guest("alice"), "silent " + Guest("alice")}));

  bob.rooms.Disconnect();
  // Drops the lines about her own speech, so that the departure is the only one left to compare.
  alice.voice.Take();
  bob.voice.client.Leave();
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 1; }));
  EXPECT_EQ(alice.voice.Take(), (std::vector<std::string>{"leaving " + Guest("bob")}));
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
  // Sound is under way while Bob is being put out. Had the service relayed it to him after his
  // seat ended, his ears would hold samples.
  alice.voice.mouth->Say(1);
  ASSERT_TRUE(PumpUntil([&] { return bob.voice.client.Channel().empty(); }));
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.client.Participants().size() == 1; }));
  // Contains, not equality, since the lines about her own speech may stand before or after this
  // one.
  EXPECT_THAT(alice.voice.Take(), testing::Contains("leaving " + Guest("bob")));
  EXPECT_EQ(bob.voice.Take(), (std::vector<std::string>{"leaving " + Guest("alice"), "leaving " + Guest("bob")}));
  // The whole second must have been spoken before empty ears prove anything.
  ASSERT_TRUE(PumpUntil([&] { return alice.voice.mouth->frames.empty(); }));
  EXPECT_THAT(bob.voice.ears->heard, IsEmpty());
  EXPECT_FALSE(Joins(bob, channel));

  // Back in the room, he may come back in.
  ASSERT_TRUE(bob.rooms.Join("Desert Kings", ""));
  ASSERT_TRUE(PumpUntil([&] { return bob.rooms.State() == RoomsState::InRoom; }));
  EXPECT_TRUE(Joins(bob, channel));
}

TEST_P(VoiceNetworkTest, NobodyLogsInAsAnotherAndAClaimNeverLocksTheOwnerOut) {
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  NetworkPlayer& bob = InRoom("bob", "Desert Kings");
  NetworkPlayer& mallory = Seated("mallory", "Desert Kings");
  // Mallory reads Bob's account from the room, and claims it without his key.
  for (const std::string& proof : {KeyOf("mallory"), Guest("bob"), std::string()})
    EXPECT_EQ(LogsIn(mallory, Guest("bob"), proof), "login failed") << proof;
  // Her seat in the room is genuine, so what stops her here is the missing login.
  EXPECT_FALSE(Joins(mallory, channel));

  // An account is proved by its session with the backend, which only its owner holds.
  std::string account, session;
  std::optional<BackendPlayer> sara;
  TempFolder device;
  // A server has a real backend, so an account is registered there. Embedded, the test's own rule
  // applies, by which "session of X" proves X, and any account name will do.
  if (const TestServer* server = services_.Server()) {
    sara.emplace(DialBackend(server->Address(), device.Path() / "pin"), device.Path());
    ASSERT_EQ(sara->Register("sara@example.org"), BackendStatus::Ok);
    std::tie(account, session) = sara->client.Session().value();
  } else {
    account = "5ac0ffee";
    session = SessionOf(account);
  }
  NetworkPlayer& owner = Seated("sara", "Desert Kings");
  // Embedded, the last proof reads "session of 5ac0ffeex", a well-formed session, but of the
  // account 5ac0ffeex and not the one claimed.
  for (const std::string& proof : {KeyOf("mallory"), account, SessionOf(account) + "x"})
    EXPECT_EQ(LogsIn(mallory, account, proof), "login failed") << proof;
  // Comes after the failed claims on purpose: they must not have blocked the account for its
  // owner.
  EXPECT_EQ(LogsIn(owner, account, session), "login done");
  EXPECT_TRUE(Joins(owner, channel));
  EXPECT_TRUE(Joins(bob, channel));
  ASSERT_TRUE(PumpUntil([&] { return bob.voice.Find(account) != nullptr; }));

  // The owner again, from a new connection while the old one lingers: the new one takes the place.
  NetworkPlayer& again = Seated("sara again", "Desert Kings");
  EXPECT_EQ(LogsIn(again, account, session), "login done");
  EXPECT_TRUE(Joins(again, channel));
  ASSERT_TRUE(PumpUntil([&] { return owner.voice.client.Channel().empty(); }));
  // Bob must see the account once: the new connection replaces the old member and does not stand
  // beside it.
  EXPECT_EQ(std::ranges::count_if(bob.voice.client.Participants(),
                                  [&](const VoiceParticipant& who) { return who.account == account; }),
            1);
}

TEST_P(VoiceNetworkTest, AHandMadeClientGetsNowhereWithPassesThatTheServiceDidNotSign) {
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  NetworkPlayer& bob = InRoom("bob", "Desert Kings");
  ASSERT_TRUE(Joins(bob, channel));
  // Mallory speaks the protocol by hand, signing passes with a key of her own, or naming one that has run out.
  std::unique_ptr<VoiceConnection> mallory = HandMade();
  const auto exchange = [&](const VoiceMessage& message) { return Exchange(*mallory, message); };
  const VoiceTokens own("a key of Mallory's own, of 32 bytes and more");
  // A minute ahead, so that none of these passes can be refused for its age.
  const std::int64_t later = Clock::NowMs() + 60'000;
  for (const std::string& pass : {own.Sign({VoiceAccess::Login, Guest("bob"), "", later}),
                                  own.Sign({VoiceAccess::Login, "m", "", later}), std::string("not a pass")}) {
    const std::vector<VoiceMessage> answers = exchange(LogIn{1, pass, "Mallory"});
    // A refusal is an answer, not a cut connection: the same link carries the attempts that
    // follow.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(std::get<LoggedIn>(answers[0]).accepted);
  }
  const std::vector<VoiceMessage> asked = exchange(WantToken{2, VoiceAccess::Join, "m", channel});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(std::get<TokenGiven>(asked[0]).token, "") << "join passes come from the rooms service";
  for (const std::string& pass : {own.Sign({VoiceAccess::Join, "m", channel, later}),
                                  own.Sign({VoiceAccess::Join, Guest("bob"), channel, later})}) {
    const std::vector<VoiceMessage> answers = exchange(JoinChannel{3, pass});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(std::get<Joined>(answers[0]).accepted);
  }
  // Bob is still alone in the channel, so none of the refused joins let anyone in.
  EXPECT_EQ(bob.voice.client.Participants().size(), 1u);

  // What only the service sends ends her connection, and nobody else's.
  mallory->Send(EncodeVoiceMessage(Heard{1, 1, 1, "opus"}), true);
  ASSERT_TRUE(PumpUntil([&] { return mallory->Connection() == 0; }));
  // A newcomer who can log in, join and be seen by Bob shows that the service still works for the
  // others.
  NetworkPlayer& carol = InRoom("carol", "Desert Kings");
  ASSERT_TRUE(Joins(carol, channel));
  ASSERT_TRUE(PumpUntil([&] { return bob.voice.client.Participants().size() == 2; }));
}

TEST_P(VoiceNetworkTest, SpeechBeyondItsRateIsLostAndHarmsNobody) {
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  const auto speaker = HandMadeInChannel(Seated("mallory", "Desert Kings"), "mallory", channel);
  const auto listener = HandMadeInChannel(Seated("nadia", "Desert Kings"), "nadia", channel);
  // Within what the connection may carry, far past what a speaker says.
  constexpr int Frames = 600;
  // Sent as unreliable, in one go and numbered from 1, so nearly all of them arrive faster than
  // speech could be spoken.
  for (int i = 1; i <= Frames; ++i) speaker->Send(EncodeVoiceMessage(Speak{static_cast<std::uint16_t>(i), "x"}), false);
  int relayed = 0;
  (void)PumpUntil(
      [&] {
        for (const std::string& bytes : listener->Receive())
          relayed += std::holds_alternative<Heard>(*DecodeVoiceMessage(bytes));
        // Never done, so that the pump runs its full second and collects whatever is relayed. Its
        // result is then false by design and is discarded.
        return false;
      },
      1);
  // Some frames must pass and fewer than 150 of the 600 may. The excess is dropped frame by frame,
  // and both connections stay open.
  EXPECT_GT(relayed, 0);
  EXPECT_LT(relayed, Frames / 4) << "a burst, and what the rate allows while the rest comes in";
  EXPECT_NE(speaker->Connection(), 0u);
  EXPECT_NE(listener->Connection(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, VoiceNetworkTest, testing::Values(Way::Embedded, Way::Served),
                         [](const auto& info) { return info.param == Way::Embedded ? "Embedded" : "Served"; });

}  // namespace
}  // namespace tavix::services
