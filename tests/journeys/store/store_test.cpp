// The store as a player meets it: test purchases from the main menu that outlast a restart, a kill and a refusal,
// and the daily gifts beside it.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "carrier_provider.h"
#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/ad_service.h"
#include "game/store/carrier/operator_toggle.h"
#include "game/store/carrier/payment_method.h"
#include "game/store/carrier/tpay_handler.h"
#include "game/store/daily_gifts.h"
#include "game/store/offers.h"
#include "game/store/purchaser.h"
#include "game/store/store_canvas.h"
#include "game/store/tracking_consent.h"
#include "platform/application.h"
#include "platform/arabic.h"
#include "platform/device.h"
#include "platform/in_app_store.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/scene.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect.h"
#include "script/screen.h"
#include "support/journey.h"

namespace tavix {
namespace {

/// Where the buying child keeps its record, when this program is that child.
constexpr const char* BuyingFolderVariable = "TAVIX_BUYING_FOLDER";

// Throws with the offending text, so a game that printed something else is recognised at once.
Json Parsed(const std::string& line) {
  Json json = ParseJson(line);
  if (json.is_discarded()) throw std::runtime_error("Not JSON: " + line);
  return json;
}

// Most tests start from the same known menu and compare balances by snapshot, so a purchase shows
// both what it changed and what it left alone.
class Store : public Journey {
 protected:
  void ToTheMenu() {
    Start();
    Play("until text English\ntap English\nuntil scene MainMenu");
    PastTheGreetings();
    // The purse starts empty: the coins that the garage's walk gives a new player are spent.
    Wallet::Add(Currency::Coins, -Wallet::Balance(Currency::Coins));
    // Set to zero so that the garage places expected after purchases count from a known start, and
    // saved so that a restart finds the same.
    GameInstance::playerStats->garageCapacity = 0;
    GameInstance::SaveStats();
    // One menu in three puts the day's offer up by itself; it waits behind the store.
    Play("wait 4");
    // The offer comes up by chance, so it is dismissed just when present; tapping blindly would
    // fail in the other runs.
    if (script::IsShown("NOT NOW")) Play("tap NOT NOW\nwait 1");
  }

  /// Buys through the test store's sheet and closes the message that follows.
  void Buy(const std::string& productId) {
    // Goes straight to the store's purchase call, so products without a tile in view can be bought
    // as well.
    IAPCanvas::Instance->BuyProduct(productId);
    Play("wait 0.5\nexpect \"TEST PURCHASE\"\ntap ConfirmPurchase\nwait 0.5\nuntil text \"Successful Purchase!\"");
    Play("tap button\nwait 0.5");
  }

  // Expected values are written by position, as in {50000, 0, 0, 0, false}; reordering the members
  // would silently change what they mean.
  struct Balances {
    int coins, blueCoins, bailTickets, garageCapacity;
    bool removedAds;
    bool operator==(const Balances&) const = default;
  };
  /// For what a web service says: frames run until the text shows, for up to ten seconds of real time.
  void UntilShownInRealTime(const std::string& text) {
    // Measured on the steady clock, as the answer comes from another thread at its own pace and
    // does not follow the game's time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!script::IsShown(text) && std::chrono::steady_clock::now() < end) {
      // Frames must keep running, since the game takes in the answer and draws its text there. The
      // short sleep leaves the processor to the provider.
      game->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Turns a wait that ran out into a failure that names the missing text.
    Play("expect \"" + text + "\"");
  }

