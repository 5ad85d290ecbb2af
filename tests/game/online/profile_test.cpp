/*
 * Checks which player record wins when the device and the account's node disagree, and when a save
 * may reach the node. The parameterized test stores a record on the device, prepares the node
 * through a second device, starts the game with or without a connection, and then compares coins
 * on both sides after a save. The remaining tests walk through single sequences: a guest's save,
 * an unchanged record, a failing read, sign-in and sign-out, a late answer, name lookups and the
 * push token. The order of setup matters throughout, because session, record and node must be in
 * place before the game starts.
 */
#include "app/device_system.h"
#include "game/online/remote_config_client.h"
#include "game/shell/records/encryption.h"
#include "online_test.h"
#include "platform/preferences.h"

namespace tavix {
namespace {

// Text rather than a number because it is spliced into the record's JSON; the tests below expect
// it back as 5.
constexpr const char* StoredCoins = "5";
constexpr const char* ProfileOnNode = R"({"playerName":"On the node","coins":700})";
// This is valid JSON, but a string and not an object, so Json::parse accepts it while it still
// cannot be read as a player's record.
constexpr const char* Unparsable = R"("no player's record")";

/// Whose record the device holds when the game starts.
enum class Stored { Own, Guest, OtherAccount, Garbage };

// One row of the table below. With coinsOnceOnline 700 and nodeCoinsAfterSave 701, the node's
// record won and the one coin the test adds was uploaded.
struct ProfileCase {
  const char* name;
  Stored stored;
  bool startsOffline;
  const char* node;  ///< Null for none.
  // Balance after the game has been online for a while and before the test adds its coin.
  int coinsOnceOnline;
  int nodeCoinsAfterSave;  ///< -1: the node is left as it was.
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

class ProfileLoad : public OnlineTest, public testing::WithParamInterface<ProfileCase> {
 protected:
  // Must run before StartGame, since it leaves what the game finds on the device.
  void StoreRecord(Stored stored, const std::string& userId) {
    if (stored == Stored::Garbage) {
      Preferences::SetText(PlayerStats::PLAYER_STATS_KEY, "no cipher text");
      return;
    }
    // Doubled braces are fmt's escape for literal ones, so the text parsed here is {"coins":5}.
    auto record = PlayerStats::FromJson(fmt::format(R"({{"coins":{}}})", StoredCoins));
    PlayerStats::SetStats(*record);
    // The account is kept beside the record. An empty one marks a guest's record, and "another
    // one" can match no id the service gave this player.
    PlayerStats::SetStoredAccount(stored == Stored::Own ? userId : stored == Stored::OtherAccount ? "another one" : "");
  }

