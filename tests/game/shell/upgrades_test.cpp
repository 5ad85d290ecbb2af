// Records of older versions are upgraded once, and the country is guessed from a lookup service.
#include <gmock/gmock.h>
#include <httplib.h>

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/settings.h"
#include "game/garage/catalogue.h"
#include "game/online/geo_country.h"
#include "game/plates/plate_rules.h"
#include "game/shell/game_instance.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/shell/startup/save_data_patches.h"
#include "platform/preferences.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "support/note_box.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::ElementsAre;

// Runs the one-time upgrades against a record the test fills in, then reads the record, the wallet
// and the message boxes. GameInstance::playerStats is static, so it is loaded in the constructor
// and dropped in the destructor.
class Upgrades : public SceneTest {
 protected:
  Upgrades() {
    // Hands over the Ref that Notes reads later, so box must be a member that outlives the call.
    RegisterNoteBox(box);
    GameInstance::playerSettings.language = PlayerSettings::Language::English;
    GameInstance::playerStats = PlayerStats::GetStats();
  }
  ~Upgrades() override { GameInstance::playerStats.reset(); }

  static PlayerStats& Stats() { return *GameInstance::playerStats; }

  /// One start of the splash scene's upgrades.
  void Start() {
    // A new component is made for each start, so what carries over from one start to the next is
    // the record with its flags. The last frame lets the destroyed node go before the test looks.
    Node& patches = Node::Create("SaveDataPatches");
    patches.Add<SaveDataPatches>();
    RunFrames(3);
    patches.Destroy();
    RunFrames();
  }

  /// The titles of the boxes, as they come, each acknowledged.
  std::vector<std::string> Notes() {
    std::vector<std::string> titles;
    while (NoteMessage::IsShowing()) {
      titles.push_back(box->titleText->text);
      box->button->onClick.Raise();
      // The next box may appear only after the present one is acknowledged, so a frame runs before
      // asking again. The order of the titles is therefore the order in which the player sees
      // them.
      RunFrames();
    }
    return titles;
  }

  static std::shared_ptr<CarSaveData> Car(std::string name, std::string plate = {}) {
    // Starts from the stock record of that name, so the car is complete apart from the plate given
    // here.
    auto car = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(name));
    car->licenseString = std::move(plate);
    return car;
  }

  static const CatalogueCar& Limited(int position) {
    return Catalogue::Category(Catalogue::LimitedCategory).at(position);
  }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  Ref<NoteMessage> box;
};

TEST_F(Upgrades, PremiumCarsSideBySideAreAllRefundedAndALastOneLeavesTheDefaultCar) {
  // The cars stand next to each other on purpose: removing the first moves the second into its
  // place, and a loop that then stepped on would miss it. The selected index 1 no longer exists
  // afterwards and has to become 0.
  Stats().purchasedCars = {Car(Limited(0).name), Car(Limited(1).name)};
  Stats().selectedCarIndex = 1;
  const std::string scene = Scene::Name();
  Start();

  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(Stats().purchasedCars[0]->name, "Chevrolet_Caprice_14");
  EXPECT_EQ(Stats().selectedCarIndex, 0);
  // Each price is cut to a whole number before adding, as two separate refunds would be; cutting
  // the sum could differ by one.
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins),
            static_cast<int>(Limited(0).price) + static_cast<int>(Limited(1).price));
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 20'000);
  // Two refunded cars still make a single message.
  EXPECT_THAT(Notes(), ElementsAre("Premium Cars System Overhaul"));
  EXPECT_EQ(Scene::Name(), scene) << "the box's OK only closes it; the splash goes on by itself";
}