  static Balances Now() {
    const PlayerStats& stats = *GameInstance::playerStats;
    return {Wallet::Balance(Currency::Coins), Wallet::Balance(Currency::PremiumCoins),
            Wallet::Balance(Currency::BailTickets), stats.garageCapacity, stats.removedAds};
  }
};

TEST_F(Store, OnAWideWindowTheStoreRunsFromEdgeToEdgeAndReturnConfirmsAPurchase) {
  // Set before ToTheMenu, which starts the game with these options.
  options.width = 1680;
  options.height = 720;
  ToTheMenu();
  Play("tap StoreButton\nwait 1.5");
  const Rect card = MainMenu::Instance->storePanel->FindChild("store")->Get<UiRect>().WindowRect();
  // At least 1512 of the 1680 pixels.
  EXPECT_GT(card.Size().x, 0.9f * 1680);
  // Escape declines the sheet and leaves the store open beneath it.
  Play(
      "tap tavix_gold_coins_2\nwait 0.5\nkey Escape\nuntil text Cancelled\nkey Return\nwait 0.5\nexpect \"TEST "
      "STORE\"");
  // The Return above went to the Cancelled message, not to a sheet, so nothing may have been
  // bought.
  EXPECT_EQ(Now(), (Balances{0, 0, 0, 0, false}));
  // Here the sheet itself is on top, so the same key confirms it; on the next line it closes the
  // message.
  Play("tap tavix_gold_coins_2\nwait 0.5\nexpect \"50k coins\"\nkey Return");
  Play("until text \"You have successfully purchased 50000 coins\"\nkey Return\nwait 0.5");
  EXPECT_EQ(Now(), (Balances{50000, 0, 0, 0, false}));
}

TEST_F(Store, EveryKindOfProductIsBoughtThroughTheSheetAndOutlivesARestart) {
  ToTheMenu();
  Play("tap StoreButton\nwait 1\nexpect \"TEST STORE\"\nexpect \"No real money moves here\"");
  // The first tile by touch, the way a player buys.
  Play("tap tavix_gold_coins_2\nwait 0.5\nexpect \"50k coins\"\nexpect \"USD 1.99\"\ntap ConfirmPurchase");
  Play("until text \"You have successfully purchased 50000 coins\"\ntap button\nwait 0.5");
  EXPECT_EQ(Now(), (Balances{50000, 0, 0, 0, false}));

  // Each row holds the balances after all purchases so far, not the gain of its own. From 50000
  // coins, the first adds 1750000 and one garage place, the second 4000000 and two more. Moving a
  // row means recomputing those after it.
  struct Case {
    const char* productId;
    Balances after;
  };
  const Case cases[] = {
      {"tavix_gold_coins_50", {1800000, 0, 0, 1, false}},   {"tavix_gold_coins_100", {5800000, 0, 0, 3, false}},
      {"tavix_premium_coins_2", {5800000, 5, 0, 3, false}}, {"tavix_premium_coins_100", {5800000, 405, 0, 3, false}},
      {"tavix_offer_4", {5830000, 420, 0, 3, false}},  // The starter pack of a new player.
      {"dr_remove_ads", {5830000, 420, 0, 3, true}},
  };
  for (const Case& c : cases) {
    // Names the product in any failure inside the loop.
    SCOPED_TRACE(c.productId);
    Buy(c.productId);
    EXPECT_EQ(Now(), c.after);
  }
  // 5, 400 and 15 from the three purchases that held premium coins. Checked before any are spent.
  EXPECT_EQ(GameInstance::playerStats->premiumCoinsPurchasedFromStore, 420);
  // Paid with premium coins, so no sheet appears: 420 becomes 418 and three tickets arrive.
  Play("tap \"3 BAIL TICKETS FOR 2\"\nwait 0.5");
  EXPECT_EQ(Now(), (Balances{5830000, 418, 3, 3, true}));

  // A declined purchase changes nothing, and says so.
  IAPCanvas::Instance->BuyProduct("tavix_gold_coins_5");
  Play("wait 0.5\ntap CancelPurchase\nuntil text Cancelled\ntap button\nwait 0.5");
  EXPECT_EQ(Now(), (Balances{5830000, 418, 3, 3, true}));
  // Ends this game before another opens the same folder, so what follows comes from storage and
  // not from memory.
  game.reset();

  OtherGame again(dataFolder.Path());
  again.Play("until scene MainMenu\nwait 1");
  const Json player = Parsed(again.Print("player"));
  EXPECT_EQ(player["coins"], 5830000);
  EXPECT_EQ(player["premiumCoins"], 418);
  EXPECT_EQ(player["bailTickets"], 3);
  EXPECT_EQ(player["garageCapacity"], 3);
  EXPECT_EQ(player["removedAds"], true);
  again.Play("expect-no \"Successful Purchase!\"");  // Nothing is delivered twice.
  again.Finish();
}

TEST_F(Store, ASecondTapOnNotNowWhileTheOfferClosesLeavesTheStoreOpen) {
  ToTheMenu();
  Play("tap StoreButton\nwait 1\ntap OffersButton\nwait 1\nexpect \"Starter Pack\"\nexpect 30k");
  // Two taps with no wait between them: the second lands while the offer is still closing. It must
  // not count as a step back from the store, nor from the menu beneath it.
  Play("tap \"NOT NOW\"\ntap \"NOT NOW\"\nwait 1");
  EXPECT_FALSE(Application::IsQuitting());
  EXPECT_TRUE(IAPCanvas::Instance->node.IsActive());
  Play("expect \"TEST STORE\"\nexpect-no \"Starter Pack\"");
}

TEST_F(Store, TheMenuOpensTheOfferInForceAndItsTitleFollowsALanguageChange) {
  ToTheMenu();
  Play("tap MenuOffersButton\nwait 1\nexpect \"Starter Pack\"\ntap NotNowButton\nwait 1\nexpect-no \"Starter Pack\"");
  // The offer was already drawn in English, so a title kept from that first showing would turn up
  // again here.
  Play("tap OptionsButton\ntap arabic\nkey Escape\nwait 0.5\ntap StoreButton\nwait 1\ntap OffersButton\nwait 1");
  Play("expect \"حزمة البداية\"\nexpect-no \"Starter Pack\"");
}

TEST_F(Store, WhereTheOperatorWantsItAnAdsEndOffersAdRemovalThatIsBoughtFromThePopUp) {
  ToTheMenu();
  // Set directly in place of an answer from the server.
  RemoteConfigClient::RemoteConfigValues::RemoveAdsPopup.Active = true;
  // Raising the event stands for an ad that has just ended, without playing one.
  MediationAdvertismentsBase::OnInterstitialClosed.Raise();
  Play("wait 0.3\nexpect \"Remove Ads?\"\ntap RemoveAds\nwait 0.5\nexpect \"TEST PURCHASE\"\nexpect \"No more ads\"");
  // The pop-up has to go by itself after the purchase, as its offer no longer makes sense.
  Play("tap ConfirmPurchase\nuntil text \"removed ads\"\ntap button\nwait 0.5\nexpect-no \"Remove Ads?\"");
  EXPECT_TRUE(GameInstance::playerStats->removedAds);
}

TEST_F(Store, AnOfferWhoseContentsAreUnknownStaysUnconfirmedAndIsDeliveredOnceTheyAre) {
  ToTheMenu();
  Play("tap StoreButton\nwait 1");
  const Balances before = Now();
  // An offer that nothing loaded nor remembered: the store keeps the order open.
  IAPCanvas::Instance->BuyProduct("tavix_offer_50");
  // The payment is accepted, but there is nothing known to hand over, so no success may be
  // announced.
  Play("wait 0.5\ntap ConfirmPurchase\nwait 1\nexpect-no \"Successful Purchase!\"");
  EXPECT_EQ(Now(), before);
  // The open order is in storage, not just in memory; that is what lets the next start finish it.
  EXPECT_THAT(Preferences::GetText("device orders"), testing::HasSubstr("tavix_offer_50"));
  // Supplies the missing contents while the order is still open. The game is ended right after, so
  // the delivery has to come from the next start: 700 coins and 7 premium coins on top of nothing.
  Purchaser::RememberOffer({.BlueAmount = 7, .GoldAmount = 700, .ProductId = "tavix_offer_50"});
  game.reset();

  OtherGame again(dataFolder.Path());
  again.Play("until scene MainMenu\nuntil text \"Successful Purchase!\"\ntap button\nwait 1");
  const Json player = Parsed(again.Print("player"));
  EXPECT_EQ(player["coins"], 700);
  EXPECT_EQ(player["premiumCoins"], 7);
  again.Finish();
}

/// As the child of the test below: accepts a purchase on the sheet and is killed before the game hears of it.
[[noreturn]] void AcceptAndHang(const char* folder) {
  app::Options options;
  options.dataFolder = folder;
  script::Driver game(options, {.seed = 1});
  game.Play("until text English\ntap English\nuntil scene MainMenu");
  PastTheGreetings(game);
  game.Play("tap StoreButton\nwait 1");
  IAPCanvas::Instance->BuyProduct("tavix_premium_coins_10");
  game.Play("wait 0.5\nexpect \"TEST PURCHASE\"");
  // No frame runs after this, so the game gets no chance to grant the coins. What is left is an
  // accepted order and an unchanged balance.
  PurchaseSheet::Accept();
  // Flushed at once, because the parent waits for this line before it kills.
  std::cout << "accepted" << std::endl;
  while (true) pause();
}

TEST_F(Store, APurchaseCutShortBySigkillIsDeliveredAtTheNextStart) {
  // The child runs this same test in the same program, and branches off here before it can launch
  // another child.
  if (const char* folder = std::getenv(BuyingFolderVariable)) AcceptAndHang(folder);
  setenv(BuyingFolderVariable, dataFolder.Path().c_str(), 1);
  Program child({"/proc/self/exe", "--gtest_filter=Store.APurchaseCutShortBySigkillIsDeliveredAtTheNextStart"});
  unsetenv(BuyingFolderVariable);
  // Waiting for the line makes the moment certain: the kill always falls after the acceptance.
  ASSERT_TRUE(child.ReadLine("accepted")) << child.Errors();
  child.Signal(SIGKILL);
  EXPECT_EQ(child.Finish(), 128 + SIGKILL);

  // The child has already chosen the language in this folder, so the script goes straight to the
  // menu.
  Start();
  Play("until scene MainMenu\nuntil text \"You have successfully purchased 30 premium coins\"\ntap button\nwait 1");
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 30);
  game.reset();

