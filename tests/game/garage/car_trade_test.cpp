/*
 * Checks CarTrade's purchases, garage slot purchases and sales, first against the player's local
 * record and then against a stock of limited cars shared through a test backend. The Trade fixture
 * starts from an empty record with three slots and turns callbacks into return values by running
 * the game until an answer arrives. LimitedCars adds a signed-in account and a started game;
 * UnansweredRegistry holds back reads of the stock so that a sale runs out of time. The tests work
 * on the global GameInstance::playerStats, and several also read the stored record back to show
 * that a trade was saved and not just made in memory.
 */
#include "game/garage/car_trade.h"

#include <algorithm>

#include "../online/online_test.h"
#include "game/garage/garage_panel.h"
#include "game/shell/language/string_extension.h"
#include "services/backend/service/backend_service.h"

namespace tavix {
namespace {

constexpr const char* Bugatti = "Premium_Bugatti_Veyron";  // 375 blue coins, 10 copies in the seeded stock.
constexpr const char* Nissan = "Nissan_350z";              // 13750 coins.

// Makes a car as if already owned, without a purchase, so the wallet holds just what a test puts
// in it. The name is set here explicitly because the tests tell cars apart by it.
std::shared_ptr<CarSaveData> Owned(const std::string& name) {
  auto car = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(name));
  car->name = name;
  return car;
}

class Trade : public OnlineTest {
 protected:
  // The record has to exist before any helper runs, since Stats() dereferences it without a check.
  // Empty JSON gives a record with no cars and no coins.
  Trade() {
    GameInstance::playerStats = PlayerStats::FromJson("{}");
    GameInstance::playerStats->garageCapacity = 3;
    trade = Node::Create("Trade").Add<CarTrade>();
  }
  // The record is global, so it is dropped here to keep one test's cars and coins out of the next.
  ~Trade() override { GameInstance::playerStats = nullptr; }

  // BuyCar answers through a callback that may come frames later, so the game is run until the
  // optional is filled. If no answer comes within the limit, the expectation fails and NoAnswer is
  // returned, which lets the caller's own comparison go on without reading an empty optional.
  CarTrade::Result Buy(const std::string& name) {
    std::optional<CarTrade::Result> result;
    trade->BuyCar(name, {owner, [&](CarTrade::Result given) { result = given; }});
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 5)) << name;
    return result.value_or(CarTrade::Result::NoAnswer);
  }
  // Waits as Buy does. The car sold is the one selectedCarIndex points to, so a test that wants a
  // certain car sold sets that index first.
  CarTrade::Result Sell() {
    std::optional<CarTrade::Result> result;
    trade->SellSelectedCar({owner, [&](CarTrade::Result given) { result = given; }});
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 5));
    return result.value_or(CarTrade::Result::NoAnswer);
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  // Names are kept in garage order with repeats, so comparing the list also checks where a new car
  // went and which of two equal cars is left.
  static std::vector<std::string> Cars() {
    std::vector<std::string> names;
    for (const auto& car : Stats().purchasedCars) names.push_back(car->name);
    return names;
  }
  /// The record as the next start reads it.
  static std::shared_ptr<PlayerStats> Stored() { return PlayerStats::GetStats(); }

  Ref<CarTrade> trade;
};

