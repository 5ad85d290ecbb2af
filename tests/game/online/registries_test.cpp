/*
 * Exercises the two shared registries, licence plates and limited cars, where several players
 * compete for the same node. The fixture signs the game in and waits for its profile and the car
 * limits; rivals and readers then act on the service directly, so their writes reach the node
 * without the game's knowledge. Plates are settled by creating a node that must not exist yet, car
 * stock by comparing and setting the whole node. The last test leaves the fixture and races
 * separate clients against a real server.
 */
#include <deque>

#include "game/online/gateway/stock_trade.h"
#include "online_test.h"
#include "support/test_server.h"

namespace tavix {
namespace {

constexpr const char* Bugatti = "Premium_Bugatti_Veyron";  // 10 copies in the seeded stock.

// A signed-in game whose profile and six car limits have arrived, so the tests can use both at
// once.
class Registries : public OnlineTest {
 protected:
  Registries() {
    uid = SignedInBeforeStart("collector@example.com");
    StartGame();
    EXPECT_TRUE(RunUntil([&] { return loads == 1 && online->PremiumCarsMax.size() == 6; }));
  }

  /// A rival on another device, signed in.
  std::unique_ptr<BackendPlayer> Rival() {
    auto rival = Device("rival");
    EXPECT_EQ(rival->Register("rival@example.com"), BackendStatus::Ok);
    return rival;
  }

  // Each call registers a new account, reader1, reader2 and so on, so it can be called repeatedly
  // in one test. A missing or unreadable node gives nullopt.
  std::optional<PremiumCarData> Stock(const std::string& car) {
    auto reader = Device("reader");
    EXPECT_EQ(reader->Register(fmt::format("reader{}@example.com", ++readers)), BackendStatus::Ok);
    return FromJson<PremiumCarData>(reader->Read("Premium_Cars/" + car).value.value_or(""));
  }