  // A third start shows that the delivery closed the order: 30 coins and not 60, and no second
  // message.
  OtherGame again(dataFolder.Path());
  again.Play("until scene MainMenu\nwait 2\nexpect-no \"Successful Purchase!\"");
  EXPECT_EQ(Parsed(again.Print("player"))["premiumCoins"], 30);
  again.Finish();
}

TEST_F(Store, TheFreeGiftPaysCountsDownAndSchedulesItsReminderAndAVideoOpensTheNext) {
  ToTheMenu();
  Play("tap DailyGiftsButton\nwait 1\nexpect \"DAILY GIFTS\"");
  // Taken after the panel has opened. The reference is used through several closings and openings
  // below, so the panel has to be hidden and not destroyed.
  DailyGifts& gifts = *Scene::Find<DailyGifts>();
  EXPECT_TRUE(gifts.IsAvailable(0));
  EXPECT_FALSE(gifts.IsAvailable(1));

  // Taken before the tap, so the real moment of collection is slightly later; the tolerance on the
  // reminder covers that gap.
  const std::int64_t collectedAt = Clock::NowMs();
  Play("tap Collect0\nuntil text \"Your gift!\"\nexpect \"500 coins\"\nexpect \"1 bail tickets\"\ntap button");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 500);
  EXPECT_EQ(Wallet::Balance(Currency::BailTickets), 1);
  EXPECT_FALSE(gifts.IsAvailable(0));
  EXPECT_TRUE(gifts.IsAvailable(1));
  // The last digit is left open: a few seconds into the three hours, any second from 50 to 59
  // matches.
  Play("wait 2\nexpect \"02h 59m 5\"");
  const auto reminder = std::ranges::find(Notifications::Pending(), std::string("daily_gifts_reminder_channel"),
                                          &Notification::channelId);
  // Stops the test here if there is no reminder, since the next line dereferences the iterator.
  ASSERT_NE(reminder, Notifications::Pending().end());
  // 10800000 ms are three hours, the same period that the countdown shows.
  EXPECT_NEAR(static_cast<double>(reminder->deliveryTime - collectedAt), 10'800'000.0, 5000.0);

