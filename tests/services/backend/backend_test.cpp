// What must hold alike for the embedded service and for a real server.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <deque>
#include <regex>

#include "platform/analytics.h"
#include "platform/assets.h"
#include "platform/file_storage.h"
#include "platform/records.h"
#include "platform/remote_values.h"
#include "platform/texture.h"
#include "platform/time.h"
#include "services/backend/private_file.h"
#include "services/backend/protocol.h"
#include "services/backend/service/backend_service.h"
#include "services/backend/service/backend_store.h"
#include "services/http/http_call.h"
#include "support/backend_player.h"
#include "support/test_server.h"

namespace tavix::services {
namespace {

using enum BackendStatus;
using testing::ElementsAre, testing::HasSubstr;

// Runs each scenario twice, against a service living in the test process and against a server that
// is dialled. Players act through their own client and folder, while Operate changes the stored
// data from outside, free of the rules that bind players. Requests are queued and their answers
// are handed over when a player awaits, settles or delivers, so a test has to do one of these
// before it looks at what its handlers collected. All devices of a test share one service folder,
// which some tests also read directly from disk.
class BackendTest : public testing::TestWithParam<std::string> {
 protected:
  // Exactly one of server and embedded is set here, and the helpers below tell the two cases apart
  // by asking whether server holds a value.
  BackendTest() {
    if (GetParam() == "Server") {
      server.emplace();
    } else {
      embedded = EmbedBackend(ServiceFolder());
    }
  }

  // The embedded service's folder lies among the devices' folders, so no device may be named
  // "service".
  std::filesystem::path ServiceFolder() const { return server ? server->Folder() : temp.Path() / "service"; }
  std::shared_ptr<BackendTransport> Transport(const std::string& name) {
    // With a server each call dials a connection of its own, and the pin file stays in the
    // device's folder, where a second call with the same name finds it again. Embedded, all
    // devices share one transport.
    return server ? DialBackend(server->Address(), temp.Path() / name / "pin") : embedded;
  }
  /// The same name again is the same device after a restart.
  BackendPlayer& Device(const std::string& name) { return players.emplace_back(Transport(name), temp.Path() / name); }
  BackendPlayer& Registered(const std::string& name) {
    BackendPlayer& player = Device(name);
    EXPECT_EQ(player.Register(name + "@example.org"), Ok);
    return player;
  }
  void Operate(const std::string& path, const std::string& content) {
    if (server) return server->Set(path, content);
    // The embedded case opens a second service on the same folder for this one call, so the change
    // reaches the running one through the stored files. A failed assertion leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(BackendService(ServiceFolder()).Set(path, content), Ok);
  }
  // SQLite may hold recent commits in the write-ahead log before they reach the main file, so a
  // search of the main file alone could miss them. Both files must exist, since the results are
  // dereferenced unchecked.
  std::string StoredBytes() const {
    return *ReadWholeFile(ServiceFolder() / "backend.db") + *ReadWholeFile(ServiceFolder() / "backend.db-wal");
  }