  // Reads as a separate signed-in device straight on the service, so neither a cut line nor the
  // game's own state affects the result.
  std::optional<std::string> NodeOf(const std::string& email) {
    auto device = Device("checker");
    EXPECT_EQ(device->SignIn(email), BackendStatus::Ok);
    return device->Read("usersEnc/" + device->UserId()).value;
  }
  // A missing node is parsed as JSON null and gives nullopt, as does anything else that is not an
  // object. An object without coins gives -1, which keeps it apart from a missing record.
  std::optional<int> CoinsOnNode(const std::string& email) {
    const auto json = Json::parse(NodeOf(email).value_or("null"));
    return json.is_object() ? std::optional(json.value("coins", -1)) : std::nullopt;
  }
};

TEST_P(ProfileLoad, FollowsTheAccountWithoutEverLosingIt) {
  const ProfileCase& c = GetParam();
  const std::string uid = SignedInBeforeStart("driver@example.com");
  if (c.node) {
    auto device = Device("owner");
    ASSERT_EQ(device->SignIn("driver@example.com"), BackendStatus::Ok);
    ASSERT_EQ(device->Write("usersEnc/" + uid, c.node), BackendStatus::Ok);
  }
  StoreRecord(c.stored, uid);
  // The cut has to precede the start, so that the first profile read already fails.
  line->cut = c.startsOffline;

  StartGame();
  // The profile counts as loaded even offline, when the device's record or a fresh one stands in.
  ASSERT_TRUE(RunUntil([&] { return online->profileLoaded; }, 12));
  if (c.startsOffline) {
    // Offline, a readable record is used whoever owns it, giving 5 coins; a garbled one leaves the
    // player with 0.
    EXPECT_EQ(Coins(), c.stored == Stored::Garbage ? 0 : 5);
    EXPECT_EQ(loads, 0);
    line->cut = false;
  }
  // Only a readable node is certain to raise the load event, so the other two kinds of row do not
  // wait for it here.
  ASSERT_TRUE(RunUntil([&] { return loads > 0 || !c.node || std::string_view(c.node) == Unparsable; }, 25));
  // An unparsable node gets much longer, so that repeated reads have time to do damage if they
  // were going to.
  RunSeconds(c.node && std::string_view(c.node) == Unparsable ? 25 : 1);
  EXPECT_EQ(Coins(), c.coinsOnceOnline);
  EXPECT_LE(loads, 1);
  EXPECT_EQ(online->signedInUser.value().id, uid);
  EXPECT_FALSE(GameInstance::playerStats->purchasedDrones.empty() || GameInstance::playerStats->driversList.empty());
  if (c.nodeCoinsAfterSave >= 0) {
    // Loaded or taken over, the record is the account's on the device at once.
    EXPECT_EQ(PlayerStats::StoredAccount(), uid);
    EXPECT_EQ(Encryption::DecryptInt(PlayerStats::GetStats()->coins), c.coinsOnceOnline);
  }

  // The extra coin makes the record differ from what was last sent, as an unchanged one would not
  // be uploaded: 700 becomes 701 and 5 becomes 6.
  Wallet::Add(Currency::Coins, 1);
  GameInstance::SaveStats();
  RunFrames(3);
  const std::optional<int> onNode = CoinsOnNode("driver@example.com");
  if (c.nodeCoinsAfterSave >= 0) {
    EXPECT_EQ(onNode, c.nodeCoinsAfterSave);
  } else if (c.node) {
    // The expected text is parsed and dumped again so that both sides have the same JSON
    // formatting.
    EXPECT_EQ(NodeOf("driver@example.com"), Json::parse(c.node).dump());
  }
  EXPECT_TRUE(Messages().empty());
}

// Read the rows in pairs. Offline with the account's own record, 5 beats the node's 700 and the
// save puts 6 there, while a guest's record in the same place yields to 700. An unparsable node is
// replaced only by the account's own record; a guest's leaves it untouched, hence -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLoad,
    testing::Values(ProfileCase{"OnlineTheNodeWins", Stored::Own, false, ProfileOnNode, 700, 701},
                    ProfileCase{"OnlineAGuestsRecordGivesWay", Stored::Guest, false, ProfileOnNode, 700, 701},
                    ProfileCase{"OnlineAnotherAccountsGivesWay", Stored::OtherAccount, false, ProfileOnNode, 700, 701},
                    ProfileCase{"ANewAccountTakesTheDevicesRecord", Stored::Guest, false, nullptr, 5, 6},
                    ProfileCase{"OfflineTheAccountsOwnRecordWins", Stored::Own, true, ProfileOnNode, 5, 6},
                    ProfileCase{"OfflineAGuestsRecordGivesWay", Stored::Guest, true, ProfileOnNode, 700, 701},
                    ProfileCase{"OfflineAnotherAccountsGivesWay", Stored::OtherAccount, true, ProfileOnNode, 700, 701},
                    ProfileCase{"OfflineAGarbledRecordGivesWay", Stored::Garbage, true, ProfileOnNode, 700, 701},
                    ProfileCase{"AnUnparsableNodeKeepsTheOwnRecord", Stored::Own, false, Unparsable, 5, 6},
                    ProfileCase{"AnUnparsableNodeIsNeverOverwritten", Stored::Guest, false, Unparsable, 5, -1}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

TEST_F(OnlineTest, AGuestsSavesGoNowhere) {
  StartGame();
  EXPECT_TRUE(online->profileLoaded);
  EXPECT_FALSE(online->IsAuthenticated());
  Wallet::Add(Currency::Coins, 10);
  GameInstance::SaveStats();
  RunFrames(3);
  // Neither event fires for a guest, yet the coins do reach the device's record, as the next check
  // shows.
  EXPECT_EQ(std::pair(loads, updates), std::pair(0, 0));
  EXPECT_EQ(Encryption::DecryptInt(PlayerStats::GetStats()->coins), 10);
}

// Coins go from 0 to 3 during the cut and to 7 afterwards. The save of 3 fails, saving the same 3
// again sends nothing, and only the change to 7 causes the one further write, which carries both
// additions.
TEST_F(OnlineTest, AnUnchangedRecordIsNotSentAgainEvenAfterAFailedUpload) {
  const std::string uid = SignedInBeforeStart("saver@example.com");
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return loads == 1; }));
  RunFrames(2);
  const std::string node = "usersEnc/" + uid;
  const int writesAtLoad = line->Count(Operation::Write, node);
  EXPECT_EQ(writesAtLoad, 1);  // The new account's node, from the device's record.

