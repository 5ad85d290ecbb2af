/*
 * Takes a product id from the tap to the reward. BuyProductID hands it to the store, or parks it
 * until the store has started. The store answers through ProcessPurchase, which queues the
 * purchase, and DeliverWhenReady then grants, saves and confirms it once the player's records are
 * in. GrantOf alone decides what an id is worth and changes nothing, so titles and deliveries
 * agree. An offer's amounts come from the record kept at the tap, and failing that from the offers
 * loaded now.
 */
#include "game/store/purchaser.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/extensions.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/offers.h"
#include "game/store/test_purchase_sheet.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/scene.h"

namespace tavix {
namespace {

using Id = Purchaser::ConsumableProductID;

// The order must match ConsumableProductID, since an id's index is cast to the enum and back. The
// array's size is fixed by COUNT, yet an entry left out would still compile and leave an empty id
// at the end.
constexpr std::array<std::string_view, static_cast<int>(Id::COUNT)> Ids = {
    "tavix_gold_coins_2",     "tavix_gold_coins_5",     "tavix_gold_coins_10",    "tavix_gold_coins_20",
    "tavix_gold_coins_50",    "tavix_gold_coins_100",   "tavix_premium_coins_2",  "tavix_premium_coins_5",
    "tavix_premium_coins_10", "tavix_premium_coins_20", "tavix_premium_coins_50", "tavix_premium_coins_100",
    "tavix_offer_1",          "tavix_offer_2",          "tavix_offer_3",          "tavix_offer_4",
    "tavix_offer_5",          "tavix_offer_10",         "tavix_offer_15",         "tavix_offer_20",
    "tavix_offer_25",         "tavix_offer_50",         "tavix_offer_100"};
// Indexed like Ids but only as far as the packs go: six of coins, then six of premium coins. Index
// 4 is 1750000 coins, index 6 is 5 premium coins. Its size equals FirstOffer, and GrantOf relies
// on that when it indexes without a check of its own.
constexpr std::array<int, 12> PackAmounts = {50000, 150000, 300000, 650000, 1750000, 4000000, 5, 15, 30, 65, 170, 400};
// The same order as Ids, offers included: index 12, the first offer, is 0.99.
constexpr std::array<float, static_cast<int>(Id::COUNT)> Prices = {
    1.99f, 4.99f, 9.99f, 19.99f, 49.99f, 99.99f, 1.99f,  4.99f,  9.99f,  19.99f, 49.99f, 99.99f,
    0.99f, 1.99f, 2.99f, 3.99f,  4.99f,  9.99f,  14.99f, 19.99f, 24.99f, 49.99f, 99.99f};

constexpr int FakeOfferCoins = 5000, FakeOfferBlueCoins = 50;
// The lower-case product id follows this prefix, so each offer id has its own entry in the
// preferences.
constexpr const char* RememberedOfferKey = "remembered offer ";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters: std::tolower is undefined for a negative char, which bytes
  // outside ASCII can be.
  for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower;
}

std::string Shaped(std::string_view typed) { return StringExtension::FixRtlLetters(typed); }

std::optional<RemoteOffers::OfferDetails> RememberedOffer(std::string_view productId) {
  // The key is built as in RememberOffer, so "Tavix_Offer_5" and "tavix_offer_5" meet in one
  // entry.
  return FromJson<RemoteOffers::OfferDetails>(Preferences::GetText(RememberedOfferKey + Lower(productId)));
}

/// The first loaded offer of that id, in any letter case.
std::optional<RemoteOffers::OfferDetails> LoadedOffer(std::string_view productId) {
  // This can be the starter pack, so its products are found here too, for as long as its days
  // last.
  const std::optional<RemoteOffers> offers = OffersInForce();
  if (!offers) return std::nullopt;
  for (const RemoteOffers::OfferDetails& offer : offers->Offers) {
    if (Lower(offer.ProductId) == Lower(productId)) return offer;
  }
  return std::nullopt;
}

void Announce(const ProductGrant& grant, std::string_view productId) {
  const bool arabic = IsArabic();
  const std::string title = arabic ? Shaped("عملية شراء ناجحة") : "Successful Purchase!";
  switch (grant.kind) {
    // A product without a grant is passed over in silence, with no message box.
    case ProductGrant::Kind::Nothing:
      return;
    case ProductGrant::Kind::RemoveAds:
      return NoteMessage::ShowMessage(
          title, arabic ? Shaped("تم إزالة الإعلانات بنجاح") : "You have successfully removed ads from the game");
    case ProductGrant::Kind::Coins: {
      if (!arabic) {
        return NoteMessage::ShowMessage(title, fmt::format("You have successfully purchased {} coins", grant.coins));
      }
      // Only the two largest coin packs bring garage slots, one or two; Arabic words the singular
      // and the dual differently, hence whole phrases and not a number.
      const char* second = grant.garageSlots == 1   ? "من الذهب و تم إضافة موقع إلى سعة الكراج"
                           : grant.garageSlots == 2 ? "من الذهب و تم إضافة موقعين إلى سعة الكراج"
                                                    : "من الذهب";
      return NoteMessage::ShowMessage(title, Shaped(fmt::format("لقد قمت بشراء {} قطعة", grant.coins)), Shaped(second));
    }
    case ProductGrant::Kind::BlueCoins:
      if (!arabic) {
        return NoteMessage::ShowMessage(
            title, fmt::format("You have successfully purchased {} premium coins", grant.blueCoins));
      }
      return NoteMessage::ShowMessage(title, Shaped(fmt::format("لقد قمت بشراء {} قطعة", grant.blueCoins)),
                                      Shaped("من الذهب المميز"));
    case ProductGrant::Kind::Offer:
      if (!arabic) {
        return NoteMessage::ShowMessage(title,
                                        fmt::format("You have successfully purchased\n{} premium coins\n{} coins",
                                                    ToKFormat(grant.blueCoins), ToKFormat(grant.coins)));
      }
      // Each phrase is shaped apart, and the last line is put together back to front: the word for
      // "and", which a reader of Arabic meets first, is appended last.
      return NoteMessage::ShowMessage(title, Shaped("لقد قمت بشراء") + "\n" + Shaped("قطعة من الذهب المميز") + " " +
                                                 ShownKFormat(grant.blueCoins) + "\n" + Shaped("قطعة من الذهب") + " " +
                                                 ShownKFormat(grant.coins) + Shaped("و"));
  }
  (void)productId;
}

// Changes the records in memory only; GrantProduct saves them afterwards. The player's stats must
// exist, which RecordsAreReady makes sure of for store deliveries. No switch on the kind is needed
// for the amounts, because those that a grant does not use are 0.
void Apply(const ProductGrant& grant) {
  PlayerStats& stats = *GameInstance::playerStats;
  Wallet::Add(Currency::Coins, grant.coins);
  Wallet::Add(Currency::PremiumCoins, grant.blueCoins);
  // Counts the premium coins of offers as well as those of the packs.
  stats.premiumCoinsPurchasedFromStore += grant.blueCoins;
  stats.garageCapacity += grant.garageSlots;
  if (grant.kind == ProductGrant::Kind::RemoveAds) stats.removedAds = true;
}

// Called after Apply, so the coins are already added when the title bar is refreshed. Outside the
// main menu it does nothing.
void CheerInMainMenu(const ProductGrant& grant) {
  const bool currency = grant.kind == ProductGrant::Kind::Coins || grant.kind == ProductGrant::Kind::BlueCoins ||
                        grant.kind == ProductGrant::Kind::Offer;
  if (!currency || Scene::Name() != "MainMenu") return;
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager) {
    MainMenu::Instance->mainMenuAudioManager->SellSFX();
  }
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
}