  // Declared first and therefore destroyed last: players, transport and server are gone before the
  // folder their files lie in.
  TempFolder temp;
  std::optional<TestServer> server;
  std::shared_ptr<BackendTransport> embedded;
  // A deque keeps references to its elements valid when more are appended. The tests hold several
  // BackendPlayer references while adding devices, which a vector would break as it grows.
  std::deque<BackendPlayer> players;
};

// The parameter doubles as the suffix of the test's name, so it may hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Both, BackendTest, testing::Values("Embedded", "Server"),
                         [](const auto& info) { return info.param; });

// Doubled braces are fmt's escape for a single one: Plate("abc", 30) gives
// {"OwnerID":"abc","Value":30}. The owner is inserted without JSON escaping.
std::string Plate(const std::string& owner, int value = 1) {
  return fmt::format(R"({{"OwnerID":"{}","Value":{}}})", owner, value);
}

// The count and the owners are independent, so a test can build stock that contradicts itself,
// such as Stock(0, 2, {s, s}) with two owners and nothing sold.
std::string Stock(int sold, int max, const std::vector<std::string>& owners) {
  std::string list;
  for (const auto& id : owners)
    list += fmt::format(R"({}{{"OwnerID":"{}","OwnerName":""}})", list.empty() ? "" : ",", id);
  return fmt::format(R"({{"CarName":"Car","Sold":{},"Max":{},"Owners":[{}]}})", sold, max, list);
}

TEST_P(BackendTest, AnAccountIsCreatedNamedRestoredAndLeft) {
  BackendPlayer& sara = Device("sara");
  std::vector<std::string> heard;
  sara.api.accounts.userChanged.Subscribe(sara, [&] { heard.push_back("event"); });
  sara.api.accounts.Create("Sara@Example.org", sara.Password, {sara, [&](BackendStatus) { heard.push_back("done"); }});
  sara.client.WaitUntilIdle();
  // The answer has arrived by now, yet no handler has run: callbacks wait for Deliver, and the
  // request's own callback comes before the userChanged event.
  EXPECT_THAT(heard, ElementsAre());
  sara.client.Deliver();
  EXPECT_THAT(heard, ElementsAre("done", "event"));
  EXPECT_EQ(sara.Await([&](Accounts::Done done) { sara.api.accounts.SetDisplayName("سارة", done); }), Ok);

  BackendPlayer& other = Device("other");
  EXPECT_EQ(other.Register("sara@example.org"), Conflict);
  EXPECT_EQ(other.Register("no address"), Invalid);
  EXPECT_EQ(other.Register("short@example.org", "12345"), Invalid);
  EXPECT_EQ(other.SignIn("sara@example.org", "not her password"), Denied);
  EXPECT_FALSE(other.api.accounts.CurrentUser());
  EXPECT_EQ(other.SignIn("SARA@example.org"), Ok);
  EXPECT_EQ(other.UserId(), sara.UserId());

  std::smatch token;
  const std::string session = *ReadWholeFile(temp.Path() / "sara/session.json");
  // The test must stop if no token is found: token.str() would then be empty, and find of an empty
  // string returns 0, which says nothing about the stored bytes.
  ASSERT_TRUE(std::regex_search(session, token, std::regex("[0-9a-f]{64}")));
  EXPECT_EQ(StoredBytes().find(token.str()), std::string::npos);
  EXPECT_EQ(StoredBytes().find(sara.Password), std::string::npos);
  // The password is kept as an Argon2id hash, recognisable by its standard prefix, while neither
  // the password nor the session token may appear in the database.
  EXPECT_NE(StoredBytes().find("$argon2id$"), std::string::npos);

  BackendPlayer& restarted = Device("sara");
  // The name is there before the first Settle, so a restored device knows its user without waiting
  // for an answer.
  EXPECT_EQ(restarted.api.accounts.CurrentUser().value().displayName, "سارة");
  restarted.api.accounts.userChanged.Subscribe(restarted, [&] { heard.push_back("restored"); });
  restarted.Settle();
  EXPECT_THAT(heard, ElementsAre("done", "event")) << "restoring the session changes no user";
  const std::string profile = "usersEnc/" + sara.UserId();
  // Neither the write nor the sign-out is awaited, so this relies on requests being carried out in
  // the order they were made. If the sign-out overtook the write, the value would be lost.
  sara.api.database.Write(profile, "1", {});
  sara.api.accounts.SignOut();
  EXPECT_EQ(sara.Read(profile).status, Denied);
  // This device signed in to the same account by itself and holds its own session, which the
  // sign-out on the first device leaves alone.
  EXPECT_EQ(other.Read(profile).value, "1") << "the write before the sign-out is still hers";
  EXPECT_EQ(restarted.Read(profile).status, Denied) << "the token is revoked";
  // The restarted device shared the first one's session file and so its token. It drops its user
  // once the service has denied the read above, without having signed out itself.
  EXPECT_FALSE(restarted.api.accounts.CurrentUser());
}

TEST_P(BackendTest, GuessingIsThrottled) {
  Registered("sara");
  BackendPlayer& thief = Device("thief");
  // The loop ends at the first answer other than Denied; the cap of 20 only keeps it finite if
  // throttling never sets in.
  int guesses = 0;
  while (guesses < 20 && thief.SignIn("sara@example.org", "a wild guess") == Denied) ++guesses;
  EXPECT_LT(guesses, 10);
  // Even the right password is turned away now, so a throttled guesser cannot learn that a guess
  // was correct.
  EXPECT_EQ(thief.SignIn("sara@example.org"), Throttled);
}

TEST_P(BackendTest, TheMailedLinkChangesThePasswordOnceAndEndsSessions) {
  BackendPlayer& sara = Registered("sara");
  BackendPlayer& phone = Device("phone");
  ASSERT_EQ(phone.Await([&](Accounts::Done done) { phone.api.accounts.SendPasswordReset("sara@example.org", done); }),
            Ok);
  // The mail is a file named after the user's id, and it must already be written when the request
  // is answered with Ok.
  const std::string mail = ReadWholeFile(ServiceFolder() / "outbox" / (sara.UserId() + ".eml")).value();
  std::smatch link;
  ASSERT_TRUE(std::regex_search(mail, link, std::regex("https://\\S+")));
  // In a form body a plus sign stands for a space, so submitting "brand+new" sets the password
  // "brand new", which is what the sign-in below uses.
  const auto submit = [](const std::string& url, const std::string& password) {
    return Perform({url, "application/x-www-form-urlencoded", "password=" + password, {}, ""}).body;
  };

  // Opening the page does not use the link up, nor does a password that is refused as too short.
  // Only the submission that succeeds does, so the one after it finds the link expired.
  EXPECT_THAT(Perform({.url = link.str(), .pinnedKey = ""}).body, HasSubstr(R"(class="open")"));
  EXPECT_THAT(submit(link.str() + "0", "by+a+thief"), HasSubstr(R"(class="expired")"));
  EXPECT_THAT(submit(link.str(), "tiny"), HasSubstr(R"(class="retry")"));
  EXPECT_THAT(submit(link.str(), "brand+new"), HasSubstr(R"(class="done")"));
  EXPECT_THAT(submit(link.str(), "once+more"), HasSubstr(R"(class="expired")"));

  EXPECT_EQ(phone.SignIn("sara@example.org"), Denied);
  EXPECT_EQ(phone.SignIn("sara@example.org", "brand new"), Ok);
  // The phone is signed in to Sara's account, so this is her own node. She is denied because the
  // password change ended the session she held.
  EXPECT_EQ(sara.Read("usersEnc/" + phone.UserId()).status, Denied);
}

TEST_P(BackendTest, AResetTellsAStrangerNothingOfWhoHasAnAccount) {
  Registered("sara");
  BackendPlayer& stranger = Device("stranger");
  const auto reset = [&](const std::string& email) {
    return Describe(stranger.Await([&](Accounts::Done done) { stranger.api.accounts.SendPasswordReset(email, done); }));
  };
  const auto outbox = ServiceFolder() / "outbox";
  const auto mails = [&] {
    // The outbox may not exist before the first mail, and a directory_iterator on a missing folder
    // would throw.
    return std::filesystem::exists(outbox) ? std::distance(std::filesystem::directory_iterator(outbox), {}) : 0;
  };
  // Both addresses go through the same sequence, three accepted and the fourth throttled, so
  // neither the answers nor the moment of throttling gives away which one has an account.
  for (const BackendStatus answer : {Ok, Ok, Ok, Throttled}) {
    EXPECT_EQ(reset("sara@example.org"), Describe(answer));
    EXPECT_EQ(reset("nobody@example.org"), Describe(answer));
  }
  // A mail's file is named after the user's id, so repeated mails to Sara would still be one file.
  // The count shows that the unknown address left none.
  EXPECT_EQ(mails(), 1);
  // Invalid depends on the form of the address alone and so reveals nothing about accounts.
  EXPECT_EQ(reset("no address"), Describe(Invalid));
}

TEST_P(BackendTest, ValuesComeBackAsWrittenAndPathsReachInsideThem) {
  BackendPlayer& sara = Registered("sara");
  const std::string home = "usersEnc/" + sara.UserId();
  EXPECT_TRUE(sara.Read(home));
  // Reading an empty place succeeds without a value, which is distinct from being denied.
  EXPECT_EQ(sara.Read(home).value, std::nullopt);

  sara.Write(home + "/b/deep", "2");
  sara.Write(home + "/a", "1");
  // Children written one by one come back ordered by key, although b was written before a.
  EXPECT_EQ(sara.Read(home).value, R"({"a":1,"b":{"deep":2}})");

  // A value written whole keeps its key order and its number spelling: 1.0 stays 1.0, and
  // 9007199254740993, which is 2^53 + 1, would be rounded if it passed through a double.
  const std::string record = R"({"z":[],"list":[{"x":0.1},1.0],"big":9007199254740993,"text":"أهلاً \"'"})";
  sara.api.database.Write(home, record, {});
  EXPECT_EQ(sara.Read(home).value, record);
  EXPECT_EQ(sara.Read(home + "/list/0/x").value, "0.1");
  // Writing the parent replaced everything below it, including the earlier b.
  EXPECT_EQ(sara.Read(home + "/b/deep").value, std::nullopt);
  sara.Write(home + "/list/1", "true");
  // Writing null removes the node, so the key is missing from the result below rather than present
  // with a null.
  sara.Write(home + "/text", "null");
  EXPECT_EQ(sara.Read(home).value, R"({"z":[],"list":[{"x":0.1},true],"big":9007199254740993})");

  const auto swap = [&](const char* expected) {
    return sara.Await([&](Database::Done done) { sara.api.database.CompareAndSet(home + "/z", expected, "7", done); });
  };
  EXPECT_EQ(swap("[]"), Ok);
  // The first swap left 7 in place of [], so the same expectation no longer matches.
  EXPECT_EQ(swap("[]"), Conflict);
}

