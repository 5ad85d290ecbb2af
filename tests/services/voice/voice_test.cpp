/*
 * Tests voice tokens, channel names and the protocol by themselves, then clients and the service
 * joined by in-memory wires. A message sent on a wire is handled by the service within the call,
 * while a client acts on what arrived when it is pumped. Questions about seats wait until the end
 * of a round. Each player logs its events, and the tests compare these logs line by line, so the
 * order of events is part of what they check. The last test goes through the game's own microphone
 * and speaker code in real time.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/settings.h"
#include "platform/audio.h"
#include "platform/crypto.h"
#include "platform/time.h"
#include "voice_fixture.h"

namespace tavix::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char Room[] = "Desert Kings";
const std::string Channel = VoiceChannelOfRoom(Room);

// A set of players on shared wires, moved forward in rounds by Pump. Each player is held by
// pointer, since its event handlers keep its address and the tests keep references while the
// vector grows.
class VoiceTest : public testing::Test {
 protected:
  // Connected only: not logged in and in no channel.
  TestPlayer& Player(std::string account, std::string room = Room) {
    return *players_.emplace_back(std::make_unique<TestPlayer>(wires, std::move(account), std::move(room)));
  }
  /// Logged in and in the channel of its room, with the log emptied.
  TestPlayer& Present(std::string account, std::string room = Room) {
    TestPlayer& player = Player(account, room);
    player.client.Login(account, "Name of " + account, player.Note("login"));
    Pump();
    player.client.Join(VoiceChannelOfRoom(room), player.Note("join"));
    Pump();
    // Checked here, so that a failed login or join shows at once and not as a puzzling log later
    // in the test.
    EXPECT_EQ(player.client.Channel(), VoiceChannelOfRoom(room));
    // Empties this player's log alone. Those already in the channel have logged "added" for the
    // newcomer, which is why tests call Clear after the last arrival.
    player.Take();
    return player;
  }
  // Three rounds are enough for a login or a join to complete on these wires. Players are served
  // in the order they were made, so what one sends can reach a later player in the same round, but
  // an earlier one only in the next.
  void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
      for (auto& player : players_) {
        // Before Deliver, so that the client can read the frames of this round in the same round.
        player->mouth->Tick();
        player->client.Deliver();
      }
      // After all deliveries, as the rooms' reply takes time. What a client does with the answer
      // can come back to it in the next round at the earliest.
      wires.Answer();
    }
  }
  /// Until every mouth has said all.
  void PumpSpeech() {
    std::size_t longest = 0;
    for (auto& player : players_) longest = std::max(longest, player->mouth->frames.size());
    // A round speaks two frames, so this is about twice what speaking takes. For one second, 50
    // frames, it makes 53 rounds: 25 to speak and 28 for the rest to arrive.
    Pump(3 + static_cast<int>(longest));
  }
  void Clear() {
    for (auto& player : players_) player->Take();
  }

  // Declared before the players, so that the clients are destroyed while the service and the wires
  // still exist.
  Wires wires;
  std::vector<std::unique_ptr<TestPlayer>> players_;
};

TEST(VoiceTokenTest, OnlyATokenThatThisKeySignedAndThatHasNotExpiredHolds) {
  const VoiceTokens tokens(TestKey), others("another key, of at least 32 bytes");
  // Check is told the time, so expiry can be tested with fixed numbers and without waiting.
  const std::int64_t now = 1'800'000'000'000;
  const VoicePass pass{VoiceAccess::Join, "alice", Channel, now + VoiceTokens::LifetimeMs, "2.2.5", "7"};
  const std::string token = tokens.Sign(pass);
  EXPECT_EQ(tokens.Check(token, now), pass);
  EXPECT_EQ(tokens.Check(tokens.Sign({VoiceAccess::Login, "bob", "", now + 5}), now)->account, "bob");

  // The fields stand in the token as Base64, which makes four characters of three bytes. Five
  // bytes fill eight characters with padding and one byte fills four, so each replacement has the
  // length of what it replaces and only the signature can give it away.
  std::string otherAccount = token;
  otherAccount.replace(otherAccount.find(crypto::ToBase64("alice")), 8, crypto::ToBase64("alicf"));
  std::string otherVersion = token;
  otherVersion.replace(otherVersion.find(crypto::ToBase64("2.2.5")), 8, crypto::ToBase64("2.2.6"));
  std::string otherSeat = token;
  otherSeat.replace(otherSeat.find(crypto::ToBase64("7")), 4, crypto::ToBase64("8"));
  std::string otherChannel = token;
  otherChannel.replace(otherChannel.find(crypto::ToBase64(Channel)), 4, crypto::ToBase64("ABC"));
  // Each row has the time at which it is checked. The first is checked at the very millisecond of
  // its expiry, so a pass must be used before that moment. The later expiry is put between the
  // kind letter and the rest: the search starts at 2 to skip the dot after that letter, and the
  // old signature is kept.
  const struct {
    const char* what;
    std::string token;
    std::int64_t at;
  } refused[] = {
      {"expired", token, now + VoiceTokens::LifetimeMs},
      {"signed by another key", others.Sign(pass), now},
      {"for another account", otherAccount, now},
      {"for another channel", otherChannel, now},
      {"for another version", otherVersion, now},
      {"for another seat", otherSeat, now},
      {"a later expiry", "J." + std::to_string(now + 999'999) + token.substr(token.find('.', 2)), now},
      {"with its signature cut", token.substr(0, token.rfind('.')), now},
      {"empty", "", now},
      {"of another kind", "X" + token.substr(1), now},
      {"too long", token + std::string(2000, 'A'), now},
  };
  for (const auto& [what, forged, at] : refused) EXPECT_FALSE(tokens.Check(forged, at)) << what;
  EXPECT_THROW(VoiceTokens("short"), std::invalid_argument);
  // Must come before any key is set, as the settings applied below decide the key from then on.
  EXPECT_NE(VoiceTokenKey(), VoiceTokenKey()) << "each run of a server without the setting makes its own";
  // A key that is too short is an error; it is not quietly replaced by a generated one.
  engine::ApplySettings("voice.token_key = 'too short'");
  EXPECT_THROW(VoiceTokenKey(), std::runtime_error);
  engine::ApplySettings("voice.token_key = 'a key of the operator, of 32 or more'");
  EXPECT_EQ(VoiceTokenKey(), "a key of the operator, of 32 or more");
}

TEST(VoiceChannelTest, IsNamedByTheRoomsNameHashedInUpperCaseHex) {
  // The expected text is the published SHA-256 test value for "abc", in upper case.
  EXPECT_EQ(VoiceChannelOfRoom("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_NE(VoiceChannelOfRoom("Desert Kings"), VoiceChannelOfRoom("Desert kings"));
  EXPECT_TRUE(IsVoiceChannelName(Channel));
  // The same digest as ToHex writes it is refused, so a channel has a single valid spelling.
  EXPECT_FALSE(IsVoiceChannelName(crypto::ToHex(crypto::Sha256(Room))));
}

TEST(VoiceProtocolTest, EveryMessageComesBackAsItWentAndAnythingElseIsRefused) {
  // At least one message of each kind, with values at the edges: the highest 16-bit frame number,
  // a name outside ASCII, empty strings and a refused join without members. The sound holds a zero
  // byte, so its length of 7 is given explicitly; the literal alone would end there.
  const VoiceMessage messages[] = {
      WantToken{7, VoiceAccess::Join, "alice", Channel},
      WantToken{8, VoiceAccess::Login, "alice", ""},
      LogIn{3, "L.1.a.b.c", "شادي"},
      LogOut{},
      JoinChannel{4, "J.1.a.b.c"},
      LeaveChannel{},
      Speak{65535, std::string("\x00\xff opus", 7)},
      TokenGiven{7, ""},
      LoggedIn{3, true},
      Joined{4, true, 12, {{9, "bob", "Bob"}, {12, "alice", "Alice"}}},
      Joined{5, false, 0, {}},
      MemberAdded{4, {13, "carol", ""}},
      MemberLeaving{4, 9},
      Heard{4, 9, 1, "opus"},
  };
  for (const VoiceMessage& message : messages) {
    const std::string bytes = EncodeVoiceMessage(message);
    ASSERT_EQ(DecodeVoiceMessage(bytes), message) << message.index();
    // Tries each shorter length from 0 up, so that no field can be missing unnoticed. The line
    // after the loop adds a byte: a message must use exactly the bytes it came in.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
      EXPECT_FALSE(DecodeVoiceMessage(bytes.substr(0, cut))) << message.index() << " cut to " << cut;
    EXPECT_FALSE(DecodeVoiceMessage(bytes + '\0')) << message.index();
  }

  // Encoding does not check these, so decoding has to. Three are one byte over a limit. Of the
  // last two, one names a self, 1, that is not among its members, and the other lists member 9
  // twice.
  const VoiceMessage refused[] = {
      WantToken{1, VoiceAccess::Join, "alice", "not a channel"},
      WantToken{1, VoiceAccess::Login, "", ""},
      WantToken{1, VoiceAccess::Login, std::string(MaxVoiceAccountBytes + 1, 'a'), ""},
      LogIn{1, std::string(MaxVoiceTokenBytes + 1, 'a'), ""},
      Speak{1, std::string(MaxSpeechPacketBytes + 1, 'a')},
      Joined{4, true, 1, {{9, "bob", "Bob"}}},
      Joined{4, true, 9, {{9, "bob", "Bob"}, {9, "bob", "Bob"}}},
  };
  for (const VoiceMessage& message : refused) EXPECT_FALSE(DecodeVoiceMessage(EncodeVoiceMessage(message)));
  EXPECT_FALSE(DecodeVoiceMessage(""));
  EXPECT_FALSE(DecodeVoiceMessage("\xC8"));
  std::string badFlag = EncodeVoiceMessage(LoggedIn{3, true});
  // The flag is the last byte of this message. A value of 2 is neither false nor true and must not
  // pass for true.
  badFlag.back() = 2;
  EXPECT_FALSE(DecodeVoiceMessage(badFlag));
}

TEST_F(VoiceTest, LoggingInSaysLoggingInThenLoggedInBeforeItCompletes) {
  TestPlayer& alice = Player("alice");
  alice.client.Login("alice", "Alice", alice.Note("login"));
  // The state changes within the call, but the event that tells of it waits for the next Deliver.
  EXPECT_EQ(alice.client.LoginState(), VoiceLoginState::LoggingIn);
  EXPECT_THAT(alice.log, IsEmpty()) << "nothing happens inside the call";
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("state logging in", "state logged in", "login done"));
  EXPECT_EQ(alice.client.LoginState(), VoiceLoginState::LoggedIn);

  alice.client.Logout();
  // A second logout changes nothing: the log below has a single pair of states.
  alice.client.Logout();
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("state logging out", "state logged out"));
  // Without a login the join still completes, as failed; its handler is not forgotten.
  alice.client.Join(Channel, alice.Note("join"));
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("join failed")) << "a join needs a login";
}

TEST_F(VoiceTest, LoggingOutDropsWhatIsPending) {
  TestPlayer& alice = Player("alice");
  alice.client.Login("alice", "Alice", alice.Note("login"));
  // Called before anything was delivered. The login leaves no trace: neither its state changes nor
  // its handler are reported, not even as a failure.
  alice.client.Logout();
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("state logging out", "state logged out"));

  alice.client.Login("alice", "Alice", alice.Note("login"));
  Pump();
  alice.Take();
  alice.client.Join(Channel, alice.Note("join"));
  // The join is dropped in the same way, so its handler is never called and no channel is entered.
  alice.client.Logout();
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("state logging out", "state logged out"));
  EXPECT_TRUE(alice.client.Channel().empty());
  EXPECT_THAT(alice.client.Participants(), IsEmpty());
}

TEST_F(VoiceTest, ThoseAlreadyThereAreListedAtTheJoinAndLaterOnesAnnounced) {
  TestPlayer& alice = Present("alice");
  EXPECT_EQ(alice.client.Participants().size(), 1);
  EXPECT_TRUE(alice.client.Participants()[0].isSelf);

  TestPlayer& bob = Player("bob");
  bob.client.Login("bob", "Bob", bob.Note("login"));
  Pump();
  bob.client.Join(Channel, bob.Note("join"));
  Pump();
  // No "added alice" here: members already present come with the answer to the join and can be
  // read from Participants once it is done.
  EXPECT_THAT(bob.Take(), ElementsAre("state logging in", "state logged in", "login done", "join done"));
  EXPECT_THAT(alice.Take(), ElementsAre("added bob"));
  ASSERT_EQ(bob.client.Participants().size(), 2);
  EXPECT_EQ(bob.Find("alice")->displayName, "Name of alice");
  EXPECT_FALSE(bob.Find("alice")->isSelf);
  EXPECT_TRUE(bob.Find("bob")->isSelf);

  TestPlayer& carol = Present("carol");
  // Carol's arrival was logged by Alice and Bob; only the departure matters from here on.
  Clear();
  bob.client.Leave();
  EXPECT_EQ(bob.client.Participants().size(), 3) << "the events come later, while they are still listed";
  Pump();
  // The others leave in the order in which they joined, and the player itself comes last.
  EXPECT_THAT(bob.Take(), ElementsAre("leaving alice", "leaving carol", "leaving bob"));
  EXPECT_THAT(alice.Take(), ElementsAre("leaving bob"));
  EXPECT_THAT(carol.Take(), ElementsAre("leaving bob"));
  EXPECT_TRUE(bob.client.Channel().empty());
  EXPECT_EQ(alice.client.Participants().size(), 2);

  bob.client.Join(Channel, bob.Note("join"));
  // Both joins succeed, yet Alice below sees Bob added once: joining the channel one is already
  // in, or on the way to, is not a second arrival.
  bob.client.Join(Channel, bob.Note("again"));
  Pump();
  EXPECT_THAT(bob.Take(), ElementsAre("join done", "again done"));
  EXPECT_THAT(alice.Take(), ElementsAre("added bob"));
}

TEST_F(VoiceTest, SpeechIsReportedOnChangeForEveryoneAndWhoeverLeavesFallsSilentFirst) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  Clear();
  alice.mouth->Say(0.3);
  // The pause lets the detector end the speech. Where no silence follows a tone, as further down,
  // the speaker still counts as speaking when the pump stops.
  alice.mouth->Say(0.5, 0, 0);
  PumpSpeech();
  EXPECT_THAT(alice.Take(), ElementsAre("speaking alice", "silent alice"));
  EXPECT_THAT(bob.Take(), ElementsAre("speaking alice", "silent alice"));

  // The word that speech ended is lost: silence soon follows anyway.
  alice.mouth->Say(0.2);
  PumpSpeech();
  EXPECT_THAT(bob.Take(), ElementsAre("speaking alice"));
  // From here on Bob receives nothing, neither frames nor the word that speech ended, so he goes
  // on believing that Alice speaks.
  bob.wire->losesArrivals = true;
  alice.mouth->Say(0.5, 0, 0);
  PumpSpeech();
  bob.wire->losesArrivals = false;
  EXPECT_THAT(bob.Take(), IsEmpty());
  // The client measures silence by the real clock, unlike the rest of this test, so this has to be
  // a true wait.
  std::this_thread::sleep_for(VoiceClient::SilenceTimeout);
  Pump();
  EXPECT_THAT(bob.Take(), ElementsAre("silent alice"));

  // Leaves Alice speaking, so that Bob's departure has a speech to end before she is reported as
  // leaving.
  alice.mouth->Say(0.2);
  PumpSpeech();
  Clear();
  bob.client.Leave();
  Pump();
  EXPECT_THAT(bob.Take(), ElementsAre("silent alice", "leaving alice", "leaving bob"));

  alice.client.SetMicrophoneMuted(true);
  // Spoken into a muted microphone: the log below has no "speaking alice" after the mute.
  alice.mouth->Say(0.5);
  PumpSpeech();
  EXPECT_THAT(alice.Take(), ElementsAre("leaving bob", "silent alice")) << "a muted microphone is silent at once";
  alice.client.SetMicrophoneMuted(false);
  alice.mouth->Say(0.2);
  PumpSpeech();
  EXPECT_THAT(alice.Take(), ElementsAre("speaking alice"));
  alice.client.Leave();
  Pump();
  EXPECT_THAT(alice.Take(), ElementsAre("silent alice", "leaving alice"));
  // MouthInput clears this flag when it is destroyed, so leaving the channel has also released the
  // microphone.
  EXPECT_FALSE(alice.mouth->open);
}

TEST_F(VoiceTest, LosingTheConnectionEmptiesTheChannelAndLogsOut) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  // Alice is still speaking when the connection breaks, so Bob's client must end her speech first,
  // then empty the channel, and only then report the logout.
  alice.mouth->Say(0.2);
  PumpSpeech();
  Clear();
  wires.Cut(*bob.wire);
  Pump();
  EXPECT_THAT(bob.Take(), ElementsAre("silent alice", "leaving alice", "leaving bob", "state logged out"));
  EXPECT_THAT(alice.Take(), ElementsAre("leaving bob"));

  TestPlayer& carol = Player("carol");
  // A number of 0 with opening set means that the connection is on its way, which is different
  // from one that has failed.
  carol.wire->connection = 0;
  carol.wire->opening = true;
  carol.client.Login("carol", "Carol", carol.Note("login"));
  Pump();
  EXPECT_THAT(carol.Take(), ElementsAre("state logging in")) << "the login waits for the connection";
  // Any number other than 0 means connected, and the waiting login goes on without a second call.
  carol.wire->connection = 2;
  Pump();
  EXPECT_THAT(carol.Take(), ElementsAre("state logged in", "login done"));

  carol.client.Logout();
  Pump();
  carol.Take();
  carol.wire->connection = 0;
  // Neither connected nor on the way: now the login fails, and the state falls back before its
  // handler is told.
  carol.wire->opening = false;
  carol.client.Login("carol", "Carol", carol.Note("login"));
  Pump();
  EXPECT_THAT(carol.Take(), ElementsAre("state logging in", "state logged out", "login failed"))
      << "the server cannot be reached";
}

TEST_F(VoiceTest, SpeechReachesTheOtherMembersAndNoOutsider) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  TestPlayer& olive = Present("olive", "Another room");
  alice.mouth->Say(1);
  PumpSpeech();
  // Spoken at amplitude 8000, the tone must come through clearly, with next to nothing at a pitch
  // that nobody spoke.
  EXPECT_GT(bob.ears->Amplitude(440), 3000);
  EXPECT_LT(bob.ears->Amplitude(1000), 300);
  EXPECT_THAT(olive.ears->heard, IsEmpty());
  EXPECT_THAT(alice.ears->heard, IsEmpty()) << "nobody hears themselves";
  EXPECT_THAT(olive.log, IsEmpty());
}

TEST_F(VoiceTest, SpeechThatLosesAFrameInTenIsStillHeardAndReportedOnce) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  // Set after both have joined. It applies to unreliable messages to the clients: of 50 frames of
  // tone about five are lost.
  wires.loseEvery = 10;
  alice.mouth->Say(1);
  alice.mouth->Say(0.4, 0, 0);
  PumpSpeech();
  EXPECT_THAT(bob.Take(), ElementsAre("speaking alice", "silent alice"));
  // Lower than the bound without losses, as frames filled in for lost ones need not match the
  // tone.
  EXPECT_GT(bob.ears->Amplitude(440), 2500);
  // A second of tone and the pause that ends speech, but the last frame, which nothing follows to show it lost.
  const std::size_t sent = (50 + SpeechDetector::QuietFramesToStop) * SpeechFrameSamples;
  EXPECT_GE(bob.ears->heard.size(), sent - SpeechFrameSamples) << "lost frames are filled in";
}

TEST_F(VoiceTest, AMutedSpeakerIsSilentForThatListenerAlone) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  TestPlayer& carol = Present("carol");
  // Kept in Bob's client for his own ears: Carol's entry for Alice stays as it was, and the
  // service goes on relaying to both.
  bob.client.SetMutedLocally("alice", true);
  EXPECT_TRUE(bob.Find("alice")->mutedLocally);
  EXPECT_FALSE(carol.Find("alice")->mutedLocally);
  Clear();
  alice.mouth->Say(0.5);
  alice.mouth->Say(0.5, 0, 0);
  PumpSpeech();
  EXPECT_THAT(bob.ears->heard, IsEmpty());
  EXPECT_THAT(bob.Take(), ElementsAre("speaking alice", "silent alice")) << "speech is still reported";
  EXPECT_GT(carol.ears->Amplitude(440), 3000);

  bob.client.SetMutedLocally("alice", false);
  alice.mouth->Say(0.5);
  PumpSpeech();
  // While muted, nothing at all was added to Bob's ears, so the average is over this last tone and
  // no silence weakens it.
  EXPECT_GT(bob.ears->Amplitude(440), 3000);
}

TEST_F(VoiceTest, AJoinPassGoesOnlyToAMemberOfThatRoom) {
  Present("alice");
  TestPlayer& mallory = Player("mallory", "Another room");
  mallory.client.Login("mallory", "Mallory", mallory.Note("login"));
  Pump();
  mallory.client.Join(Channel, mallory.Note("join"));
  Pump();
  EXPECT_THAT(mallory.Take(), ElementsAre("state logging in", "state logged in", "login done", "join failed"));
  EXPECT_TRUE(mallory.client.Channel().empty());

  // Changes what the rooms say of her seat. Nothing is sent to her client, which has to ask again.
  wires.rooms[mallory.wire->peer] = Room;
  // Alice has no entry in this map, so her version is empty and differs from this one. The channel
  // name is the same, but the two must not meet.
  wires.versions[mallory.wire->peer] = "2.2.4";
  mallory.client.Join(Channel, mallory.Note("join"));
  Pump();
  EXPECT_THAT(mallory.Take(), ElementsAre("join done"));
  EXPECT_EQ(mallory.client.Participants().size(), 1) << "a room of another version is another room";

  wires.versions[mallory.wire->peer] = "";
  // The join follows without a pump between. It must still come after the departure, as the log
  // below shows.
  mallory.client.Leave();
  mallory.client.Join(Channel, mallory.Note("join"));
  Pump();
  EXPECT_THAT(mallory.Take(), ElementsAre("leaving mallory", "join done"));
  EXPECT_EQ(mallory.client.Participants().size(), 2);
}

/// Speaks the protocol by hand, as a client of its own making might.
class HandMadeClientTest : public VoiceTest {
 protected:
  // On these wires the service answers within Send, so the replies can be read straight away
  // without pumping.
  std::vector<VoiceMessage> Exchange(const VoiceMessage& message) {
    wire->Send(EncodeVoiceMessage(message), true);
    std::vector<VoiceMessage> answers;
    for (const std::string& bytes : wire->Receive()) answers.push_back(*DecodeVoiceMessage(bytes));
    return answers;
  }
  bool LogInWith(const std::string& token) {
    const auto answers = Exchange(LogIn{1, token, "Mallory"});
    return answers.size() == 1 && std::get<LoggedIn>(answers[0]).accepted;
  }
  bool JoinWith(const std::string& token) {
    const auto answers = Exchange(JoinChannel{2, token});
    return answers.size() == 1 && std::get<Joined>(answers[0]).accepted;
  }

  std::shared_ptr<Wires::Wire> wire = wires.Connect("Another room");
  // Signed with the key that the service checks against, so a test can make any pass that the
  // rooms could, including wrong ones with a valid signature.
  const VoiceTokens& tokens = wires.tokens;
  const std::int64_t later = Clock::NowMs() + 60'000;
};

TEST_F(HandMadeClientTest, ExpiredForeignAndForgedPassesAreRefused) {
  Present("alice");
  EXPECT_FALSE(LogInWith(VoiceTokens("another key, of at least 32 bytes").Sign({VoiceAccess::Login, "m", "", later})));
  EXPECT_FALSE(LogInWith(tokens.Sign({VoiceAccess::Login, "m", "", Clock::NowMs() - 1})));
  // Properly signed and in date, but of the wrong kind: a join pass is no login.
  EXPECT_FALSE(LogInWith(tokens.Sign({VoiceAccess::Join, "m", Channel, later})));
  ASSERT_TRUE(LogInWith(tokens.Sign({VoiceAccess::Login, "m", "", later})));

  const std::vector<VoiceMessage> refused = Exchange(WantToken{5, VoiceAccess::Join, "m", Channel});
  ASSERT_EQ(refused.size(), 1);
  EXPECT_EQ(std::get<TokenGiven>(refused[0]), (TokenGiven{5, ""})) << "join passes come from the rooms service";
  EXPECT_EQ(AnswerSeatQuestion(tokens, "2.2.5", "Another room", "1", SeatQuestion("m", Channel)), "")
      << "not in that room";
  EXPECT_EQ(AnswerSeatQuestion(tokens, "2.2.5", "", "", SeatQuestion("m", Channel)), "") << "in no room";
  // A question that cannot be read gets an empty answer, the same as one that is denied.
  EXPECT_EQ(AnswerSeatQuestion(tokens, "2.2.5", Room, "1", "nonsense"), "");
  EXPECT_FALSE(JoinWith(tokens.Sign({VoiceAccess::Join, "m", Channel, Clock::NowMs() - 1}))) << "expired";
  // The pass is valid for Alice, but this connection logged in with another account, and the two
  // must agree.
  EXPECT_FALSE(JoinWith(tokens.Sign({VoiceAccess::Join, "alice", Channel, later}))) << "another's";
  EXPECT_FALSE(JoinWith(tokens.Sign({VoiceAccess::Login, "m", "", later})));
  EXPECT_FALSE(
      JoinWith(VoiceTokens("another key, of at least 32 bytes").Sign({VoiceAccess::Join, "m", Channel, later})));
  // The same connection succeeds in the end, so the refusals before did not cost it its login.
  EXPECT_TRUE(JoinWith(AnswerSeatQuestion(tokens, "2.2.5", Room, "1", SeatQuestion("m", Channel))));
}

TEST_F(HandMadeClientTest, APassHoldsOnlyWhileItsSeatInTheRoomDoes) {
  ASSERT_TRUE(LogInWith(tokens.Sign({VoiceAccess::Login, "m", "", later})));
  // The pass names seat 5. Its signature and expiry stay good after the seat ends, so the service
  // has to compare it with the ended seats as well.
  const std::string stale = AnswerSeatQuestion(tokens, "2.2.5", Room, "5", SeatQuestion("m", Channel));
  wires.ended->End("5");
  EXPECT_FALSE(JoinWith(stale)) << "its seat was left before it was used";

  const std::vector<VoiceMessage> joined =
      Exchange(JoinChannel{3, AnswerSeatQuestion(tokens, "2.2.5", Room, "6", SeatQuestion("m", Channel))});
  ASSERT_EQ(joined.size(), 1);
  const std::uint32_t self = std::get<Joined>(joined[0]).self;
  wires.ended->End("6");
  // Whatever comes next, the service first puts out whoever has left the room.
  const std::vector<VoiceMessage> answers = Exchange(Speak{1, "sound"});
  ASSERT_EQ(answers.size(), 1);
  // The 3 is the number given in the join, which tells the client which of its joins this
  // departure belongs to. No sound comes with it.
  EXPECT_EQ(std::get<MemberLeaving>(answers[0]), (MemberLeaving{3, self}));
}

TEST_F(HandMadeClientTest, AMalformedMessageDropsItsSenderAndNobodyElse) {
  TestPlayer& alice = Present("alice");
  TestPlayer& bob = Present("bob");
  Clear();
  wire->Send("\x05garbage", true);
  // The service reports a bad message by the result of Receive, and the wire then drops the peer,
  // as a real transport would.
  EXPECT_THAT(wires.dropped, ElementsAre(wire->peer));

  TestPlayer& mallory = Present("mallory");
  mallory.wire->Send(EncodeVoiceMessage(Heard{1, 1, 1, "opus"}), true);
  EXPECT_THAT(wires.dropped, ElementsAre(wire->peer, mallory.wire->peer)) << "it sent what only the service sends";
  Pump();
  // Drop only marks the wire as cut and does not tell the service. That Alice sees the departure
  // shows that the service had already removed the sender itself.
  EXPECT_THAT(alice.Take(), ElementsAre("added mallory", "leaving mallory"));

  alice.mouth->Say(0.5);
  PumpSpeech();
  EXPECT_GT(bob.ears->Amplitude(440), 3000);
}

TEST(VoiceServiceTest, SpeechBeyondItsRateIsLostAndHarmsNobody) {
  // The usual limits, in place of the very high ones that Wires sets by default for tests that run
  // faster than real time.
  Wires wires(VoiceLimits{});
  const VoiceTokens tokens(TestKey);
  const auto speaker = wires.Connect(Room), listener = wires.Connect(Room);
  const std::int64_t later = Clock::NowMs() + 60'000;
  for (const auto& [wire, account] : {std::pair(speaker, "m"), std::pair(listener, "n")}) {
    // The passes are signed here directly, so this test needs neither clients nor rooms.
    wire->Send(EncodeVoiceMessage(LogIn{1, tokens.Sign({VoiceAccess::Login, account, "", later}), account}), true);
    wire->Send(EncodeVoiceMessage(JoinChannel{2, tokens.Sign({VoiceAccess::Join, account, Channel, later})}), true);
  }
  // Throws away the answers to the login and the join, so that only what follows is counted.
  listener->Receive();
  for (std::uint16_t i = 1; i <= 1000; ++i) speaker->Send(EncodeVoiceMessage(Speak{i, "x"}), false);
  const auto relayed = std::ranges::count_if(listener->Receive(), [](const std::string& bytes) {
    return std::holds_alternative<Heard>(*DecodeVoiceMessage(bytes));
  });
  // The frames are sent almost at one instant, so the burst passes and little is refilled
  // meanwhile. Twice the burst leaves room for a slow machine.
  EXPECT_GE(relayed, VoiceLimits{}.frameBurst);
  EXPECT_LT(relayed, 2 * VoiceLimits{}.frameBurst);
  EXPECT_THAT(wires.dropped, IsEmpty());
}

/// The real microphone, and the game's speech stream mixed by the sound card.
class DeviceTest : public VoiceTest {
 protected:
  /// The amplitude of one pitch in the mix of `seconds` of real time, in either ear.
  double Hear(float hertz, float seconds) {
    std::vector<float> mix;
    for (int frame = 0; frame < RoundToInt(seconds * 30); ++frame) {
      // The sound devices run by the real clock, so the rounds must too: 1.5 seconds make 45
      // rounds of 33 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(33));
      Pump(1);
      loop.RunFrame();
      for (const float sample : audio.Mix(engine::Loop::FixedFrame)) mix.push_back(sample);
    }
    double sine = 0, cosine = 0;
    // The mix alternates between two channels. Each step of two reads one of them, and i / 2 is
    // the number of the sample in time.
    for (std::size_t i = 0; i < mix.size(); i += 2) {
      const double angle = 2 * Pi * hertz * static_cast<double>(i / 2) / AudioClip::SampleRate;
      sine += mix[i] * std::sin(angle);
      cosine += mix[i] * std::cos(angle);
    }
    // Twice the sum over the number of samples gives the amplitude; only half of the mix was
    // summed, which makes it 4 over the full size.
    return 4 * std::hypot(sine, cosine) / static_cast<double>(mix.size());
  }

  TempFolder folder;
  engine::Loop loop;
  engine::AudioSystem& audio = loop.Add<engine::AudioSystem>(engine::AudioSystem::Output::Loopback);
};

TEST_F(DeviceTest, AToneSpokenIntoTheMicrophoneIsHeardByAnotherMemberAndNotByAnOutsider) {
  std::vector<std::int16_t> tone(SpeechRate * 4);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 8000 * std::sin(2.0 * Pi * 440 * i / SpeechRate);
  const auto file = folder.Path() / "tone.raw";
  // Raw 16-bit samples, hence two bytes each. The stream is a temporary, closed at the end of this
  // statement, so the file is complete before it is read as a microphone.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), tone.size() * 2);
  // SDL's disk driver records from a file. Both variables must be set before a client opens the
  // microphone.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);

  // Alice records through the game's microphone code and Bob plays through its speaker code; their
  // other devices, and both of Olive's, are the test's own.
  auto& alice = *players_.emplace_back(std::make_unique<TestPlayer>(wires, "alice", Room, TestPlayer::GameMicrophone));
  auto& bob = *players_.emplace_back(std::make_unique<TestPlayer>(wires, "bob", Room, TestPlayer::GameSpeaker));
  auto& olive = *players_.emplace_back(std::make_unique<TestPlayer>(wires, "olive", "Another room"));
  // A baseline: with nobody in a channel the mix is silent, so what is heard later comes from
  // speech.
  EXPECT_LT(Hear(440, 0.2), 0.001);
  // Alice joins last, so that both listeners are in place when her microphone opens.
  for (TestPlayer* player : {&bob, &olive, &alice}) {
    player->client.Login(player->account, player->account, {});
    Pump();
    player->client.Join(VoiceChannelOfRoom(player == &olive ? "Another room" : Room), {});
    Pump();
  }
  ASSERT_EQ(bob.client.Participants().size(), 2);
  const double heard = Hear(440, 1.5);
  // An amplitude of 8000 in 32768 is about 0.24 of full scale, so 0.05 allows for losses on the
  // way. The other pitch is held against what was really heard, not against a fixed number.
  EXPECT_GT(heard, 0.05);
  EXPECT_LT(Hear(1000, 0.5), heard / 10);
  // The tone lasts four seconds and about two have passed, so she must still count as speaking.
  EXPECT_TRUE(bob.Find("alice")->speaking);
  EXPECT_THAT(olive.ears->heard, IsEmpty());
}

}  // namespace
}  // namespace tavix::services