  // A video closed early pays nothing and keeps the gift; one watched to the end pays it.
  Play("tap Collect1\nwait 1\ntap CLOSE\nwait 1");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 500);
  EXPECT_TRUE(gifts.IsAvailable(1));
  // Eight seconds outlast the video, where the attempt before closed it after one.
  Play("tap Collect1\nwait 8\nuntil text \"Your gift!\"\nexpect \"1500 coins\"\ntap button\nwait 0.5");
  // 500 from the free gift and 1500 from the video.
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 2000);
  EXPECT_TRUE(gifts.IsAvailable(2));

  // Within the period the next opening offers the next video gift alone; after it, the free gift again.
  Play("key Escape\nwait 1\ntap DailyGiftsButton\nwait 1");
  EXPECT_EQ(std::vector<bool>({gifts.IsAvailable(0), gifts.IsAvailable(1), gifts.IsAvailable(2)}),
            std::vector<bool>({false, false, true}));
  // Moves the clock by 10800 seconds, the whole period, without waiting. The panel is then closed
  // and opened again, and the gifts start over from the free one.
  engine::AdvancePinnedClock(3 * 3600);
  Play("key Escape\nwait 1\ntap DailyGiftsButton\nwait 1\nexpect Collect");
  EXPECT_EQ(std::vector<bool>({gifts.IsAvailable(0), gifts.IsAvailable(1), gifts.IsAvailable(2)}),
            std::vector<bool>({true, false, false}));
  // Still the row paid last, the first video gift: starting a new period does not by itself count
  // as a claim.
  EXPECT_EQ(GameInstance::playerStats->LastRewardClaimed, 1);

  // With fewer gifts configured than rows, the rows beyond them stay out of sight.
  RemoteConfigClient::RemoteConfigValues::DailyGifts.Gifts.resize(3);
  Play("key Escape\nwait 1\ntap DailyGiftsButton\nwait 1\nexpect-no Collect3");
  EXPECT_FALSE(gifts.IsAvailable(3));
}