TEST_F(Trade, APricedCarTakesItsPriceAndOneCoinShortChangesNothing) {
  Wallet::Add(Currency::Coins, 13749);
  EXPECT_EQ(Buy(Nissan), CarTrade::Result::InsufficientFunds);
  EXPECT_EQ(Coins(), 13749);
  EXPECT_TRUE(Cars().empty());

  // This coin makes exactly 13750: a balance equal to the price is enough and leaves 0.
  Wallet::Add(Currency::Coins, 1);
  EXPECT_EQ(Buy(Nissan), CarTrade::Result::Bought);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  EXPECT_EQ(Stats().selectedCarIndex, 0);
  // It is stored at once.
  const auto stored = Stored();
  ASSERT_EQ(stored->purchasedCars.size(), 1u);
  EXPECT_EQ(stored->purchasedCars[0]->name, Nissan);
  // The stored coins are encrypted, so they are decrypted before the comparison.
  EXPECT_EQ(Encryption::DecryptInt(stored->coins), 0);

  // Free cars cost nothing, the same car may be bought twice, and the bought car is the selected one.
  EXPECT_EQ(Buy("Ford_Crown_Victoria"), CarTrade::Result::Bought);
  Wallet::Add(Currency::Coins, 13750);
  EXPECT_EQ(Buy(Nissan), CarTrade::Result::Bought);
  EXPECT_EQ(Cars(), (std::vector<std::string>{Nissan, "Ford_Crown_Victoria", Nissan}));
  EXPECT_EQ(Stats().selectedCarIndex, 2);
  // The garage now holds three cars, its full capacity, so even a free car is refused. The next
  // line shows that an unknown name is reported as NoCar although the garage is still full.
  EXPECT_EQ(Buy("Ford_Crown_Victoria"), CarTrade::Result::GarageFull);
  EXPECT_EQ(Buy("Tricycle"), CarTrade::Result::NoCar);
}

TEST_F(Trade, OnlyABundleComesWithItsCharacter) {
  Wallet::Add(Currency::PremiumCoins, 20);
  EXPECT_EQ(Buy("Skin_Ford_Crown_Victoria"), CarTrade::Result::Bought);
  EXPECT_EQ(Buy("Skin_Ford_Crown_Victoria"), CarTrade::Result::Bought);
  // The second purchase finds the character already owned and must not list it again.
  EXPECT_EQ(std::ranges::count(Stats().purchasedCharacters, "Character_Skin_Ford_Crown_Victoria"), 1);
}

TEST_F(Trade, SlotsCostMoreEachTimeAndSalesRefundHalf) {
  // One car paid in coins, one in premium coins and one free, so the sales below can show that
  // each refund goes to the right currency.
  Stats().purchasedCars = {Owned(Nissan), Owned("Skin_Ford_Crown_Victoria"), Owned("Ford_Crown_Victoria")};
  // One coin short of 25000 + 50000: the first slot leaves 49999, which is one below the price of
  // the second.
  Wallet::Add(Currency::Coins, 74999);
  EXPECT_EQ(CarTrade::NextSlotPrice(), 25000);
  EXPECT_EQ(trade->BuyCapacity(), CarTrade::Result::Bought);
  EXPECT_EQ(CarTrade::NextSlotPrice(), 50000);
  EXPECT_EQ(trade->BuyCapacity(), CarTrade::Result::InsufficientFunds);
  // The slot bought raises the capacity from 3 to 4 and the count of bought slots to 1; the
  // refused one changes neither.
  EXPECT_EQ(std::tuple(Coins(), Stats().garageCapacity, Stats().purchasedCapacity), std::tuple(49999, 4, 1));
  EXPECT_EQ(Stored()->garageCapacity, 4);

  // Half the undiscounted price, in the car's own currency, and the first car is selected after.
  Stats().selectedCarIndex = 0;
  EXPECT_EQ(Sell(), CarTrade::Result::Sold);
  // Half of the Nissan's 13750 is 6875. The sale leaves the bundle car at index 0, so the next
  // Sell() takes that one and pays 5 premium coins.
  EXPECT_EQ(Coins(), 49999 + 6875);
  EXPECT_EQ(Cars(), (std::vector<std::string>{"Skin_Ford_Crown_Victoria", "Ford_Crown_Victoria"}));
  EXPECT_EQ(Sell(), CarTrade::Result::Sold);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 5);
  EXPECT_EQ(Stats().selectedCarIndex, 0);
  // A player keeps at least one car, so the free car that is left cannot be sold and is still in
  // the stored record.
  EXPECT_EQ(Sell(), CarTrade::Result::LastCar);
  EXPECT_EQ(Stored()->purchasedCars.size(), 1u);
}