  const int updatesAtLoad = updates;
  GameInstance::SaveStats();
  EXPECT_EQ(updates, updatesAtLoad + 1);  // At once: nothing to send.
  line->cut = true;
  Wallet::Add(Currency::Coins, 3);
  GameInstance::SaveStats();
  RunFrames(3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"DB201"});
  line->cut = false;
  GameInstance::SaveStats();
  RunFrames(3);
  EXPECT_EQ(line->Count(Operation::Write, node), writesAtLoad);
  Wallet::Add(Currency::Coins, 4);
  GameInstance::SaveStats();
  RunFrames(3);
  EXPECT_EQ(line->Count(Operation::Write, node), writesAtLoad + 1);
  auto reader = Device("reader");
  ASSERT_EQ(reader->SignIn("saver@example.com"), BackendStatus::Ok);
  EXPECT_EQ(Json::parse(reader->Read(node).value.value())["coins"], 7);
}

TEST_F(OnlineTest, AFailedProfileReadIsShownOnceAndRetriedUntilItLoads) {
  const std::string uid = SignedInBeforeStart("patient@example.com");
  {
    auto device = Device("owner");
    ASSERT_EQ(device->SignIn("patient@example.com"), BackendStatus::Ok);
    ASSERT_EQ(device->Write("usersEnc/" + uid, ProfileOnNode), BackendStatus::Ok);
  }
  // Without a count the fault answers every read of the node until ClearAnswers.
  line->AnswerReads("usersEnc/" + uid, {.status = BackendStatus::Faulted});
  StartGame();
  RunSeconds(1);
  EXPECT_TRUE(online->profileLoaded);  // With the device's record, so that the splash screen goes on.
  RunSeconds(25);
  EXPECT_GE(line->Count(Operation::Read, "usersEnc/" + uid), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"DB110"});
  GameInstance::SaveStats();
  RunFrames(3);
  // The node was never read, so an upload now would replace its 700 coins with the device's
  // record.
  EXPECT_EQ(line->Count(Operation::Write, "usersEnc/" + uid), 0);

  line->ClearAnswers();
  ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 12));
  EXPECT_EQ(Coins(), 700);
}