TEST_P(BackendTest, EveryNodeHasItsReadersAndWriters) {
  BackendPlayer &sara = Registered("sara"), &omar = Registered("omar"), &guest = Device("guest");
  const std::string s = sara.UserId(), o = omar.UserId(), car = "Premium_Cars/Car";
  // Players cannot create a car, as the "Invented" row shows, so the stock they trade in has to be
  // put there from outside.
  Operate(car, R"({"CarName":"Car","Sold":0})");
  Operate("Premium_Cars/Last", Stock(1, 2, {o}));
  Operate("Premium_Cars/Listed", Stock(0, 2, {s, s}));
  // Three copies are sold where one is allowed. A purchase could not lead out of this, but giving
  // a copy back, down to two sold, must still be accepted.
  Operate("Premium_Cars/Lowered", Stock(3, 1, {o, s, s}));

  struct Case {
    BackendPlayer& who;
    std::string path, written;  // Nothing written is a read.
    BackendStatus expected;
  };
  // The rows run in order and build on each other. For the car, Sara buys the first copy, Omar the
  // second, and Sara then gives hers back, leaving Stock(1, 10, {o}). Buying adds only oneself and
  // giving back removes only oneself, with the count moving along. Deleting is written as "null",
  // because an empty text means a read.
  const Case cases[] = {
      {sara, "usersEnc/" + s, R"({"playerName":"Sara","coins":5})", Ok},
      {omar, "usersEnc/" + s, "", Denied},
      {omar, "usersEnc/" + s + "/coins", "", Denied},
      {omar, "usersEnc", "", Denied},
      {omar, "usersEnc/" + s, "{}", Denied},
      {guest, "usersEnc/" + s + "/playerName", "", Ok},
      {omar, "usersEnc/" + s + "/playerName", R"("Fool")", Denied},
      {guest, "usersEnc//playerName", "", Invalid},

      {guest, "License_Plates/3/3_A", Plate(""), Denied},
      {omar, "License_Plates/3/3_A", Plate(s), Denied},
      {sara, "License_Plates/3/3_A", Plate(s), Ok},
      {omar, "License_Plates/3/3_A", Plate(o), Denied},
      {sara, "License_Plates/3/3_A", "null", Denied},
      {omar, "License_Plates/3/3_A/OwnerID", '"' + o + '"', Denied},
      {omar, "License_Plates/4", Plate(o), Denied},
      {guest, "License_Plates/3", "", Ok},

      {guest, car + "/Max", "", Ok},
      {guest, car + "/Sold", "", Denied},
      {guest, car, "", Denied},
      {sara, car, Stock(1, 99, {s}), Denied},
      {sara, car, Stock(2, 10, {s}), Denied},
      {sara, car, Stock(1, 10, {o}), Denied},
      {sara, car, Stock(1, 10, {s}), Ok},
      {omar, car, Stock(0, 10, {}), Denied},
      {omar, car, Stock(2, 10, {o, o}), Denied},
      {omar, car, Stock(2, 10, {s, o}), Ok},
      {sara, car, Stock(1, 10, {o}), Ok},
      {omar, car, R"({"CarName":"Car"})", Denied},
      {omar, car + "/Sold", "0", Denied},
      {sara, "Premium_Cars/Invented", Stock(1, 10, {s}), Denied},
      // No copy past the limit, and no more owners than copies, however the count was left.
      {sara, "Premium_Cars/Last", Stock(2, 2, {o, s}), Ok},
      {omar, "Premium_Cars/Last", Stock(3, 2, {o, s, o}), Denied},
      {omar, "Premium_Cars/Listed", Stock(1, 2, {s, s, o}), Denied},
      {sara, "Premium_Cars/Lowered", Stock(2, 1, {o, s}), Ok},

      {guest, "RemoteConfig", "", Ok},
      {guest, "RemoteNews", "", Ok},
      {guest, "RemoteMessages", "", Ok},
      {sara, "RemoteConfig/Discount", "0.99", Denied},
      {sara, "RemoteNews", "[]", Denied},
      {sara, "RemoteMessages", "[]", Denied},
      {sara, "RemoteValues", "{}", Denied},
      {guest, "RemoteConfig/TPayIncrement", "41", Ok},
      {guest, "RemoteConfig/TPayIncrement", "1.5", Denied},
      {guest, "RemoteConfig/TPayIncrement", "99999999999", Denied},

      {sara, "Leaderboards/Scores/" + s, R"({"Score":1})", Ok},
      {omar, "Leaderboards/Scores/" + s, R"({"Score":0})", Denied},
      {sara, "Leaderboards/Scores/" + s + "/Score", '"' + std::string(9999, 'x') + '"', TooLarge},
      {guest, "Leaderboards/Scores", "", Ok},
      {sara, "Elsewhere", "", Denied},
      {sara, "Elsewhere", "1", Denied},
  };
  for (const auto& [who, path, written, expected] : cases) {
    // The binding is const, but who is a reference inside Case, so the player can still be used
    // for requests that change its state.
    const BackendStatus status = written.empty() ? who.Read(path).status : who.Write(path, written);
    EXPECT_EQ(Describe(status), Describe(expected)) << path << " " << written.substr(0, 200);
  }
  // The refused writes must also have left no trace: the name is not "Fool" and the score is not
  // 0.
  EXPECT_EQ(guest.Read("usersEnc/" + s + "/playerName").value, R"("Sara")");
  EXPECT_EQ(guest.Read("Leaderboards/Scores/" + s).value, R"({"Score":1})");
}

