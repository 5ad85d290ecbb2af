// Number plates played by taps: bought in the shop, put on a car in the garage's plate tab, swapped between cars.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include <cstdlib>

#include "game/garage/garage.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/online/registry_records.h"
#include "game/plates/license_base.h"
#include "game/plates/licenses_store.h"
#include "game/playscene/game_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/shell/startup/save_data_patches.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/network_view.h"
#include "platform/records.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "services/backend/client/backend_transport.h"
#include "support/backend_player.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

// Fixture for the plate journeys. The helpers bring a funded account to the plate tab, turn the
// shop to a country and fill in a plate. The tests then buy by taps and compare the screen with
// the player's record and wallet, which they read directly.
class Plates : public Journey {
 protected:
  // Does nothing unless the folder is set, so an ordinary run writes no pictures.
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/plates-{}.png", folder, name));
  }
  // Follows the global pointer at each call. The record can be replaced, as the name-tag test
  // does, so a reference kept from before would not be the current one.
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  /// A new player with an account of `name`, rich, with room for `plates` plates, in the garage's plate tab.
  void SignedUpInThePlateTab(const std::string& name, int plates) {
    // Begins at the very first screen, so the language choice and the greetings have to be passed
    // before the profile button can be tapped.
    Start();
    Play("until text English\ntap English\nuntil scene MainMenu");
    PastTheGreetings();
    Play("tap ProfileButton\nwait 0.5\ntap NewAccountButton\nwait 0.3");
    // The one name serves as the account's name and as the first part of its address, so two
    // accounts in a test need different names.
    Play("tap Username\ntype " + name + "\ntap Email\ntype " + name +
         "@example.com\ntap Password\ntype secret1\ntap RegisterButton");
    Play("wait 3\nkey Escape\nwait 0.5");
    // Room, tutorial flag and money are written into the record after registering, since they must
    // land in the new account's record. The flag keeps the tutorial from covering the garage.
    Stats().licenseCapacity = plates;
    Stats().AddFlag("SeenGarageTutorial");
    Wallet::Add(Currency::Coins, 10'000'000);
    Wallet::Add(Currency::PremiumCoins, 100'000);
    Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab4\nwait 1");
  }
  /// Turns the shop to `country`.
  void ShopAt(LicenseBase::Country country) {
    const Ref<LicensesStore> store = Scene::Find<LicensesStore>();
    ASSERT_TRUE(store);
    // At most one full round of the countries. If the wanted one never comes up, the loop ends and
    // the check below reports it instead of tapping forever.
    for (int i = 0; i < plates::NUMBER_OF_COUNTRIES && store->currentCountry != country; ++i)
      Play("tap NextCountry\nwait 0.3");
    ASSERT_EQ(store->currentCountry, country);
  }
  /// Types each field, by its name, and asks the registry.
  void TypeAndSearch(const std::vector<std::pair<std::string, std::string>>& fields) {
    // Return closes one field before the next is tapped. The order of the pairs is the order of
    // typing.
    for (const auto& [field, text] : fields) Play("tap " + field + "\ntype " + text + "\nkey Return");
    // The search asks a server, so its answer needs a moment before a test reads the price or the
    // owner.
    Play("tap SearchButton\nwait 2");
  }
};