std::vector<StoreProduct> Catalogue() {
  std::vector<StoreProduct> products;
  for (int index = 0; index < static_cast<int>(Id::COUNT); ++index) {
    products.push_back({.id = std::string(Ids[index]), .consumable = true, .price = Prices[index]});
  }
  // This product is outside the enum and its tables, so its price stands here, and GrantOf tests
  // for its id before it looks in the tables. It is the only one that is not consumable.
  products.push_back({.id = Purchaser::RemoveAdsId, .consumable = false, .price = 2.99f});
  return products;
}

/// A delivery changes the player's record, so it waits until that record and the server's settings are in. It also
/// waits for the start-up screens to pass, whose messages would go with them.
bool RecordsAreReady() {
  const std::string scene = Scene::Name();
  // The settings only have to stop fetching, so every other status lets the delivery go on.
  // Without an OnlineManager there is no profile to wait for. The stats come first because Apply
  // dereferences them.
  return GameInstance::playerStats && RemoteConfig::Status != RemoteConfigStatus::Fetching &&
         (!OnlineManager::Instance || OnlineManager::Instance->profileLoaded) && scene != "SplashScreen" &&
         scene != "Logos";
}

}  // namespace

// The checked access throws std::out_of_range for COUNT or any value beyond it.
std::string_view Purchaser::IdOf(ConsumableProductID product) { return Ids.at(static_cast<int>(product)); }