TEST_F(Store, APhoneBillPaysFromNumberToPinToGrantOverRealHttpAndSaysWhatWentWrong) {
  constexpr const char* PublicKey = "PUBLICKEY0123456789A";
  constexpr const char* PrivateKey = "PRIVATEKEY0123456789";
  // Built before the settings, because its port is known only once it listens and Host() carries
  // it.
  CarrierProvider provider(PublicKey, PrivateKey);
  // Applied before the game starts. The keys have to be the ones given to the provider, or it
  // would count every request as a forgery.
  engine::ApplySettings(
      fmt::format("[store]\ncarrier_host = \"{}\"\ncarrier_public_key = \"{}\"\n"
                  "carrier_private_key = \"{}\"\n",
                  provider.Host(), PublicKey, PrivateKey));
  ToTheMenu();
  Play("tap StoreButton\nwait 1\nkey Escape\nwait 0.5");
  // Switched while the store is closed, so the next opening asks how to pay.
  IAPCanvas::Instance->useTpay = true;  // As when the server switches carrier billing on.
  Play("tap StoreButton\nwait 1\nexpect \"HOW WILL YOU PAY?\"\ntap \"PHONE BILL\"\nwait 0.5");
  // Goes from the choice of country to the confirmed number. It expects the same "+962 791234567"
  // whatever was typed, so "0791234567" must lose its leading zero and "791234567" must pass as it
  // is.
  const auto payFor = [this](const std::string& productId, const std::string& number) {
    IAPCanvas::Instance->BuyProduct(productId);
    Play("wait 0.5\nexpect \"YOUR COUNTRY\"\ntap CountryNext\nwait 0.5\ntap PhoneNumber\ntype " + number +
         "\ntap Send\nwait 0.5\nexpect \"+962 791234567\"\nexpect \"3.54 JOD\"");
    // The calling code stands in grey before the number.
    const TPayHandler& handler = *PaymentMethod::Instance->TPayDialogs->FindInChildren<TPayHandler>();
    // Compares the raw text with its colour tags, which the expectations on screen do not show.
    EXPECT_EQ(handler.areYouSurePhoneNumber->text, "<color=#A2A2A2FF>+962</color> 791234567");
    Play("tap sureButton");
  };

  payFor("tavix_gold_coins_5", "0791234567");
  // The provider answers in real time: the lines wait for what it says.
  UntilShownInRealTime("THE PIN");
  // Cannot match by chance: the provider's PINs have five digits and begin with 04.
  Play("tap PinCode\ntype 0000\ntap Confirm");
  UntilShownInRealTime("Invalid PIN");
  // The number in the message is the provider's own status for a wrong PIN.
  Play("expect \"Error #11\"\ntap button\nwait 0.5");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 0);
  // The field keeps the rejected digits, so four BackSpaces clear them. The PIN is read from the
  // provider as the player would read it from a text message.
  Play("tap PinCode\nkey BackSpace\nkey BackSpace\nkey BackSpace\nkey BackSpace\ntype " + provider.Pin() +
       "\ntap Confirm");
  UntilShownInRealTime("You have successfully purchased 150000 coins");
  Play("tap button\nwait 0.5");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 150000);
  // One charge for two confirmations: the attempt with the wrong PIN cost nothing.
  EXPECT_EQ(provider.Charges(), 1);
  EXPECT_EQ(provider.Forgeries(), 0) << "Every request carries the merchant's signature";
  // JSON quotes with double quotes, so a single quote would betray a body put together in another
  // style.
  for (const std::string& body : provider.Bodies()) {
    EXPECT_THAT(body, testing::Not(testing::HasSubstr("'")));
  }

  // An answer that says nothing, and a provider that does not answer, both fail with 51 and grant nothing.
  for (const CarrierProvider::Mood mood : {CarrierProvider::Mood::EmptyAnswers, CarrierProvider::Mood::Silent}) {
    provider.SetMood(mood);
    payFor("tavix_gold_coins_5", "791234567");
    UntilShownInRealTime("Error #51");
    // After the error the player is back at the number, and Escape leaves the box so that the next
    // round starts from the store.
    Play("tap button\nwait 0.5\nexpect \"YOUR PHONE\"\nkey Escape\nwait 0.5");
    EXPECT_EQ(Wallet::Balance(Currency::Coins), 150000);
  }
  // Offers are not sold by phone bill: refused before anything is charged.
  IAPCanvas::Instance->BuyProduct("tavix_offer_4");
  Play(
      "wait 0.5\ntap CountryNext\nwait 0.5\ntap PhoneNumber\ntype 791234567\ntap Send\nwait 0.5\nexpect \"Error #18\"");
  // Still the one charge from the first purchase, so neither the failed answers nor the refused
  // offer added any.
  EXPECT_EQ(provider.Charges(), 1);
}