TEST_P(BackendTest, OfTwentyWhoRegisterOnePlateOrBuyOneCopyExactlyOneWins) {
  for (int i = 0; i < 20; ++i) Registered(fmt::format("player{}", i));
  const std::string car = "Premium_Cars/Car", stock = Stock(0, 10, {});
  Operate(car, stock);
  // CompareAndSet below expects exactly this text, so the test stops here if the stock does not
  // read back as written; otherwise every purchase could fail for the wrong reason.
  ASSERT_EQ(players[0].Read(car).value, stock);
  struct Race {
    std::vector<std::string> winners;
    int losers = 0;
  } plate, copy;
  // All forty requests are issued before any player settles, so that they compete. Settling inside
  // this loop would let each player finish before the next one starts.
  for (BackendPlayer& player : players) {
    const auto count = [&player](Race& race) {
      return Handler<BackendStatus>{player, [&race, &player](BackendStatus status) {
                                      if (status == Ok) race.winners.push_back(player.UserId());
                                      // Any status besides Ok and Conflict is counted nowhere, so
                                      // 19 losers beside one winner proves that nobody got another
                                      // answer.
                                      if (status == Conflict) ++race.losers;
                                    }};
    };
    player.api.database.Create("License_Plates/7/7_1", Plate(player.UserId()), count(plate));
    player.api.database.CompareAndSet(car, stock, Stock(1, 10, {player.UserId()}), count(copy));
  }
  for (BackendPlayer& player : players) player.Settle();
  for (const Race* race : {&plate, &copy}) {
    ASSERT_EQ(race->winners.size(), 1u);
    EXPECT_EQ(race->losers, 19);
  }
  // The stored plate and stock must name the player who was told Ok, not merely one of the twenty.
  EXPECT_EQ(players[0].Read("License_Plates/7/7_1").value, Plate(plate.winners[0]));
  EXPECT_EQ(players[0].Read(car).value, Stock(1, 10, {copy.winners[0]}));
}