std::optional<Purchaser::ConsumableProductID> Purchaser::FindConsumable(std::string_view productId) {
  // The comparison is exact, letter case included, unlike the look-up of offers.
  const auto found = std::ranges::find(Ids, productId);
  if (found == Ids.end()) return std::nullopt;
  return static_cast<ConsumableProductID>(found - Ids.begin());
}

int Purchaser::GetConsumableValue(ConsumableProductID productID) {
  const int index = static_cast<int>(productID);
  if (index >= 0 && index < static_cast<int>(PackAmounts.size())) return PackAmounts[index];
  Log::Info("Offers. Look somewhere else");
  return 0;
}

float Purchaser::GetConsumablePrice(ConsumableProductID productID) {
  const int index = static_cast<int>(productID);
  // COUNT is 23, the size of the table, so it falls outside and gives 0.
  return index >= 0 && index < static_cast<int>(Prices.size()) ? Prices[index] : 0.f;
}

std::optional<ProductGrant> Purchaser::GrantOf(std::string_view productId, bool fakeOffers,
                                               const std::optional<RemoteOffers::OfferDetails>& offer) {
  using Kind = ProductGrant::Kind;
  if (productId == RemoveAdsId) return ProductGrant{.kind = Kind::RemoveAds};
  const std::optional<ConsumableProductID> product = FindConsumable(productId);
  // An unknown id gives a grant of kind Nothing, not an empty optional. The difference matters to
  // GrantProduct: Nothing counts as done and the purchase is confirmed, while an empty result
  // makes it wait.
  if (!product) return ProductGrant{};
  const int index = static_cast<int>(*product);
  if (index < 6) {
    // Index 4 brings 1750000 coins and one slot, index 5 brings 4000000 coins and two; the four
    // smaller packs bring coins alone.
    const int slots = index == 4 ? 1 : index == 5 ? 2 : 0;
    return ProductGrant{.kind = Kind::Coins, .coins = PackAmounts[index], .garageSlots = slots};
  }
  if (index < FirstOffer) return ProductGrant{.kind = Kind::BlueCoins, .blueCoins = PackAmounts[index]};
  if (fakeOffers) return ProductGrant{.kind = Kind::Offer, .coins = FakeOfferCoins, .blueCoins = FakeOfferBlueCoins};
  // The one path without a grant: a known offer id whose amounts nobody could supply.
  if (!offer) return std::nullopt;
  return ProductGrant{.kind = Kind::Offer, .coins = offer->GoldAmount, .blueCoins = offer->BlueAmount};
}

