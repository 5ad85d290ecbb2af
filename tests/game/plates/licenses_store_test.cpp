/*
 * Runs the plate shop against a registry that a second device can also write to, and checks what
 * is charged, stored and shown. A purchase goes through typing, Search, a wait for
 * selectedPriceInfo and then BuyLicense. Answers arrive some frames later, and the tests use that
 * gap to let a rival register first or to edit the number. A smaller fixture checks the plate
 * widget alone, without an account.
 */
#include "game/plates/licenses_store.h"

#include "../online/online_test.h"
#include "content/plates/plate_looks.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class PlateShop : public OnlineTest {
 protected:
  PlateShop() {
    SignedInBeforeStart("plates@example.com");
    StartGame();
    EXPECT_TRUE(RunUntil([&] { return loads == 1; }));
    Node& root = Node::Create("Shop");
    root.SetActive(false);
    store = root.Add<LicensesStore>();
    Node& plates = Node::Create("plates");
    plates.SetParent(root);
    // Only these two countries get a plate node here. Both are built editable, so typed text goes
    // through the same cleaning as in the shop.
    for (const plates::Country country : {plates::Country::Qatar, plates::Country::KSA}) {
      Node& plate = Node::Create(plates::Spec(country).name);
      plate.SetParent(plates);
      content::BuildPlate(plate, country, true);
    }
    store->licenseScriptsParent = plates;
    const auto child = [&root](const char* name) -> Node& {
      Node& node = Node::Create(name);
      node.SetParent(root);
      return node;
    };
    store->searchButton = child("search").Add<Button>();
    store->buyButton = child("buy").Add<Button>();
    store->priceText = child("price").Add<Text>();
    store->priceIcon = child("icon").Add<Image>();
    store->insufficientFundsPopup = child("poor");
    store->insufficientFundsPopup->SetActive(false);
    // The root stays inactive until the store's references are set, so nothing that runs on
    // activation meets an empty one.
    root.SetActive(true);
    RunFrames(2);
  }

  // For Qatar the first input is the whole number. The frame that follows lets the edit take
  // effect before the test goes on.
  void Type(const std::string& number) {
    store->selectedLicense->inputs[0]->SetValue(number);
    RunFrames();
  }

  Ref<LicensesStore> store;
};

class PlateWidget : public SceneTest {};

TEST_F(PlateWidget, AShownSudaneseOrYemeniPlateKeepsTheStringsLatinDigitsWhereTheShopsTurnsThemArabic) {
  const std::string indic = "\u0661\u0662\u0663\u0664\u0665\u0666";  // 1 to 6.
  const struct {
    plates::Country country;
    const char* plate;
    const char *left, *right, *shopLeft;
  } cases[] = {{plates::Country::Sudan, "11_1_123456", "1", "123456", "\u0661"},
               {plates::Country::Yemen, "12_12_123456", "12", "123456", "\u0661\u0662"}};
  // Sudan and Yemen fields turn Latin digits into Arabic-Indic ones when editable, while the
  // second mirror stays Latin. The string read back has to be Latin in both cases, or one plate
  // would have two spellings.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plate);
    for (const bool editable : {false, true}) {
      Node& plate = Node::Create("plate");
      plate.SetActive(false);
      content::BuildPlate(plate, c.country, editable);
      plate.SetActive(true);
      LicenseBase& widget = plate.Get<LicenseBase>();
      widget.SetLicensePlate(c.plate);
      RunFrames();
      EXPECT_EQ(widget.inputs[0]->Value(), editable ? c.shopLeft : c.left);
      EXPECT_EQ(widget.inputs[1]->Value(), editable ? indic : c.right);
      EXPECT_EQ(widget.mirrors[1]->Value(), c.right);
      EXPECT_EQ(widget.GetLicensePlate(), c.plate) << "the same plate string either way";
      plate.Destroy();
    }
  }
}