TEST_P(BackendTest, WatchesTellThePresentValueAndThenEachChange) {
  BackendPlayer &sara = Registered("sara"), &guest = Device("guest");
  const std::string id = sara.UserId(), home = "usersEnc/" + id;
  std::vector<std::string> own, news;
  std::vector<BackendStatus> spied;
  std::vector<std::string> top;
  // This object owns the first watch in place of the player, so resetting it ends that watch while
  // Sara stays connected.
  std::optional<Object> screen(std::in_place);
  sara.api.database.Watch(home + "/a",
                          {*screen, [&](const Snapshot& node) { own.push_back(node.value.value_or("-")); }});
  // A watch on someone else's private node is answered with a single Denied and stays silent
  // through the later changes there.
  guest.api.database.Watch(home, {guest, [&](const Snapshot& node) { spied.push_back(node.status); }});
  guest.api.database.Watch("RemoteNews/0/ID", {guest, [&](const Snapshot& node) { news.push_back(*node.value); }});
  guest.api.database.WatchChildren("License_Plates/1", {"Value", 2},
                                   {guest, [&](const ChildrenSnapshot& plates) { top = plates.value; }});
  guest.Settle();

  sara.api.database.Write(home + "/a/x", "1", {});
  sara.api.database.Write(home + "/beside", "1", {});
  sara.Write(home, R"({"a":2})");
  screen.reset();
  sara.Write(home + "/a", "3");
  // The watch reports "-" for the missing node, then {"x":1} for a write below it and 2 for a
  // write above it. The sibling "beside" triggers nothing, and the 3 comes after the owner is
  // gone.
  EXPECT_THAT(own, ElementsAre("-", R"({"x":1})", "2"));

  for (const int value : {30, 100, 9}) sara.Write(fmt::format("License_Plates/1/1_{}", value), Plate(id, value));
  Operate("RemoteNews", R"([{"ID":"fresh"}])");
  // The change was made from outside the guest's connection, so one Settle may end before it
  // arrives. The first entry is the value present when the watch began.
  ASSERT_TRUE(guest.SettleUntil([&] { return news.size() == 2; }));
  EXPECT_EQ(news[1], R"("fresh")");
  // The two highest of 30, 100 and 9 are kept, in ascending order. Compared as text, 9 would have
  // ranked above both.
  EXPECT_THAT(top, ElementsAre(Plate(id, 30), Plate(id, 100)));
  EXPECT_THAT(spied, ElementsAre(Denied));

  std::vector<std::string> list, kept;
  // Twelve elements give indices of two digits: ordered as text, 10 and 11 would come before 2. No
  // element has the field "unranked", so all of them tie.
  for (int i = 0; i < 12; ++i) list.push_back(fmt::format(R"({{"n":{}}})", i));
  Operate("RemoteMessages", fmt::format("[{}]", fmt::join(list, ",")));
  guest.api.database.WatchChildren("RemoteMessages", {"unranked"},
                                   {guest, [&](const ChildrenSnapshot& children) { kept = children.value; }});
  guest.Settle();
  EXPECT_EQ(kept, list) << "elements that tie keep their places";
}