std::string Purchaser::ProductTitle(std::string_view productId) {
  // The same look-up in the same order as in GrantProduct, so the title names what a delivery
  // would give at this moment.
  std::optional<RemoteOffers::OfferDetails> offer = RememberedOffer(productId);
  if (!offer) offer = LoadedOffer(productId);
  const std::optional<ProductGrant> grant = GrantOf(productId, RemoteConfig::remoteConfig.ShowFakeOffers(), offer);
  const bool arabic = IsArabic();
  // The contents are not known yet, so the title promises no amounts.
  if (!grant) return arabic ? Shaped("عرض اليوم") : "Today's offer";
  // As typed: the Arabic titles shape the whole line.
  const std::string coins = arabic ? ArabicKFormat(grant->coins) : ToKFormat(grant->coins);
  const std::string blue = arabic ? ArabicKFormat(grant->blueCoins) : ToKFormat(grant->blueCoins);
  switch (grant->kind) {
    case ProductGrant::Kind::Nothing:
      return std::string(productId);
    case ProductGrant::Kind::RemoveAds:
      return arabic ? Shaped("إزالة الإعلانات") : "No more ads";
    case ProductGrant::Kind::BlueCoins:
      return arabic ? Shaped(fmt::format("{} ذهب مميز", blue)) : fmt::format("{} blue coins", blue);
    case ProductGrant::Kind::Offer:
      return arabic ? Shaped(fmt::format("{} ذهب مميز و {} ذهب", blue, coins))
                    : fmt::format("{} blue coins and {} coins", blue, coins);
    case ProductGrant::Kind::Coins:
      // Leaves the switch, as the coin title is built below with its garage slots.
      break;
  }
  if (arabic) {
    const char* slots = grant->garageSlots == 1   ? " + موقع في الكراج"
                        : grant->garageSlots == 2 ? " + موقعان في الكراج"
                                                  : "";
    return Shaped(fmt::format("{} ذهب{}", coins, slots));
  }
  const char* slots = grant->garageSlots == 1 ? " + 1 garage slot" : grant->garageSlots == 2 ? " + 2 garage slots" : "";
  return fmt::format("{} coins{}", coins, slots);
}

void Purchaser::RememberOffer(const RemoteOffers::OfferDetails& offer) {
  // A later tap on the same offer overwrites the entry. A failed purchase leaves it in place; only
  // a successful grant removes it.
  Preferences::SetText(RememberedOfferKey + Lower(offer.ProductId), ToJson(offer));
}

bool Purchaser::GrantProduct(std::string_view productId) {
  // The remembered amounts come first, so the player gets what the card showed at the tap even if
  // the server's offers have changed or ended since. The loaded offers serve a purchase that has
  // no such record.
  std::optional<RemoteOffers::OfferDetails> offer = RememberedOffer(productId);
  if (!offer) offer = LoadedOffer(productId);
  const std::optional<ProductGrant> grant = GrantOf(productId, RemoteConfig::remoteConfig.ShowFakeOffers(), offer);
  if (!grant) {
    Log::Warning("Nothing is known of what the offer {} holds; its purchase waits", productId);
    // Leaves before Apply, so neither the records nor the remembered offer are touched and the
    // purchase can be tried again.
    return false;
  }
  Apply(*grant);
  CheerInMainMenu(*grant);
  Announce(*grant, productId);
  GameInstance::SaveStats();
  // Removed only after the save: if the run ends before that, the purchase is delivered again and
  // still needs these amounts.
  if (grant->kind == ProductGrant::Kind::Offer) Preferences::Remove(RememberedOfferKey + Lower(productId));
  return true;
}

void Purchaser::OnWake() {
  // Only the instance that LiveForWholeRun accepts may go on, because the store's callbacks are
  // bound to the object that initializes it.
  if (!LiveForWholeRun(*this, Instance)) return;
  InitializePurchasing();
}