TEST_F(Store, WithNoProviderSetThePhoneBillSaysItCannotPayHereAndGoesBackToTheChoice) {
  ToTheMenu();
  Play("tap StoreButton\nwait 1\nkey Escape\nwait 0.5");
  // Carrier billing is on here although no host was set, which is the combination under test.
  IAPCanvas::Instance->useTpay = true;
  Play("tap StoreButton\nwait 1\ntap \"PHONE BILL\"\nwait 0.5");
  const Node& dialogs = *PaymentMethod::Instance->TPayDialogs;
  using Language = PlayerSettings::Language;
  for (const Language language : {Language::English, Language::Arabic}) {
    GameInstance::playerSettings.ChangeLanguage(language);
    IAPCanvas::Instance->BuyProduct("tavix_gold_coins_5");
    // The dialogs' frame never shows: not in the moment before the message, nor behind it.
    Play("wait 0.02");
    // Looked at almost at once, as a frame that flashes up for a moment would be gone by the
    // second check.
    EXPECT_FALSE(dialogs.IsActive());
    Play("wait 0.5");
    EXPECT_FALSE(dialogs.IsActive()) << "a second box behind the message";
    Play(language == Language::English
             ? "expect \"Paying by phone bill is not available here.\"\nexpect-no \"Error #\"\ntap button\nwait 0.5"
             : "expect \"الدفع برصيد الهاتف غير متاح هنا.\"\ntap button\nwait 0.5");
    // The texts looked for are English, so the Arabic round just waits and leaves the proof to the
    // check below, which depends on no language.
    Play(language == Language::English ? "expect \"HOW WILL YOU PAY?\"\nexpect-no \"YOUR COUNTRY\"" : "wait 0.1");
    EXPECT_TRUE(PaymentMethod::Instance->node.IsActive()) << "back at the choice of how to pay";
    // Chooses the phone bill again by the button's name, which is the same in both languages. The
    // next round needs that choice made.
    Play("tap TPAY\nwait 0.5");
  }
}