TEST_F(Upgrades, PlatesAreRefundedInTheirOldCurrencyAndTheGiftFollowsInItsTurn) {
  const std::vector<std::string> plates{"0_15_123", "3_AB_1234", "7_A_7"};
  Stats().licenses = plates;
  Stats().licenseCapacity = 3;
  Stats().premiumCoinsPurchasedFromStore = 10;
  Stats().purchasedCars = {Car("Ford_Crown_Victoria", plates[0]), Car("Chevrolet_Caprice_14", plates[1])};
  // The premium sum starts at 60 because the gift lands in the same balance as the plate refunds.
  int coins = 0, blue = 60;
  for (const std::string& plate : plates) {
    const plates::ParsedPlate parsed = plates::Parse(plate);
    // A plate's country and fields decide whether its old price was in premium coins or in plain
    // ones, and the refund goes to that balance.
    const plates::Price price = plates::OldPrice(parsed.country, parsed.fields);
    (price.IsPremium() ? blue : coins) += static_cast<int>(price.price);
  }
  Start();

  EXPECT_TRUE(Stats().licenses.empty());
  // The cars themselves stay and merely lose their plates. Two of the three plates are both in the
  // list and on a car, and the sums below allow one refund for each.
  for (const auto& car : Stats().purchasedCars) EXPECT_EQ(car->licenseString, "") << car->name;
  EXPECT_EQ(Wallet::Balance(Currency::Coins), coins);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), blue);
  // The gift of 60 counts as purchased too, 10 + 60 = 70, while the refunds leave this number
  // alone.
  EXPECT_EQ(Stats().premiumCoinsPurchasedFromStore, 70);
  EXPECT_EQ(Stats().licenseCapacity, 3);
  EXPECT_THAT(Notes(), ElementsAre("License Plate System Overhaul", "Premium Coins Gift"));
  EXPECT_TRUE(Stats().HasFlag(SaveDataPatches::SeenGarageTutorialFlag)) << "an old player with cars skips the tutorial";
}

TEST_F(Upgrades, ANewPlayerGetsFourFlagsAndASecondStartChangesNothing) {
  Start();
  // The flags are set even though there was nothing to upgrade, which is what keeps later starts
  // from acting. The tutorial flag is missing since the player has no car yet.
  EXPECT_THAT(
      Stats().playerPrefsFlags,
      ElementsAre(SaveDataPatches::RemovePremiumCarsFlag, SaveDataPatches::RemoveLicensePlatesFlag,
                  SaveDataPatches::FixLicensePlatesCapacityFlag, SaveDataPatches::AddPremiumCoinsToOldPurchasersFlag));
  EXPECT_THAT(Notes(), ElementsAre());

  // Whatever comes later is the player's own: the upgrades never look at it again.
  Stats().purchasedCars = {Car(Limited(0).name)};
  Stats().licenses = {"0_15_123"};
  Stats().premiumCoinsPurchasedFromStore = 4;
  // The record now holds a limited car, a plate and purchased coins, all of which the first-time
  // upgrades would have changed. The four flags must keep it as it is.
  Start();
  EXPECT_EQ(Stats().purchasedCars.at(0)->name, Limited(0).name);
  EXPECT_EQ(Stats().licenses.size(), 1u);
  EXPECT_EQ(Stats().premiumCoinsPurchasedFromStore, 4);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);
  EXPECT_TRUE(Stats().HasFlag(SaveDataPatches::SeenGarageTutorialFlag)) << "now that the player owns a car";
  // Comparing the whole JSON catches a change in any stored field, not just in those checked
  // above.
  const std::string record = Stats().ToJson();
  Start();
  EXPECT_EQ(Stats().ToJson(), record);
  EXPECT_THAT(Notes(), ElementsAre());
}