void Purchaser::OnStart() { TestPurchaseSheet::Open(); }

void Purchaser::InitializePurchasing() {
  // BuyProductID calls this too, when a tap comes before the store has started, so a call after a
  // successful start must do nothing.
  if (InAppStore::IsInitialized()) return;
  InAppStore::Initialize(Catalogue(), {.initialized = {this, &Purchaser::OnInitialized},
                                       .initializeFailed = {this, &Purchaser::OnInitializeFailed},
                                       .purchased = {this, &Purchaser::ProcessPurchase},
                                       .purchaseFailed = {this, &Purchaser::OnPurchaseFailed}});
}

void Purchaser::OnInitialized() {
  // The flag is cleared before the purchase resumes, so one early tap leads to one resumed
  // purchase. BuyProductID can set it again if the store is still not ready.
  if (std::exchange(isTryingToBuy_, false) && selectedProductID_) BuyProductID(*selectedProductID_);
}

void Purchaser::BuyProductID(std::string productId) {
  // An empty id keeps the earlier selection, so the call repeats the purchase that was last
  // chosen, if there is one.
  if (!productId.empty()) selectedProductID_ = productId;
  if (!InAppStore::IsInitialized()) {
    // The tap is not lost: the id stays selected and OnInitialized takes it up once the store has
    // started.
    isTryingToBuy_ = true;
    return InitializePurchasing();
  }
  const std::optional<StoreProduct> product = selectedProductID_ ? InAppStore::Find(*selectedProductID_) : std::nullopt;
  if (!product) {
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    // Nothing is in flight after this, so SelectedProduct must not go on naming the id.
    selectedProductID_.reset();
    return;
  }
  Log::Info("Purchasing product asychronously: '{}'", product->id);
  // The selection stays set from here until the delivery or a failure of the same product clears
  // it.
  InAppStore::Buy(product->id);
}

void Purchaser::RestorePurchases() {
  // On the desktop neither branch restores anything; they differ only in what they log.
  if (!InAppStore::IsInitialized()) return Log::Info("RestorePurchases FAIL. Not initialized.");
  Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Desktop");
}

void Purchaser::ProcessPurchase(const StorePurchase& purchase) {
  waiting_.push_back(purchase);
  // One routine serves the whole queue. A purchase that arrives while it waits for the records is
  // picked up by its loop, in order of arrival; a second routine would work on the same queue.
  if (!delivering_.IsRunning()) delivering_ = StartRoutine(DeliverWhenReady());
}

Routine Purchaser::DeliverWhenReady() {
  co_await Until(RecordsAreReady);
  while (!waiting_.empty()) {
    // Copied, not referenced: the erase on the next line would leave a reference pointing at
    // another purchase or at nothing.
    const StorePurchase purchase = waiting_.front();
    waiting_.erase(waiting_.begin());
    // The purchase has left the queue by now, so one that cannot be granted does not hold up those
    // behind it or keep the loop turning.
    if (!GrantProduct(purchase.product.id)) continue;  // Unconfirmed: the store offers it again at the next start.
    InAppStore::Confirm(purchase.orderId);
    // A purchase left over from an earlier run can arrive while another product is selected, and
    // must not clear that selection.
    if (selectedProductID_ == purchase.product.id) selectedProductID_.reset();
  }
}