TEST_F(Store, ThePhoneBillsOperatorListStaysOpenUntilARowIsChosenAndMarksTheChosenOne) {
  // A host has to be set for the dialogs to open at all. The test stops before anything is sent.
  engine::ApplySettings("[store]\ncarrier_host = \"https://127.0.0.1:9\"\n");  // Never reached.
  ToTheMenu();
  Play("tap StoreButton\nwait 1\nkey Escape\nwait 0.5");
  IAPCanvas::Instance->useTpay = true;
  Play("tap StoreButton\nwait 1\ntap \"PHONE BILL\"\nwait 0.5");
  IAPCanvas::Instance->BuyProduct("tavix_gold_coins_5");
  Play("wait 0.5\ntap CountryNext\nwait 0.5\nexpect \"YOUR PHONE\"");
  const Dropdown& list = *PaymentMethod::Instance->TPayDialogs->FindInChildren<TPayHandler>()->OperatorDropDown;
  // Returns which rows are on, and checks along the way that each row's drawn mark agrees with its
  // state. The rows are read while the list is open.
  const auto marked = [&list] {
    std::vector<bool> on;
    for (const Ref<Node>& row : list.rows->Children()) {
      const OperatorToggle& toggle = row->Get<OperatorToggle>();
      EXPECT_EQ(toggle.checkMarkDis->node.IsActiveSelf(), toggle.IsOn());
      on.push_back(toggle.IsOn());
    }
    return on;
  };

  // Taps the heading beside the open list, which must neither close it nor choose a row.
  Play("tap OperatorDropDown\nwait 0.2\nexpect \"Qamar Telecom\"\ntap \"YOUR PHONE\"\nwait 0.2");
  ASSERT_TRUE(list.IsOpen()) << "A tap beside the list leaves it open";
  // Two operators, with the first chosen from the start.
  EXPECT_EQ(marked(), (std::vector{true, false}));
  Play("tap \"Qamar Telecom\"\nwait 0.2");
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(list.Index(), 1);
  // Opened again because choosing closed it: the mark has to have moved with the choice.
  Play("tap OperatorDropDown\nwait 0.2");
  EXPECT_EQ(marked(), (std::vector{false, true}));
  Play("tap \"Sahra Mobile\"\nwait 0.2");
  EXPECT_EQ(list.Index(), 0);
  EXPECT_FALSE(list.IsOpen());
  // Escape closes an open list and nothing else; the next one leaves the box.
  Play("tap OperatorDropDown\nwait 0.2\nkey Escape\nwait 0.3\nexpect \"YOUR PHONE\"");
  EXPECT_FALSE(list.IsOpen());
  Play("key Escape\nwait 0.3\nexpect-no \"YOUR PHONE\"");
}

TEST_F(Store, OpeningTheStoreAgainWhileItsTilesSlideInLeavesThemAsDrawn) {
  ToTheMenu();
  Play("tap StoreButton\nwait 2");
  // Reads the widths as they are at that moment, in the middle of a slide or at rest.
  const auto widths = [] {
    std::vector<float> sizes;
    for (const Ref<Node>& tile : IAPCanvas::Instance->tiles) sizes.push_back(tile->Get<UiRect>().size.x);
    return sizes;
  };
  // Taken after two seconds, when the tiles have come to rest; everything below is compared with
  // these.
  const std::vector<float> drawn = widths();
  ASSERT_FALSE(drawn.empty());
  // Half a second after opening, the first tile is still wider than at rest. This proves that the
  // loop below really interrupts a slide.
  Play("key Escape\nwait 0.5\ntap StoreButton\nwait 0.5");
  EXPECT_GT(widths().front(), drawn.front()) << "Opening out";
  // If an opening took the width of the moment as the one to return to, three interruptions would
  // leave the tiles too wide.
  for (int again = 0; again < 3; ++again) Play("key Escape\nwait 0.1\ntap StoreButton\nwait 0.2");
  Play("wait 2");
  // Compared exactly, so a slide has to end on the stored width and not merely near it.
  EXPECT_EQ(widths(), drawn);
}