TEST_F(PlateShop, OfTwoBuyingOneNumberOnlyTheFirstPays) {
  Wallet::Add(Currency::PremiumCoins, 100);
  Type("777");
  store->Search();
  ASSERT_TRUE(RunUntil([&] { return store->selectedPriceInfo.has_value(); }));
  EXPECT_EQ(*store->selectedPriceInfo, (plates::Price{60, plates::Premium}));
  EXPECT_EQ(store->priceText->text, "60");
  EXPECT_TRUE(store->buyButton->interactable);

  // Someone else registers the same number between the look-up and the purchase.
  auto rival = Device("rival");
  ASSERT_EQ(rival->Register("rival@example.com"), BackendStatus::Ok);
  // The value is 1'000'000 plus the 60 premium coins that 777 costs, the same form the price rules
  // give.
  const LicensePlate theirs{.LicenseString = "5_777", .OwnerID = rival->UserId(), .Value = 1'000'060, .Country = 5};
  ASSERT_EQ(rival->Await([&](Database::Done done) {
    rival->api.database.Create("License_Plates/5/5_777", ToJson(theirs), done);
  }),
            BackendStatus::Ok);

  store->BuyLicense();
  EXPECT_FALSE(store->buyButton->interactable);  // Until the registry answers.
  RunFrames(4);
  EXPECT_EQ(Messages(), std::vector<std::string>{"E507"});
  // The purchase fails at the registry, so nothing may be taken: a charge of 60 would leave 40
  // here.
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 100);
  EXPECT_TRUE(GameInstance::playerStats->licenses.empty());
  EXPECT_TRUE(store->buyButton->interactable);
  // The record still names the rival, so the later attempt did not write over it.
  EXPECT_EQ(FromJson<LicensePlate>(rival->Read("License_Plates/5/5_777").value.value())->OwnerID, rival->UserId());
}

TEST_F(PlateShop, AFreePlateIsBoughtAtItsPriceAndRegistered) {
  // Exactly the price of a six-digit Qatar number, so a correct charge leaves 0.
  Wallet::Add(Currency::Coins, 5000);
  Type("123456");
  store->Search();
  ASSERT_TRUE(RunUntil([&] { return store->selectedPriceInfo.has_value(); }));
  store->BuyLicense();
  ASSERT_TRUE(RunUntil([&] { return !GameInstance::playerStats->licenses.empty(); }));
  EXPECT_EQ(GameInstance::playerStats->licenses, std::vector<std::string>{"5_123456"});
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(store->selectedPriceInfo.has_value());
  EXPECT_EQ(store->selectedLicense->inputs[0]->Value(), "");

  // The same number again is taken.
  Type("123456");
  store->Search();
  // A fixed number of frames, because the expected result is that no price appears. That
  // IsSearching is false again shows the search ended and is not merely still waiting.
  RunFrames(6);
  EXPECT_FALSE(store->selectedPriceInfo.has_value());
  EXPECT_FALSE(store->IsSearching());
}

TEST_F(PlateShop, AnEditWhileTheRegistryAnswersDropsTheAnswer) {
  // Plenty of coins, so a lack of money cannot be why no plate is bought.
  Wallet::Add(Currency::Coins, 100000);
  Type("123456");
  store->Search();
  Type("12345");
  RunFrames(6);
  EXPECT_FALSE(store->selectedPriceInfo.has_value());
  EXPECT_FALSE(store->buyButton->interactable);
  // Called directly, past the disabled button: without a price for the current text the store
  // itself must buy nothing.
  store->BuyLicense();
  RunFrames(4);
  EXPECT_TRUE(GameInstance::playerStats->licenses.empty());
}

TEST_F(PlateShop, CountriesPageRoundAndClearThePlate) {
  EXPECT_EQ(store->currentCountry, plates::Country::Qatar);
  store->NextCountry();
  EXPECT_EQ(store->currentCountry, plates::Country::UAE_AbuDhabi);
  store->currentCountry = plates::Country::Palestine;
  store->NextCountry();
  // Palestine is the last country and Jordan the first, so the step wraps round, and the step back
  // wraps the other way.
  EXPECT_EQ(store->currentCountry, plates::Country::Jordan);
  store->PreviousCountry();
  EXPECT_EQ(store->currentCountry, plates::Country::Palestine);
  store->ShowCountry(plates::Country::KSA);
  store->selectedLicense->inputs[1]->SetValue("\u0628\u062f\u0631");
  RunFrames();
  // The untouched number field is empty but keeps its place, hence two underscores after country
  // 3. The Arabic letters typed are stored as Latin BDR, and the mirror shows them in Arabic.
  EXPECT_EQ(store->selectedLicense->GetLicensePlate(), "3__BDR");
  EXPECT_EQ(store->selectedLicense->mirrors[1]->Value(), "\u0628\u062f\u0631");
}

}  // namespace
}  // namespace tavix