TEST_F(Trade, AnImpoundedCarOrNoCarIsNotSold) {
  // An empty garage answers NoCar, not LastCar.
  EXPECT_EQ(Sell(), CarTrade::Result::NoCar);
  // Two cars, so that the refusal below cannot come from the rule about the last car.
  Stats().purchasedCars = {Owned(Nissan), Owned(Nissan)};
  Stats().purchasedCars[0]->LockedUntil.value = Clock::NowMs() + 3'600'000;
  // A selection beyond the list stands for the first car.
  Stats().selectedCarIndex = 7;
  // Just the first car is locked, so this answer also shows that index 7 was read as index 0.
  EXPECT_EQ(Sell(), CarTrade::Result::Impounded);
  EXPECT_EQ(Cars().size(), 2u);

  // Limited cars are dealt in by an account.
  Stats().purchasedCars[0]->LockedUntil = {};
  Stats().purchasedCars[0]->name = Bugatti;
  EXPECT_EQ(Sell(), CarTrade::Result::NotSignedIn);
  // With 1000 coins for a car of 375 and one car in three slots, neither money nor room can be the
  // reason for the refusal.
  Wallet::Add(Currency::PremiumCoins, 1000);
  Stats().purchasedCars.pop_back();
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::NotSignedIn);
  EXPECT_EQ(std::tuple(Cars().size(), Wallet::Balance(Currency::PremiumCoins)), std::tuple(1u, 1000));
}

class LimitedCars : public Trade {
 protected:
  // The account is signed in before the game starts, and the profile load is awaited before the
  // record is touched. Capacity and car set any earlier could be lost to the record that the load
  // brings in.
  LimitedCars() {
    uid = SignedInBeforeStart("collector@example.com");
    StartGame();
    EXPECT_TRUE(RunUntil([&] { return loads == 1; }));
    GameInstance::playerStats->garageCapacity = 3;
    GameInstance::playerStats->purchasedCars = {Owned(Nissan)};
  }
  // Reads the count of sold copies as another account would, so the answer comes from the service
  // and not from what the game remembers. Each call registers a new reader, and the counter keeps
  // their names apart because a polling test calls this repeatedly. A record that is missing or
  // cannot be parsed counts as a default PremiumCarData.
  int Sold() {
    auto reader = Device("reader" + std::to_string(++readers));
    EXPECT_EQ(reader->Register("reader" + std::to_string(readers) + "@example.com"), BackendStatus::Ok);
    return FromJson<PremiumCarData>(reader->Read(std::string("Premium_Cars/") + Bugatti).value.value_or(""))
        .value_or(PremiumCarData{})
        .Sold;
  }
  std::string uid;
  int readers = 0;
};

TEST_F(LimitedCars, AreBoughtAndSoldAgainstTheStock) {
  Wallet::Add(Currency::PremiumCoins, 374);
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::InsufficientFunds);
  Wallet::Add(Currency::PremiumCoins, 1);
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::Bought);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);
  EXPECT_EQ(Cars(), (std::vector<std::string>{Nissan, Bugatti}));
  // A limited car is no bundle, so no character comes with it.
  EXPECT_EQ(std::ranges::count(Stats().purchasedCharacters, std::string("Character_") + Bugatti), 0);
  // The purchase may be answered before the service has counted the copy, so the count is polled
  // instead of read once.
  ASSERT_TRUE(RunUntil([&] { return Sold() == 1; }, 3));

  EXPECT_EQ(Stats().selectedCarIndex, 1);
  EXPECT_EQ(Sell(), CarTrade::Result::Sold);
  // Half of 375 is 187.5, and the refund is rounded down.
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 187);
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  // Unlike after the purchase there is no polling: the copy must be back in the stock by the time
  // the sale answers.
  EXPECT_EQ(Sold(), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LimitedCars, ASoldOutCarOrAFailedReadChangesNothing) {
  Wallet::Add(Currency::PremiumCoins, 1000);
  const std::string path = std::string("Premium_Cars/") + Bugatti + "/Sold";
  // The seeded stock has 10 copies, so a scripted count of 10 sold leaves none to buy.
  line->AnswerReads(path, {.value = "10"}, 1);
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::SoldOut);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 1000);

  // The gateway never answers a read that fails: the purchase gives up and lets the player try again.
  line->AnswerReads(path, {.status = BackendStatus::Denied});
  // Started without Buy(), which would wait for the answer: this purchase has to be still pending
  // when the second one is tried and told Busy.
  std::optional<CarTrade::Result> result;
  trade->BuyCar(Bugatti, {owner, [&](CarTrade::Result given) { result = given; }});
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::Busy);
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, CarTrade::AnswerWait + 2));
  EXPECT_EQ(*result, CarTrade::Result::NoAnswer);
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 1000);
  Messages();
}