TEST_P(BackendTest, FilesStayInTheirBucketAndEverySeededPictureIsOne) {
  BackendPlayer &guest = Device("guest"), &sara = Registered("sara"), &omar = Registered("omar");
  using File = BackendAnswer<std::string>;
  const auto download = [&](const std::string& address, int maxBytes) {
    return guest.Await<File>([&](Handler<const File&> done) { guest.api.storage.Download(address, maxBytes, done); });
  };
  const auto upload = [](BackendPlayer& who, const std::string& address, const std::string& bytes) {
    return who.Await([&](Handler<BackendStatus> done) { who.api.storage.Upload(address, bytes, done); });
  };
  // The length is passed because the first byte is zero, where a string built from the literal
  // alone would end.
  const std::string folder = "storage://tavix/Trading/Screenshots/", own = folder + sara.UserId() + "/",
                    bytes("\0\xff\n\x80", 4);
  EXPECT_EQ(upload(sara, own + "a.png", bytes), Ok);
  EXPECT_EQ(download(own + "a.png", 4).value, bytes);
  // The limit is inclusive: four bytes pass with a maximum of 4 and are too large for 3.
  EXPECT_EQ(download(own + "a.png", 3).status, TooLarge);
  EXPECT_EQ(download("storage://tavix/../backend.db", 1 << 20).status, NotFound);
  // Nobody writes over another's upload, or outside a folder of their own.
  for (const auto& [who, address] :
       {std::pair(&guest, own + "a.png"), std::pair(&omar, own + "a.png"), std::pair(&guest, folder + "a.png"),
        std::pair(&sara, folder + "a.png"), std::pair(&sara, std::string("storage://tavix/news/city.jpg")),
        std::pair(&sara, own + "../../../news/city.jpg"), std::pair(&sara, own + "deeper/a.png")}) {
    // The address with "../../../" climbs from the user's folder to the root of the bucket and
    // would reach news/city.jpg, so it must be denied like the direct address before it.
    EXPECT_EQ(upload(*who, address, "spoilt"), Denied) << address;
  }
  EXPECT_EQ(download(own + "a.png", 4).value, bytes);
  // One byte more than 2 MiB is refused even in the user's own folder.
  EXPECT_EQ(upload(sara, own + "huge.png", std::string((2 << 20) + 1, 'x')), TooLarge);

  const std::string seeded = *guest.Read("RemoteNews").value + *guest.Read("RemoteMessages").value;
  // The pattern takes lower-case letters, slashes and dots, and so ends at the closing quote in
  // the JSON. A seeded picture with a digit, capital or underscore in its address would be cut
  // short here.
  const std::regex address("storage://[a-z/.]+");
  std::set<std::string> pictures(std::sregex_token_iterator(seeded.begin(), seeded.end(), address), {});
  // Without this check the loop below would pass without having looked at a single picture.
  EXPECT_FALSE(pictures.empty());
  for (const std::string& picture : pictures) EXPECT_TRUE(Picture::Decode(download(picture, 1 << 20).value)) << picture;
}