TEST_F(Plates, BoughtPutOnACarAndSwapped) {
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu");
  PastTheGreetings();
  Play("tap ProfileButton\nwait 0.5\ntap NewAccountButton\nwait 0.3");
  Play("tap Username\ntype plates\ntap Email\ntype plates@example.com\ntap Password\ntype secret1\ntap RegisterButton");
  Play("wait 3\nkey Escape\nwait 0.5");
  // Parses a small record and takes only its list of cars, which leaves the rest of the newly
  // registered account untouched. The list's order fixes the indices used below: 0 is the Ford, 1
  // the Toyota.
  Stats().purchasedCars =
      PlayerStats::FromJson(R"({"purchasedCars":[{"name":"Ford_Crown_Victoria"},{"name":"Toyota_Camry"}]})")
          ->purchasedCars;
  Stats().selectedCarIndex = 0;
  Stats().garageCapacity = 2;
  Stats().AddFlag("SeenGarageTutorial");
  Wallet::Add(Currency::Coins, 50000);
  // The cars were changed in the record, not through the garage, so the garage is told to show the
  // selected one before it is opened.
  Garage::Instance->ShowSelectedCar();
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab4\nwait 1");
  Shoot("tab");
  Play("tap ShowStore\nwait 1");
  Play("tap topNumber\ntype 15\ntap bottomNumber\ntype 12345\nkey Return\ntap SearchButton\nwait 2");
  Shoot("priced");
  // Read after the search and before the purchase, so that the difference is the plate's price
  // alone.
  const int coins = Wallet::Balance(Currency::Coins);
  Play("tap BuyButton\nwait 2");
  // ASSERT, because the first plate is read from the list two lines down.
  ASSERT_EQ(Stats().licenses.size(), 1u);
  EXPECT_LT(Wallet::Balance(Currency::Coins), coins);
  const std::string plate = Stats().licenses[0];
  Play("expect \"purchased successfully\"\ntap button\ntap CloseShop\nwait 1");
  Shoot("owned");
  Play("tap select\nwait 1");
  Shoot("on-car");
  EXPECT_EQ(Stats().purchasedCars[0]->licenseString, plate);

  // Unpaid paint would be saved with the plate: it is paid or put back first.
  Play("tap garageTab2\nwait 0.5\ndrag band0 0 400\ndrag colourPicker 400 -400\nwait 0.3\ntap garageTab4\nwait 0.3");
  Play("expect \"UNPAID CHANGES\"\ntap yes\nwait 0.5\nexpect \"LICENSE PLATES\"");
  // Compares the saved colour with the one on the car in the garage. They agree only once the
  // unpaid paint is settled, whether it was paid for or put back.
  EXPECT_EQ(Stats().purchasedCars[0]->bodyColor, Garage::Instance->carModificationBuilder->saveData()->bodyColor);

  // The second car takes the plate from the first, which gets the second's own: none.
  Play("tap garageTab0\nwait 0.5\ntap \"Toyota Camry\"\nwait 1.5\ntap garageTab4\nwait 0.5");
  Play("tap select\nwait 1");
  // The plate moves and isn't copied: if both cars ended with it, this check would fail while the
  // next one passed.
  EXPECT_EQ(Stats().purchasedCars[0]->licenseString, "");
  EXPECT_EQ(Stats().purchasedCars[1]->licenseString, plate);
  EXPECT_EQ(Stats().selectedCarIndex, 1);

  // One more slot, for exactly the ten blue coins that it costs.
  Wallet::Add(Currency::PremiumCoins, 10);
  // The ten coins just added are the whole blue balance, so the zero checked below proves that the
  // price was exactly ten. The capacity of four means that the account had three slots before.
  Play("scroll licensesScroll -5\ntap addCapacityButton\nwait 0.3\ntap BuyCapacity\nwait 0.5");
  EXPECT_EQ(Stats().licenseCapacity, 4);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);

  // The plate goes for a drive.
  Play("key Escape\nwait 0.5");
  PastTheAdvert();
  Play("tap PlayButton\nwait 0.3\ntap offline\nwait 6\ntap OpenWorldButton\nwait 1");
  Play("tap Tafjeer\ntap offlineStartButton\nuntil scene Tafjeer\nwait 3");
  Shoot("in-play");
  int shown = 0;
  for (const Ref<CarModificationBuilder>& car : Scene::FindAll<CarModificationBuilder>()) {
    // Other cars in the scene are passed over. The one wanted is known by its plate, so this also
    // shows that the plate travelled from the garage into the play scene.
    if (car->licenseString() != plate) continue;
    for (const Ref<Node>& canvas : {car->frontCanvas, car->backCanvas}) {
      ASSERT_TRUE(canvas);
      const Ref<LicenseBase> onCar = canvas->FindInChildren<LicenseBase>();
      ASSERT_TRUE(onCar);
      EXPECT_EQ(onCar->GetLicensePlate(), plate);
      ++shown;
    }
  }
  // The checks inside the loop are skipped when no car carries the plate, and this count catches
  // that. A second car with the same plate would make it 4.
  EXPECT_EQ(shown, 2) << "front and back of the one car";
}