void Purchaser::OnInitializeFailed(StoreStartFailure reason) {
  Log::Info("Billing failed to initialize!");
  const bool arabic = IsArabic();
  switch (reason) {
    case StoreStartFailure::PurchasingUnavailable:
      // The Arabic sentence is split by hand over the second and third lines; the English one goes
      // whole into the second and leaves the third empty.
      return NoteMessage::ShowMessage(
          arabic ? Shaped("نظام الشراء غير متواجد") : "Purchasing Unavailable",
          arabic ? Shaped("يرجى مراجعة الاعدادات للتأكد من ان")
                 : "Please check the settings to make sure purchasing is enabled before trying again.",
          arabic ? Shaped("نظام الشراء مفعل") : "");
    case StoreStartFailure::NoProductsAvailable:
      return Log::Info("No products available for purchase!");
    case StoreStartFailure::AppNotKnown:
      return NoteMessage::ShowMessage(arabic ? Shaped("التطبيق غير موجود") : "App Not Found",
                                      arabic ? Shaped("التطبيق غير موجود. يرجى المحاولة لاحقا")
                                             : "App was not found on the relevant publisher console. Please try again "
                                               "later.");
  }
}

std::optional<StoreMessage> Purchaser::PurchaseFailureTexts(PurchaseFailure reason, bool arabic) {
  struct Texts {
    const char *title, *message, *arabicTitle, *arabicMessage, *arabicMessage2;
  };
  // Holds the texts of both languages as typed; shaping is done below, and only for the Arabic
  // ones when they are asked for.
  const auto textsOf = [](PurchaseFailure failure) -> std::optional<Texts> {
    switch (failure) {
      case PurchaseFailure::PurchasingUnavailable:
        return Texts{"Purchasing Unavailable",
                     "Please check the settings to make sure purchasing is enabled before trying again.",
                     "نظام الشراء غير متواجد", "يرجى مراجعة الاعدادات للتأكد من ان", "نظام الشراء مفعل"};
      case PurchaseFailure::ExistingPurchasePending:
        return Texts{"Existing Purchase Pending",
                     "An existing purchase is currently pending. It must be resolved before a new one is created.",
                     "عملية شراء سابقة غير مكتملة", "عملية شراء سابقة غير مكتملة. يجب",
                     "ان تكتملها قبل البدء بواحدة اخرى"};
      case PurchaseFailure::ProductUnavailable:
        return Texts{"Product Unavailable",
                     "The product you are currently trying to purchase is currently unavailable. Please try again "
                     "later.",
                     "المنتج غير موجود", "المنتج الذي تحاول شرائه غير موجود. يرجى", "المحاولة لاحقا"};
      case PurchaseFailure::UserCancelled:
        return Texts{"Cancelled",
                     "Something went wrong with the transaction, and it was not completed. Please try again.",
                     "تم الإلغاء", "حصل خطأ في عملية الشراء و لم تكتمل.", "الرجاء المحاولة مجددا"};
      case PurchaseFailure::PaymentDeclined:
        return Texts{"Payment Declined",
                     "Something went wrong with the payment process. Please try again, or use a different payment "
                     "method.",
                     "تم رفض الدفعة", "حصل خطأ في عملية الدفع. الرجاء المحاولة", "مجددا او محاولة طريقة دفع اخرى"};
      // A reason that ends here has no message, and OnPurchaseFailed then shows no box.
      default:
        return std::nullopt;
    }
  };
  const std::optional<Texts> texts = textsOf(reason);
  if (!texts) return std::nullopt;
  if (arabic) {
    return StoreMessage{Shaped(texts->arabicTitle), Shaped(texts->arabicMessage), Shaped(texts->arabicMessage2)};
  }
  return StoreMessage{texts->title, texts->message, ""};
}

void Purchaser::OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) {
  // Only a failure of the selected product ends the purchase in flight; a failure reported for
  // another id leaves the selection alone.
  if (selectedProductID_ == productId) selectedProductID_.reset();
  // These two reasons are logged and leave early; any other reason without texts passes without a
  // log line or a box.
  if (reason == PurchaseFailure::SignatureInvalid) return Log::Info("Signature Invalid");
  if (reason == PurchaseFailure::Unknown) return Log::Info("Unknown");
  if (const std::optional<StoreMessage> texts = PurchaseFailureTexts(reason, IsArabic())) {
    NoteMessage::ShowMessage(texts->title, texts->message, texts->message2);
  }
}

}  // namespace tavix