TEST_F(LimitedCars, ABuyerWhomAnotherBeatToTheLastCopyIsToldItIsSoldOutAndPaysNothing) {
  // The stock as the game saw it, one copy left; a rival has taken that copy by the time the game writes.
  const std::string path = std::string("Premium_Cars/") + Bugatti;
  PremiumCarData stock{.CarName = Bugatti, .Sold = 10, .Max = 10};
  // One owner for each sold copy, so that the record agrees with itself.
  for (int i = 0; i < stock.Sold; ++i) stock.Owners.push_back({fmt::format("rival{}", i), "Rival"});
  // Written straight into the service's folder, past the game's own connection, as a rival's
  // purchase would be.
  ASSERT_EQ(services::BackendService(dataFolder.Path() / "service").Set(path, ToJson(stock)), BackendStatus::Ok);
  PremiumCarData seen = stock;
  --seen.Sold;
  seen.Owners.pop_back();
  // Both reads, of the count alone and of the whole record, show 9 of 10 sold, so the game goes on
  // to write. The service already holds 10, so what the game read no longer matches and the
  // purchase must end as sold out.
  line->AnswerReads(path + "/Sold", {.value = "9"}, 1);
  line->AnswerReads(path, {.value = ToJson(seen)}, 1);

  Wallet::Add(Currency::PremiumCoins, 1000);
  EXPECT_EQ(Buy(Bugatti), CarTrade::Result::SoldOut);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 1000);
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  EXPECT_EQ(Sold(), 10);
  EXPECT_TRUE(Messages().empty());
}

// A registry that never answers: the garage's own sale ends its wait and tells the player, in the player's language.
class UnansweredRegistry : public Trade {
 protected:
  UnansweredRegistry() {
    SignedInBeforeStart("waiter@example.com");
    // Without lockstep the game's frames do not wait for the service, so the waits in this
    // constructor run in real time.
    loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game").lockstep = false;
    online = Node::Create("Online").Add<OnlineManager>();
    online->onPlayerProfileLoaded.Subscribe(owner, [this] { ++loads; });
    EXPECT_TRUE(RunInRealTimeUntil([&] { return loads == 1; }));
    Stats().garageCapacity = 3;
    Stats().purchasedCars = {Owned(Nissan)};
    // Exactly the price of one limited car, so the balance is 0 after the purchase and any later
    // refund is the whole balance.
    Wallet::Add(Currency::PremiumCoins, 375);
    std::optional<CarTrade::Result> bought;
    trade->BuyCar(Bugatti, {owner, [&](CarTrade::Result given) { bought = given; }});
    EXPECT_TRUE(RunInRealTimeUntil([&] { return bought.has_value(); }));
    EXPECT_EQ(bought, CarTrade::Result::Bought);
    // The purchase is paid for once the registry has counted the copy.
    EXPECT_TRUE(RunInRealTimeUntil([&] { return line->Count(Operation::CompareAndSet, PremiumPath()) > 0; }));
    // The write has gone out; these frames give its answer time to arrive before reads are held.
    RunInRealTime(50);
    panel = Node::Create("Garage").Add<GaragePanel>();
    panel->trade = trade;
    // Held only now: the purchase above needs the same path, and a hold set earlier would block it
    // too.
    line->Hold(Operation::Read, PremiumPath());
  }
  static std::string PremiumPath() { return std::string("Premium_Cars/") + Bugatti; }
  // The condition is never true, so all the frames run and the failed wait is the expected result.
  void RunInRealTime(int frames) {
    (void)RunInRealTimeUntil([] { return false; }, frames);
  }
  // Lets go of whatever is still held before the base fixture is torn down.
  ~UnansweredRegistry() override { line->Release(); }