// A plate bought for blue coins is a prestige plate: in a room, the other players see it on its owner's name tag.
TEST_F(Plates, SlowABlueCoinPlateShowsOnItsOwnersNameTagInARoom) {
  TestServer server;
  // The string is the country's number, the digits and the letters, joined by underscores; 3 is
  // Saudi Arabia.
  const std::string plate = "3_7_BDR";  // Saudi 7 BDR: 200 blue coins
  const auto ownerFolder = dataFolder.Path() / "owner";
  {
    // A copy of the options with the owner's folder, so this test's own game keeps its settings.
    // The block prepares the owner's saved record, and its end closes that game before another
    // process opens the same folder.
    app::Options earlier = options;
    earlier.dataFolder = ownerFolder;
    earlier.scene = "MainMenu";
    script::Driver setup(earlier, run);
    // Lets the game start first, so that the record put in below replaces the one that startup
    // loaded and not the other way round.
    setup.Play("wait 0.5");
    // In a format string a doubled brace stands for a single one. {0} is used twice, so the plate
    // in the owner's list and the one on the car are the same.
    GameInstance::playerStats = PlayerStats::FromJson(fmt::format(
        R"({{"playerName":"Falcon","licenses":["{0}"],"purchasedCars":[{{"name":"Toyota_Camry","licenseString":"{0}"}}]}})",
        plate));
    // A record of this version: the old plates' refund is behind it.
    GameInstance::playerStats->AddFlag(SaveDataPatches::RemoveLicensePlatesFlag);
    GameInstance::SaveStats();
  }
  const std::string toCityLobby =
      "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + PastTheMicrophone + "\ntap OpenWorldButton\nwait 2";
  OtherGame owner(ownerFolder, {"--scene", "MainMenu", "--server", server.Address()});
  // The room is private, so the guest has to give the same password, Sesame, when it joins below.
  owner.Play(toCityLobby +
             "\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype Falcons\ntap roomPass\ntype Sesame\n"
             "tap createRoomButton\nuntil scene OpenWorld\nwait 3");

  options.server = server.Address();
  Start("MainMenu");
  Play(toCityLobby +
       "\nuntil text Falcons\ntap Falcons\nwait 0.3\ntap passwordField\ntype Sesame\n"
       "tap joinRoomButton\nuntil scene OpenWorld");
  Ref<NetworkedCar> theirs;
  game->Until(
      "the owner's car",
      [&] {
        // The wait's condition also does the finding: it leaves the owner's car in `theirs`. A car
        // without a network view is skipped, as there is no telling yet whose it is.
        for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
          const Ref<NetworkView> view = car->View();
          if (!car->isAI && view && !view->IsMine()) theirs = car;
        }
        return static_cast<bool>(theirs);
      },
      30);
  // Beside it, the tag offers a challenge and shows the plate.
  const Ref<Node> mine = GameManager::Instance->LocalPlayer;
  ASSERT_TRUE(mine);
  // Nine units behind the owner's car and facing the same way, near enough for the tag to open.
  // The small lift keeps the car from being set into the ground.
  mine->SetPosition(theirs->node.Position() - theirs->node.Forward() * 9.f + Vec3(0, 0.3f, 0));
  mine->SetRotation(theirs->node.Rotation());
  Ref<OpenWorld_PlayerUI> tag;
  game->Until(
      "the plate on the tag",
      [&] {
        // The tag is looked up again at each try, since it may be created or filled in after the
        // cars meet.
        for (const Ref<OpenWorld_PlayerUI>& each : Scene::FindAll<OpenWorld_PlayerUI>())
          if (each->target == theirs) tag = each;
        return tag && tag->ShowLicensePlate && tag->LicenseObject && tag->LicenseObject->IsActive();
      },
      20);
  // Reads the plate that is drawn inside the tag, not the owner's record, so it proves what the
  // other player sees.
  const Ref<LicenseBase> shown = tag->LicensePlateContainer->FindInChildren<LicenseBase>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->GetLicensePlate(), plate);
  Play("wait 1");
  Shoot("name-tag");
  owner.Play("tap BackToMenu\ntap leave\nuntil scene MainMenu");
  owner.Finish();
}