TEST_P(BackendTest, ANewDatabaseHoldsWhatTheGameOffersAtFirst) {
  BackendPlayer& sara = Registered("sara");
  // A missing path becomes JSON null, for which empty() is true, so the expectations below fail
  // instead of throwing on an absent value.
  const auto node = [&](const std::string& path) { return ParseJson(sara.Read(path).value.value_or("null")); };
  EXPECT_EQ(node("RemoteConfig/Events/0/IsActive"), true);
  EXPECT_FALSE(node("RemoteNews/0/ImageURL_EN").empty());
  EXPECT_FALSE(node("RemoteMessages/0/ActionObject").empty());
  EXPECT_GT(node("RemoteValues/Remote_Offers/EndTime/value"), Clock::NowMs());

  std::vector<std::string> limited;
  for (const TableRow& car : ReadTable("tables/catalogue.txt")) {
    if (car.Whole("category") == 5) limited.push_back(car.Text("name"));
  }
  // The catalogue and the seeded stock must agree: each car of category 5 needs its own node under
  // Premium_Cars. The count also keeps the loop below from passing on an empty list.
  EXPECT_EQ(limited.size(), 6u);
  for (const std::string& car : limited) {
    const Json stock = node("Premium_Cars/" + car);
    EXPECT_TRUE(stock["Sold"].is_number_integer() && stock["Max"].is_number_integer()) << car;
  }
}