  /// The message box's lines once the sale has given up.
  std::vector<std::string> SaleGivesUp() {
    panel->SellCar();
    // Stops one second short of the limit, where the sale must still be waiting and silent; the
    // two seconds after that carry it past. If no box shows then, the list stays empty and the
    // caller's comparison fails.
    RunSeconds(CarTrade::AnswerWait - 1);
    EXPECT_TRUE(trade->Waiting());
    EXPECT_FALSE(NoteMessage::IsShowing());
    RunSeconds(2);
    EXPECT_FALSE(trade->Waiting());
    std::vector<std::string> lines;
    if (NoteMessage::IsShowing()) {
      const Ref<NoteMessage> box = title->node.Parent()->Find<NoteMessage>();
      for (const Ref<Text>& text : {box->titleText, box->messageText, box->message2Text}) lines.push_back(text->text);
    }
    EXPECT_EQ(Messages().size(), 1u);
    return lines;
  }
  Ref<GaragePanel> panel;
};

TEST_F(UnansweredRegistry, ASaleThatGetsNoAnswerTellsThePlayerAndALateAnswerStillEndsIt) {
  const struct {
    PlayerSettings::Language language;
    std::vector<std::string> lines;
  } cases[] = {
      {PlayerSettings::Language::English,
       {"No Answer", "The server did not answer in time.", "Please try again later."}},
      {PlayerSettings::Language::Arabic,
       {StringExtension::FixRtlLetters("لا يوجد رد"), StringExtension::FixRtlLetters("لم يرد الخادم في الوقت المحدد."),
        StringExtension::FixRtlLetters("يرجى المحاولة لاحقا")}},
  };
  // Each round starts a sale of the same car, which works because the round before has stopped
  // waiting. Two sales are therefore pending at the registry when the line is released.
  for (const auto& [language, lines] : cases) {
    GameInstance::playerSettings.language = language;
    EXPECT_EQ(SaleGivesUp(), lines);
    EXPECT_EQ(Cars(), (std::vector<std::string>{Nissan, Bugatti}));
    // No refund is paid before the registry has taken the copy back.
    EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);
  }
  // The sales given up on still reach the registry once it answers: the first takes the copy back, and the car goes
  // with it, refunded once.
  line->Release();
  EXPECT_TRUE(RunInRealTimeUntil([&] { return Cars().size() == 1; }));
  // Gives the second sale's answer time to arrive as well. The balance stays at 187 and not 374,
  // so that answer pays nothing.
  RunInRealTime(50);
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 187);
  EXPECT_EQ(Stored()->purchasedCars.size(), 1u);
}

TEST_F(UnansweredRegistry, ASaleAnsweredAfterTheGarageIsGoneStillTakesTheCarAndRefundsIt) {
  panel->SellCar();
  RunSeconds(1);
  EXPECT_TRUE(trade->Waiting());
  // The player leaves the menu, and its garage goes, before the registry answers.
  panel->node.DestroyNow();
  trade->node.DestroyNow();
  line->Release();
  // The trade's node is gone, so the sale has to finish on the player's record alone.
  EXPECT_TRUE(RunInRealTimeUntil([&] { return Cars().size() == 1; }));
  EXPECT_EQ(Cars(), std::vector<std::string>{Nissan});
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 187);
  EXPECT_EQ(Stored()->purchasedCars.size(), 1u);
}

}  // namespace
}  // namespace tavix