// A plate of every country is typed, priced and bought in the shop; where a plate has a field in both scripts, what
// is typed in one shows in the other.
TEST_F(Plates, APlateOfEveryCountryIsTypedPricedAndBought) {
  using Country = LicenseBase::Country;
  // One row for a country, with the names of its input fields and what to type in them. The
  // layouts differ: Bahrain has a single number, Jordan two, and Turkey a number on either side of
  // a letter.
  const struct {
    Country country;
    std::vector<std::pair<std::string, std::string>> fields;
  } plates[] = {
      {Country::Jordan, {{"topNumber", "15"}, {"bottomNumber", "12345"}}},
      {Country::Bahrain, {{"number", "123456"}}},
      {Country::Kuwait, {{"topNumber", "12"}, {"bottomNumber", "34567"}}},
      {Country::KSA, {{"englishNumber", "1234"}, {"englishLetter", "BDR"}}},
      {Country::Oman, {{"englishNumber", "12345"}, {"englishLetter", "BD"}}},
      {Country::Qatar, {{"number", "123456"}}},
      {Country::UAE_AbuDhabi, {{"leftNumber", "12"}, {"rightNumber", "34567"}}},
      {Country::UAE_Dubai, {{"letter", "B"}, {"number", "12345"}}},
      {Country::Iraq, {{"number", "654321"}}},
      {Country::Egypt, {{"englishNumber", "1234"}, {"englishLetter", "BDE"}}},
      {Country::Libya, {{"topNumber", "1"}, {"bottomNumber", "2345678"}}},
      {Country::Sudan, {{"leftNumber", "1"}, {"rightNumber", "234567"}}},
      {Country::Yemen, {{"leftNumber", "12"}, {"rightNumber", "345678"}}},
      {Country::Turkey, {{"leftNumber", "34"}, {"letter", "A"}, {"rightNumber", "11"}}},
      {Country::Palestine, {{"leftNumber", "1234"}, {"rightNumber", "12"}}},
  };
  // Room for 16 plates, one more than the 15 rows bought in this one account.
  SignedUpInThePlateTab("countries", 16);
  Play("tap ShowStore\nwait 1");
  for (const auto& [country, fields] : plates) {
    // Adds the country's number to a failure's message, as the checks in the loop are the same for
    // all rows.
    SCOPED_TRACE(testing::Message() << "country " << static_cast<int>(country));
    ShopAt(country);
    TypeAndSearch(fields);
    const Ref<LicenseBase> typed = Scene::Find<LicensesStore>()->selectedLicense;
    ASSERT_TRUE(typed);
    // The two lists run side by side: mirror i shows input i in the other script. A field without
    // a counterpart has an empty entry and is skipped.
    for (std::size_t i = 0; i < typed->mirrors.size(); ++i) {
      if (typed->mirrors[i] && typed->inputs[i]) {
        EXPECT_FALSE(typed->mirrors[i]->Value().empty()) << "the other script of field " << i;
        // A mirror that merely repeated the typed text would be filled too, so it must also differ
        // from the input.
        EXPECT_NE(typed->mirrors[i]->Value(), typed->inputs[i]->Value());
      }
    }
    const std::string plate = typed->GetLicensePlate();
    // The underscore belongs to the prefix: without it, country 1 would also accept a plate that
    // starts with 10.
    EXPECT_TRUE(plate.starts_with(fmt::format("{}_", static_cast<int>(country)))) << plate;
    if (country == Country::KSA || country == Country::Yemen)
      Shoot(fmt::format("priced-{}", static_cast<int>(country)));
    // Plates pile up from one row to the next, so the check is for growth by one and for the
    // newest entry, not for a fixed count.
    const std::size_t owned = Stats().licenses.size();
    Play("tap BuyButton\nwait 2\nexpect \"purchased successfully\"\ntap button\nwait 0.3");
    ASSERT_EQ(Stats().licenses.size(), owned + 1);
    EXPECT_EQ(Stats().licenses.back(), plate);
  }
}

TEST_F(Plates, TheHallOfFameListsABlueCoinPlateAndSaysWhereNobodyOwnsOne) {
  SignedUpInThePlateTab("falcon", 2);
  Play("tap ShowStore\nwait 1");
  ShopAt(LicenseBase::Country::Qatar);
  TypeAndSearch({{"number", "777"}});
  Play("tap BuyButton\nwait 2\nexpect \"purchased successfully\"\ntap button\ntap CloseShop\nwait 0.5");
  Play("key Escape\nwait 1");
  PastTheAdvert();
  Play("tap HallOfFameButton\nwait 1");
  // The hall opens at Jordan, where this account has bought nothing, so the empty text is seen
  // before the country that has an owner.
  Play(
      "expect JORDAN\nexpect \"Nobody owns a blue-coin plate of this country yet.\"\nexpect \"Nobody owns this car "
      "yet.\"");
  // Qatar is five steps after Jordan: Bahrain, Kuwait, Saudi Arabia, Oman, Qatar.
  for (int i = 0; i < 5; ++i) Play("tap NextCountry\nwait 0.3");
  Play("expect QATAR\nexpect falcon\nexpect-no \"Nobody owns a blue-coin plate\"");
}