  std::string uid;
  int readers = 0;
};

TEST_F(Registries, APlateBelongsToWhoeverRegistersItFirst) {
  std::vector<std::string> answers;
  // Runs two frames before returning, so each search is answered before the next step and the
  // answers stay in order.
  const auto search = [&](const std::string& plate) {
    online->SerachLicensePlates(plate, 3, {owner, [&answers](bool free, const std::string& ownerId) {
                                             answers.push_back(free ? "free" : "taken by " + ownerId);
                                           }});
    RunFrames(2);
  };
  search("A 123");
  LicensePlate plate{.LicenseString = "A 123", .Value = 999, .Country = 3};
  int added = 0;
  // The plate is also an output: its OwnerID is empty here and holds the player's id once the
  // registration is through.
  online->AddLicensePlate(plate, {owner, [&] { ++added; }});
  RunFrames(2);
  search("A 123");
  EXPECT_EQ(answers, (std::vector<std::string>{"free", "taken by " + uid}));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(plate.OwnerID, uid);

  // A rival's registration of the same plate loses, and the record stays the first owner's.
  auto rival = Rival();
  // The rival bypasses the gateway and calls Create itself, so the conflict comes from the service
  // and not from a check in the game.
  LicensePlate copy{.LicenseString = "A 123", .OwnerID = rival->UserId(), .Value = 999, .Country = 3};
  EXPECT_EQ(rival->Await(
                [&](Database::Done done) { rival->api.database.Create("License_Plates/3/A 123", ToJson(copy), done); }),
            BackendStatus::Conflict);
  EXPECT_EQ(FromJson<LicensePlate>(rival->Read("License_Plates/3/A 123").value.value())->OwnerID, uid);
}

// The rival's plate is stored without the game having searched for it, so the loss only shows when
// the game tries to register.
TEST_F(Registries, WhoeverRegistersSecondIsToldSo) {
  auto rival = Rival();
  LicensePlate theirs{.LicenseString = "777", .OwnerID = rival->UserId(), .Value = 2'000'000, .Country = 1};
  ASSERT_EQ(rival->Await(
                [&](Database::Done done) { rival->api.database.Create("License_Plates/1/777", ToJson(theirs), done); }),
            BackendStatus::Ok);
  LicensePlate mine{.LicenseString = "777", .Value = 2'000'000, .Country = 1};
  std::string outcome;
  // Both callbacks append to one string, so the exact match with "lost" also rules out that both
  // ran or that one ran twice.
  online->AddLicensePlate(mine, {owner, [&] { outcome += "won"; }}, {owner, [&] { outcome += "lost"; }});
  RunFrames(3);
  EXPECT_EQ(outcome, "lost");
  EXPECT_EQ(Messages(), std::vector<std::string>{"E507"});
  EXPECT_EQ(FromJson<LicensePlate>(rival->Read("License_Plates/1/777").value.value())->OwnerID, rival->UserId());
}

// A slash separates path levels. With country 3, the plate "3/A 123" would lead to
// License_Plates/3/3/A 123 instead of a plate directly under the country.
TEST_F(Registries, APlateThatWouldNameAnotherNodeIsRefused) {
  int answers = 0;
  for (const char* plate : {"", "A/123", "3/A 123"}) {
    online->SerachLicensePlates(plate, 3, {owner, [&](bool, const std::string&) { ++answers; }});
    LicensePlate record{.LicenseString = plate, .Country = 3};
    online->AddLicensePlate(record, {owner, [&] { ++answers; }});
  }
  RunFrames(3);
  EXPECT_EQ(answers, 0);
  // Not even the parent node exists, so none of the three plates was written anywhere.
  EXPECT_EQ(Device("reader")->Read("License_Plates").value, std::nullopt);
  // Closes whatever message boxes the refusals opened; their titles are not part of this test.
  Messages();
}

// Both watchers subscribe before any plate exists and first get one empty list each. Of the three
// values, 999'999 stays out and 1'000'000 is the lowest that gets in, so the list ends as dear,
// then blue.
TEST_F(Registries, TheHallOfFameListsBlueCoinPlatesHighestFirstToEveryWatcher) {
  std::vector<std::vector<LicenseOwner>> first, second;
  online->FetchLicensePlates(7, {owner, [&](const std::vector<LicenseOwner>& list) { first.push_back(list); }});
  online->FetchLicensePlates(7, {owner, [&](const std::vector<LicenseOwner>& list) { second.push_back(list); }});
  RunFrames(3);
  EXPECT_EQ(first, (std::vector<std::vector<LicenseOwner>>{{}}));
  for (const auto& [plate, value] :
       std::vector<std::pair<std::string, int>>{{"cheap", 999'999}, {"blue", 1'000'000}, {"dear", 5'000'000}}) {
    LicensePlate record{.LicenseString = plate, .Value = value, .Country = 7};
    online->AddLicensePlate(record);
  }
  // Plates are added one by one and the list may arrive in between with one entry, so the wait is
  // for both.
  ASSERT_TRUE(RunUntil([&] { return !first.back().empty() && first.back().size() == 2; }, 5));
  RunFrames(3);
  const std::string name = online->signedInUser->displayName;
  EXPECT_EQ(first.back(), (std::vector<LicenseOwner>{{"dear", name}, {"blue", name}}));
  EXPECT_EQ(second.back(), first.back());
}

TEST_F(Registries, ALimitedCarIsBoughtAndSoldOneCopyAtATime) {
  EXPECT_EQ(online->PremiumCarsMax[Bugatti], 10);
  std::vector<int> left;
  std::vector<bool> results;
  const auto copiesLeft = [&] {
    // The callback's type picks the overload: IntCallback gets the number of copies left, while
    // BoolCallback, used further below, gets a yes or no.
    online->CheckPremiumCarAvailability(Bugatti, IntCallback{owner, [&](int n) { left.push_back(n); }});
    RunFrames(2);
  };
  const BoolCallback result{owner, [&](bool done) { results.push_back(done); }};
  copiesLeft();
  online->BuyPremiumCar(Bugatti, result);
  RunFrames(4);
  copiesLeft();
  // Selling a car the player has no copy of and buying one that does not exist both answer false,
  // which makes the expected results true, false, false.
  online->SellPremiumCar("Premium_Corvette_Police", result);  // Owns none.
  online->BuyPremiumCar("No_Such_Car", result);
  RunFrames(4);
  EXPECT_EQ(left, (std::vector<int>{10, 9}));
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  // The service's own copy is checked as well, since the answers only show what the game believes.
  const std::optional<PremiumCarData> stock = Stock(Bugatti);
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->Sold, 1);
  ASSERT_EQ(stock->Owners.size(), 1u);
  EXPECT_EQ(stock->Owners[0].OwnerID, uid);

  online->SellPremiumCar(Bugatti, result);
  RunFrames(4);
  EXPECT_EQ(results.back(), true);
  EXPECT_EQ(Stock(Bugatti)->Sold, 0);
  EXPECT_TRUE(Messages().empty());
}

// The rival raises Sold from 0 to 1, but the game's first read still says 0. Its write must not
// replace the rival's entry, so the purchase has to be repeated on the fresh stock and end at 2
// sold with 2 owners.
TEST_F(Registries, TwoBuyersAtOnceBothGetTheirCopyCounted) {
  auto rival = Rival();
  const std::string path = std::string("Premium_Cars/") + Bugatti;
  const std::string before = rival->Read(path).value.value();
  PremiumCarData seen = FromJson<PremiumCarData>(before).value();
  seen.Sold += 1;
  seen.Owners.push_back({rival->UserId(), "rival"});
  ASSERT_EQ(rival->Write(path, ToJson(seen)), BackendStatus::Ok);
  // The game read the stock before the rival wrote.
  line->AnswerReads(path, {.value = before}, 1);
  std::vector<bool> results;
  online->BuyPremiumCar(Bugatti, {owner, [&](bool done) { results.push_back(done); }});
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 3));
  EXPECT_EQ(results, std::vector<bool>{true});
  const PremiumCarData stock = Stock(Bugatti).value();
  EXPECT_EQ(stock.Sold, 2);
  EXPECT_EQ(stock.Owners.size(), 2u);
  EXPECT_EQ(stock.Max, 10);
}

// Queries that need an account stay silent, while a purchase answers false so its caller is not
// left waiting. The limit of 10 is still given after sign-out.
TEST_F(Registries, NobodySignedInGetsNoAnswerOrFalse) {
  online->SignOut();
  RunFrames(3);
  int answers = 0;
  std::vector<bool> results;
  online->CheckPremiumCarAvailability(Bugatti, BoolCallback{owner, [&](bool) { ++answers; }});
  online->GetPremiumCarInfo(Bugatti, {owner, [&](const std::optional<PremiumCarData>&) { ++answers; }});
  online->SerachLicensePlates("A 1", 1, {owner, [&](bool, const std::string&) { ++answers; }});
  online->BuyPremiumCar(Bugatti, {owner, [&](bool done) { results.push_back(done); }});
  int max = 0;
  online->CheckPremiumCarMax(Bugatti, {owner, [&](int value) { max = value; }});
  RunFrames(3);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(max, 10);
}

// Buyers on devices of their own, against a real server, each taking the gateway's own steps at once.
TEST(LimitedCarRace, OfTwentyBuyersOfTheLastCopyOneWinsTheOthersAreToldItIsSoldOutAndNoneCanWritePastIt) {
  using gateway::TradeOutcome;
  TestServer server;
  const TempFolder devices;
  // A deque keeps its elements in place as it grows, so references to earlier buyers stay valid.
  std::deque<BackendPlayer> buyers;
  // Makes 21 players: 0 to 19 race for the car, and the last one stays out until the end.
  for (int i = 0; i <= 20; ++i) {
    const std::filesystem::path device = devices.Path() / std::to_string(i);
    BackendPlayer& buyer = buyers.emplace_back(services::DialBackend(server.Address(), device / "pin"), device);
    ASSERT_EQ(buyer.Register(fmt::format("buyer{}@example.com", i)), BackendStatus::Ok);
  }
  const std::string path = "Premium_Cars/Car";
  // Nine of ten copies are sold, with nine matching owners, so exactly one is left.
  PremiumCarData stock{.CarName = "Car", .Sold = 9, .Max = 10};
  for (int i = 0; i < stock.Sold; ++i) stock.Owners.push_back({fmt::format("earlier{}", i), ""});
  server.Set(path, ToJson(stock));

  std::map<TradeOutcome, int> outcomes;
  std::vector<std::string> winners;
  for (int i = 0; i < 20; ++i) {
    BackendPlayer& buyer = buyers[i];
    const Account player = buyer.api.accounts.CurrentUser().value();
    // Only starts the trades; outcomes arrive in the delivery rounds below.
    gateway::TradeCopy(buyer.api.database, {gateway::StockTrade::Purchase, path, player},
                       {buyer, [&, player](TradeOutcome outcome) {
                          ++outcomes[outcome];
                          if (outcome == TradeOutcome::Done) winners.push_back(player.id);
                        }});
  }
  // Every buyer's answer is delivered only once all have theirs, so that their next requests go out together.
  for (int round = 0; round < 100 && winners.size() + outcomes[TradeOutcome::SoldOut] < 20; ++round) {
    // Waiting and delivering are separate loops on purpose. In a single loop the first buyer's
    // next request could be finished before the last buyer had its answer, and there would be no
    // race.
    for (int i = 0; i < 20; ++i) buyers[i].client.WaitUntilIdle();
    for (int i = 0; i < 20; ++i) buyers[i].client.Deliver();
  }
  ASSERT_EQ(winners.size(), 1u);
  EXPECT_EQ(outcomes, (std::map<TradeOutcome, int>{{TradeOutcome::Done, 1}, {TradeOutcome::SoldOut, 19}}));

  // The 21st player, who is signed in but took no part in the race.
  BackendPlayer& hostile = buyers.back();
  const Snapshot soldOut = hostile.Read(path);
  PremiumCarData past = FromJson<PremiumCarData>(soldOut.value.value_or("")).value();
  EXPECT_EQ(past.Sold, 10);
  ASSERT_EQ(past.Owners.size(), 10u);
  EXPECT_EQ(past.Owners.back().OwnerID, winners[0]);
  // Sold becomes 11 with a limit of 10, and the owner list grows to match, so the record is
  // consistent apart from exceeding the limit.
  past.Sold += 1;
  past.Owners.push_back({hostile.UserId(), "hostile"});
  // The expected value is the node's current one, so the comparison itself holds. Denied rather
  // than Conflict shows that the server refuses the content.
  EXPECT_EQ(hostile.Await([&](Database::Done done) {
    hostile.api.database.CompareAndSet(path, soldOut.value, ToJson(past), done);
  }),
            BackendStatus::Denied);
  EXPECT_EQ(hostile.Read(path).value, soldOut.value);
}

}  // namespace
}  // namespace tavix