/// A lookup service that gives its answers in turn, the last one for ever.
class Lookup {
 public:
  explicit Lookup(std::deque<std::string> answers) : answers_(std::move(answers)) {
    site_.Get("/json/", [this](const httplib::Request&, httplib::Response& response) {
      // The handler runs on the server's threads while the test calls Asked from its own, so both
      // take the lock for the count and the answers.
      const std::lock_guard lock(mutex_);
      ++asked_;
      response.set_content(answers_.front(), "application/json");
      if (answers_.size() > 1) answers_.pop_front();
    });
    // The port is taken before the thread starts, so Url is right as soon as the constructor
    // returns.
    port_ = site_.bind_to_any_port("127.0.0.1");
    serving_ = std::jthread([this] { site_.listen_after_bind(); });
  }
  // Stopping the server makes listen_after_bind return. Without it the join in the jthread's
  // destructor would wait for ever.
  ~Lookup() { site_.stop(); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Asked() {
    const std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  httplib::Server site_;
  std::mutex mutex_;
  std::deque<std::string> answers_;
  int asked_ = 0, port_ = 0;
  // Declared last so that it is destroyed first: the thread has ended before the answers, the
  // mutex and the server it uses go away.
  std::jthread serving_;
};

class Country : public SceneTest {
 protected:
  // The country and the service setting outlive a test, so the country is cleared on both sides
  // and the setting is put back at the end.
  Country() { GeoCountry::COUNTRY.clear(); }
  ~Country() override {
    engine::ApplySettings("desktop.country_service = ''");
    GeoCountry::COUNTRY.clear();
  }

  /// Runs one detection to its end, against `service`.
  void Detect(const std::string& service) {
    engine::ApplySettings("desktop.country_service = '" + service + "'");
    // The flag is static and would still be set from an earlier detection; clearing it lets one
    // test run several.
    GeoCountry::begun = false;
    detector = Node::Create("GeoCountry").Add<GeoCountry>();
    // The answers take real time; the retries wait game time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The component removes itself when it is done, which empties the Ref. The short sleep gives
    // the answer real time to arrive without running through thousands of frames, and the 20 s
    // limit is real time as well.
    while (detector && std::chrono::steady_clock::now() < giveUp) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal assertion leaves this helper only; the test that called it goes on to its own
    // checks.
    ASSERT_FALSE(detector) << "the detection never ended";
  }

  Ref<GeoCountry> detector;
};

TEST_F(Country, AnEmptyCodeIsAskedAgainAndTheNameFoundIsKept) {
  // Four empty codes and then a real one: an empty code counts as a failed try, so the fifth
  // request brings the answer.
  Lookup lookup({R"({"country_code": ""})", R"({"country_code": ""})", R"({"country_code": ""})",
                 R"({"country_code": ""})", R"({"ip": "203.0.113.9", "country_code": "JO"})"});
  Detect(lookup.Url());
  EXPECT_EQ(lookup.Asked(), 5);
  EXPECT_EQ(GeoCountry::COUNTRY, "Jordan");
  EXPECT_EQ(Preferences::GetText(GeoCountry::LastCheckedCountryKey), "Jordan");
  EXPECT_EQ(plates::DefaultCountry(GeoCountry::COUNTRY), plates::Country::Jordan);
}

TEST_F(Country, OfflineFiveTriesEndOnTheLastCountryFound) {
  // The name kept from an earlier run is the fallback when no request gets through, and it must
  // still be stored afterwards.
  Preferences::SetText(GeoCountry::LastCheckedCountryKey, "Kuwait");
  Detect("http://127.0.0.1:1");
  EXPECT_EQ(GeoCountry::COUNTRY, "Kuwait");
  EXPECT_EQ(Preferences::GetText(GeoCountry::LastCheckedCountryKey), "Kuwait");
}

TEST_F(Country, ACodeOutsideTheTableOrAnswerThatIsNoJsonEndsAtOnceWithNothingStored) {
  for (const std::string answer : {R"({"country_code": "ZZ"})", "<html>busy</html>"}) {
    Lookup lookup({answer});
    Detect(lookup.Url());
    // Unlike an empty code, an unknown code or a page that is not JSON is final, so there is just
    // one request and no retry.
    EXPECT_EQ(lookup.Asked(), 1) << answer;
    EXPECT_EQ(GeoCountry::COUNTRY, "") << answer;
    EXPECT_FALSE(Preferences::Has(GeoCountry::LastCheckedCountryKey)) << answer;
  }
}

}  // namespace
}  // namespace tavix