// Each number has one owner: after one account bought a plate, another finds it taken, and whose it is.
TEST_F(Plates, ASecondAccountFindsABoughtPlateTakenAndSeesItsOwner) {
  SignedUpInThePlateTab("falcon", 2);
  Play("tap ShowStore\nwait 1");
  ShopAt(LicenseBase::Country::Jordan);
  TypeAndSearch({{"topNumber", "15"}, {"bottomNumber", "777"}});
  Play("tap BuyButton\nwait 2\nexpect \"purchased successfully\"\ntap button\ntap CloseShop\nwait 0.5");
  // Makes sure that the first account really owns the plate; otherwise the second would rightly
  // find it free.
  ASSERT_EQ(Stats().licenses.size(), 1u);
  Play("key Escape\nwait 0.5");
  PastTheAdvert();
  // Logging out leads back through the splash screen, so the test waits for that scene and then
  // for the menu. Waiting for the menu alone could be met by the one it is about to leave.
  Play("tap ProfileButton\nwait 0.5\ntap LogoutButton\nuntil scene SplashScreen");
  Play("until scene MainMenu");
  PastTheGreetings();
  Play("tap ProfileButton\nwait 0.5\ntap NewAccountButton\nwait 0.3");
  Play("tap Username\ntype hawk\ntap Email\ntype hawk@example.com\ntap Password\ntype secret1\ntap RegisterButton");
  Play("wait 3\nkey Escape\nwait 0.5");
  // The first account's plate must not stay behind in the record after the change of player.
  EXPECT_TRUE(Stats().licenses.empty()) << "a new player";
  // The flag belongs to the player's record, so the new account needs it again.
  Stats().AddFlag("SeenGarageTutorial");
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab4\nwait 1\ntap ShowStore\nwait 1");
  ShopAt(LicenseBase::Country::Jordan);
  TypeAndSearch({{"topNumber", "15"}, {"bottomNumber", "777"}});
  Shoot("taken");
  Play("expect \"Owner: falcon\"\ntap button");
  EXPECT_FALSE(Scene::Find<LicensesStore>()->buyButton->interactable) << "not for sale";
  // In Arabic the owner's label follows the name, as the line is kept in display order.
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  // Searches once more after the language has changed, so that the note is built anew in Arabic.
  Play("tap SearchButton\nwait 2");
  Shoot("taken-arabic");
  const Ref<NoteMessage> note = Scene::Find<NoteMessage>(Search::All);
  ASSERT_TRUE(note && note->message2Text);
  EXPECT_EQ(note->message2Text->text, "falcon: \u0629\uFEAE\uFEE4\uFEE8\uFEDF\u0627 \uFEDA\uFEDF\uFE8E\uFEE3");
  Play("tap button");
  // Puts the shared setting back, so that the Arabic of this step doesn't outlast the test.
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
}

// Two players price the same plate; the other buys it first. This one's purchase is refused, and costs nothing.
TEST_F(Plates, SlowOfTwoBuyingOnePlateAtOnceTheLaterIsRefusedAndPaysNothing) {
  TestServer server;
  // Set before the helper below, which starts the game: the player and the rival must reach the
  // same registry.
  options.server = server.Address();
  SignedUpInThePlateTab("falcon", 2);
  Play("tap ShowStore\nwait 1");
  ShopAt(LicenseBase::Country::Jordan);
  TypeAndSearch({{"topNumber", "15"}, {"bottomNumber", "4321"}});
  // Takes the text from the typed plate instead of writing it out, so the rival registers exactly
  // the plate that this player is about to buy.
  const std::string plate = Scene::Find<LicensesStore>()->selectedLicense->GetLicensePlate();

  // The rival is a plain client of the server, with no game around it. It comes in after this
  // player's search, so the shop still offers the plate at a price when BuyButton is tapped.
  BackendPlayer rival(services::DialBackend(server.Address(), dataFolder.Path() / "rival.pin"),
                      dataFolder.Path() / "rival");
  ASSERT_EQ(rival.Register("hawk@example.com"), BackendStatus::Ok);
  const LicensePlate theirs{.LicenseString = plate, .OwnerID = rival.UserId(), .Value = 20000, .Country = 0};
  // Create reports through a callback. Await hands it one and waits for the status, so the rival's
  // plate is in the registry before the test goes on.
  ASSERT_EQ(rival.Await([&](Database::Done done) {
    // The path holds the country's number and the plate, which is what makes two purchases of one
    // plate meet at a single record. 0 is Jordan, the same as in the record's Country.
    rival.api.database.Create("License_Plates/0/" + plate, ToJson(theirs), done);
  }),
            BackendStatus::Ok);

  const int coins = Wallet::Balance(Currency::Coins);
  Play("tap BuyButton");
  // Waits for the refusal to reach the screen before looking at the wallet. Checked sooner, the
  // coins could be unchanged merely because the answer was still on its way.
  game->UntilText("E507");
  Shoot("refused");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), coins);
  // Paying nothing isn't enough: the refused plate must not be left in the player's list either.
  EXPECT_TRUE(Stats().licenses.empty());
  Play("tap button");
}

}  // namespace
}  // namespace tavix