TEST_F(Store, WhereTheOperatorWantsItTheTrackingQuestionIsExplainedFirstAndAskedOnce) {
  ToTheMenu();
  ATTransperancyPopUp& prompt = *MainMenu::Instance->ATTransperancyPopUp;
  // Asked for directly, and still nothing may show while the operator's switch is off.
  prompt.ShowPopUp();
  Play("wait 0.5");
  EXPECT_FALSE(prompt.IsShown()) << "Off unless the operator switches it on";

  RemoteConfigClient::RemoteConfigValues::CanShowIDFA = true;
  prompt.OfferOnceTheMenuIsFree();
  Play("wait 0.5\nexpect \"Allow Tracking\"\nexpect \"Ads keeps Tavix free\"");
  Play("tap \"not now\"\nwait 0.5\nexpect-no \"Allow Tracking\"");
  // Declining the explanation is not an answer to the real question, which can still be put later.
  EXPECT_EQ(Permissions::Check(Permission::AppTransparency), PermissionState::ShouldAsk);

  prompt.ShowPopUp();
  // Allow on the explanation leads to the second box, the one whose answer sets the permission.
  Play("wait 0.5\ntap AllowButton\nwait 0.5\nexpect \"track your activity\"");
  Play("tap allow\nwait 0.5\nexpect-no \"track your activity\"\nexpect-no \"Allow Tracking\"");
  EXPECT_EQ(Permissions::Check(Permission::AppTransparency), PermissionState::Granted);
  // Once the permission is granted, the same call shows nothing.
  prompt.ShowPopUp();
  EXPECT_FALSE(prompt.IsShown());
  // Boxes that have closed must also have left the back stack, or Escape would go to one that is
  // no longer there.
  EXPECT_EQ(BackManager::Count(), 0);
}

TEST(CarrierTexts, EveryStatusHasItsOwnWordsOrThoseOfAnUnspecifiedError) {
  using Texts = std::pair<std::string, std::string>;
  // The first text is the title with the status number, the second the words for it.
  EXPECT_EQ(TPayHandler::ErrorTexts(TPAY::ResponseCode::InvalidPIN, false), Texts("Error #11", "Invalid PIN"));
  EXPECT_EQ(TPayHandler::ErrorTexts(TPAY::ResponseCode::Error, false), Texts("Error #51", "Unspecified error"));
  // Drops the 00 of international dialling and then the calling code 962.
  EXPECT_EQ(NationalNumber("00962791234567", "962"), "791234567");
  // Nothing but zeros leaves no number at all, so the result is empty.
  EXPECT_EQ(NationalNumber("0000", "962"), "");
}

TEST(GiftTime, ShowsHoursMinutesAndSecondsAndNoDays) {
  // The texts follow the static language setting, so the test sets it instead of relying on what
  // ran before.
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  // 10799 seconds: two hours leave 3599, which is 59 minutes and 59 seconds.
  EXPECT_EQ(GiftTimeLeft(10'799'000), "02h 59m 59s");
  // 26 hours and 61 seconds. The full day is dropped and not shown as 26h, leaving 2 hours, 1
  // minute and 1 second.
  EXPECT_EQ(GiftTimeLeft(26LL * 3600 * 1000 + 61'000), "02h 01m 01s");
  // A moment already past shows as zero, not as a negative time.
  EXPECT_EQ(GiftTimeLeft(-5), "00h 00m 00s");
  // 90061 seconds are one day and 3661 seconds. Unlike the gift's time, this one names the day.
  EXPECT_EQ(OfferCountdownText(90'061'000), "1d 01h 01m 01s");
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  // The expected text goes through the same display conversion, as the result is already in the
  // form meant for drawing.
  EXPECT_EQ(GiftTimeLeft(10'799'000), Arabic::ToDisplay("02س 59د 59ث"));
  EXPECT_EQ(OfferCountdownText(90'061'000), Arabic::ToDisplay("1ي 01س 01د 01ث"));
}

}  // namespace
}  // namespace tavix