TEST_F(OnlineTest, ASignInLoadsTheProfileOnceAndSignOutStartsAGuest) {
  const std::string uid = SignedInBeforeStart("back@example.com");
  {
    auto device = Device("owner");
    ASSERT_EQ(device->SignIn("back@example.com"), BackendStatus::Ok);
    ASSERT_EQ(device->Write("usersEnc/" + uid, ProfileOnNode), BackendStatus::Ok);
    device->api.accounts.SignOut();
    device->Settle();
  }
  // Deleting the game's folder removes the session left there, so the game starts as a guest
  // although the account exists.
  std::filesystem::remove_all(dataFolder.Path() / "game");
  StartGame();
  EXPECT_FALSE(online->IsAuthenticated());
  bool signedIn = false;
  online->SignInWithEmailAndPassword("back@example.com", BackendPlayer::Password, {owner, [&] { signedIn = true; }});
  ASSERT_TRUE(RunUntil([&] { return loads > 0; }));
  RunSeconds(1);
  EXPECT_TRUE(signedIn);
  // Exactly one load and one read: signing in must not fetch the profile twice.
  EXPECT_EQ(std::pair(loads, line->Count(Operation::Read, "usersEnc/" + uid)), std::pair(1, 1));
  EXPECT_EQ(Coins(), 700);

  online->SignOut();
  EXPECT_FALSE(online->IsAuthenticated());
  EXPECT_TRUE(GameInstance::playerStats->playerName.starts_with("Guest"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Preferences::Has(PlayerStats::PLAYER_STATS_KEY));
  RunFrames(3);
  EXPECT_EQ(Scene::Name(), "SplashScreen");
}

TEST_F(OnlineTest, AProfileThatArrivesAfterSignOutIsDropped) {
  const std::string uid = SignedInBeforeStart("gone@example.com");
  {
    auto device = Device("owner");
    ASSERT_EQ(device->SignIn("gone@example.com"), BackendStatus::Ok);
    ASSERT_EQ(device->Write("usersEnc/" + uid, ProfileOnNode), BackendStatus::Ok);
  }
  // The profile's read is on its way when the player signs out.
  line->Hold(Operation::Read, "usersEnc/" + uid);
  // Lockstep is off so that frames go on while the read is held back.
  loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game").lockstep = false;
  online = Node::Create("Online").Add<OnlineManager>();
  online->onPlayerProfileLoaded.Subscribe(owner, [this] { ++loads; });
  ASSERT_TRUE(RunInRealTimeUntil([&] { return line->Count(Operation::Read, "usersEnc/" + uid) == 1; }));
  online->SignOut();
  line->Release();
  // False is the expected result. The 300 frames, each with a pause of 2 ms, give the released
  // answer at least 600 ms to arrive.
  EXPECT_FALSE(RunInRealTimeUntil([&] { return loads > 0; }, 300));
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(online->IsAuthenticated());
}

TEST_F(OnlineTest, AnotherPlayersNameIsReadWithoutSignIn) {
  const std::string uid = SignedInBeforeStart("named@example.com");
  {
    auto device = Device("owner");
    ASSERT_EQ(device->SignIn("named@example.com"), BackendStatus::Ok);
    ASSERT_EQ(device->Write("usersEnc/" + uid, ProfileOnNode), BackendStatus::Ok);
  }
  std::filesystem::remove_all(dataFolder.Path() / "game");
  StartGame();
  std::map<std::string, std::optional<std::string>> names;
  // Besides a known id, this asks for an unknown one, a path to a field inside the node, and an
  // empty id.
  for (const std::string id : {uid, std::string("nobody"), uid + "/coins", std::string()}) {
    online->GetPlayerName(id, {owner, [&names, id](const std::optional<std::string>& name) { names[id] = name; }});
  }
  RunFrames(3);
  // Checked before the lookups below, because operator[] would insert an unanswered id as nullopt
  // and hide the missing answer.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names[uid], "On the node");
  EXPECT_EQ(names["nobody"], std::nullopt);
  EXPECT_EQ(names[uid + "/coins"], std::nullopt);
}

TEST_F(OnlineTest, ThePushTokenIsKeptInTheRecord) {
  // Added before the start so that the token is available while the game loads its record.
  loop.Add<app::DeviceSystem>();
  StartGame();
  RunFrames(3);
  ASSERT_TRUE(GameInstance::playerStats);
  EXPECT_FALSE(GameInstance::playerStats->RemoteMessagingToken.empty());
  EXPECT_EQ(PlayerStats::GetStats()->RemoteMessagingToken, GameInstance::playerStats->RemoteMessagingToken);
}

}  // namespace
}  // namespace tavix