TEST_P(BackendTest, FetchedValuesWaitForActivationAndEventsAreAppended) {
  BackendPlayer& guest = Device("guest");
  RemoteValues& values = guest.api.remoteValues;
  const auto fetch = [&](int cacheSeconds) {
    EXPECT_EQ(guest.Await([&](Handler<BackendStatus> done) { values.Fetch(cacheSeconds, done); }), Ok);
  };
  values.SetDefaults({{"speed", "1"}, {"other", "kept"}});
  Operate("RemoteValues", R"({"speed":2})");
  fetch(3600);
  // Fetching alone changes nothing that is read; the default holds until Activate. After it, a key
  // the service does not have still falls back to its default.
  EXPECT_EQ(values.Text("speed"), "1");
  values.Activate();
  EXPECT_EQ(values.Text("speed") + values.Text("other"), "2kept");
  // A new device in the same folder has the activated value without setting defaults or fetching,
  // so activation outlasts a restart.
  EXPECT_EQ(Device("guest").api.remoteValues.Text("speed"), "2");

  Operate("RemoteValues/speed", R"("3")");
  // With 3600 seconds the earlier fetch is still fresh and the new value goes unseen, giving 2.
  // With 0 the service is asked again and gives 3. The number 2 and the string "3" both read as
  // plain text.
  for (const auto [cacheSeconds, expected] : {std::pair(3600, "2"), std::pair(0, "3")}) {
    fetch(cacheSeconds);
    values.Activate();
    EXPECT_EQ(values.Text("speed"), expected);
  }

  // The quote and the dashes have a meaning in SQL, so the name comes back unchanged only if it is
  // stored as data and not as part of a statement.
  guest.api.analytics.Record("Left'); --", {{"laps", 3}, {"map", "Desert"}});
  guest.Settle();
  // The service still has the database open, so this connection only reads and waits up to 5000 ms
  // for a lock.
  SQLite::Database database((ServiceFolder() / "backend.db").string(), SQLite::OPEN_READONLY, 5000);
  EXPECT_EQ(database.execAndGet("SELECT event || parameters FROM analytics").getString(),
            R"(Left'); --{"laps":3,"map":"Desert"})");
}

TEST_P(BackendTest, BadRequestsAreRefusedAndHarmNobody) {
  BackendPlayer& sara = Registered("sara");
  // Talking to the transport directly skips the client, which would only send well-formed
  // requests.
  const auto transport = Transport("vandal");
  for (const std::string& request :
       {std::string("not json"), std::string("[]"), std::string(R"({"operation":99})"), std::string(R"({"path":5})"),
        std::string(R"({"operation":5,"value":"signed out"})"), std::string(R"({"operation":12,"value":"!"})"),
        std::string(100'000, '['), std::string(MaxBackendRequestBytes + 1, ' ') + "{}",
        std::string(2 * MaxBackendRequestBytes, ' ') + "{}"}) {
    const auto sent = std::chrono::steady_clock::now();
    const auto answer = transport->Exchange(request, std::chrono::seconds(30), {});
    // A transport may refuse without any reply, but a reply that does come must be decodable and
    // must not be Ok.
    EXPECT_TRUE(!answer || DecodeBackendReply(answer.value).value().status != Ok) << request.substr(0, 40);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10)) << "refused, not left to time out";
  }
  const std::string home = "usersEnc/" + sara.UserId();
  EXPECT_EQ(sara.Write(home, "{broken"), Invalid);
  // The text is only 200 characters long, so it is the nesting that is too large here, not the
  // size.
  EXPECT_EQ(sara.Write(home, std::string(100, '[') + std::string(100, ']')), TooLarge);
  EXPECT_EQ(sara.Write(home, "[1]"), Ok);
  // The node holds an array and "key" is no index into it. The write is refused rather than
  // turning the array into an object, and the final read shows it untouched.
  EXPECT_EQ(sara.Write(home + "/key", "1"), Invalid);
  EXPECT_EQ(sara.Read(home).value, "[1]");
}

}  // namespace
}  // namespace tavix::services
