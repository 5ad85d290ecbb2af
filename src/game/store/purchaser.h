// The game's one gateway to the platform's store: the catalogue, purchases, and what each product grants.
// It lives for the whole run. A purchase is confirmed to the store only once it is granted and saved, so one that is
// cut short (a crash, a kill) is delivered again at the next start.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/remote_records.h"
#include "platform/in_app_store.h"
#include "platform/node.h"

namespace tavix {

/// What a product gives the player.
struct ProductGrant {
  enum class Kind { Nothing, Coins, BlueCoins, RemoveAds, Offer };
  Kind kind = Kind::Nothing;
  int coins = 0, blueCoins = 0, garageSlots = 0;
};

/// A message box's three lines.
struct StoreMessage {
  std::string title, message, message2;
};

class Purchaser : public Component {
 public:
  enum class ConsumableProductID {
    tavix_gold_coins_2,
    tavix_gold_coins_5,
    tavix_gold_coins_10,
    tavix_gold_coins_20,
    tavix_gold_coins_50,
    tavix_gold_coins_100,
    tavix_premium_coins_2,
    tavix_premium_coins_5,
    tavix_premium_coins_10,
    tavix_premium_coins_20,
    tavix_premium_coins_50,
    tavix_premium_coins_100,
    tavix_offer_1,
    tavix_offer_2,
    tavix_offer_3,
    tavix_offer_4,
    tavix_offer_5,
    tavix_offer_10,
    tavix_offer_15,
    tavix_offer_20,
    tavix_offer_25,
    tavix_offer_50,
    tavix_offer_100,
    COUNT
  };
  static constexpr const char* RemoveAdsId = "dr_remove_ads";
  static constexpr int FirstOffer = static_cast<int>(ConsumableProductID::tavix_offer_1);

  static inline Ref<Purchaser> Instance;

  /// The store's id of a consumable.
  static std::string_view IdOf(ConsumableProductID product);
  static std::optional<ConsumableProductID> FindConsumable(std::string_view productId);
  /// The pack's amount; 0 for an offer, or anything beyond the packs.
  static int GetConsumableValue(ConsumableProductID productID);
  /// In US dollars, for the tiles only: the store charges its own price.
  static float GetConsumablePrice(ConsumableProductID productID);

  /// What a purchase of `productId` gives. An offer gives the fixed test amounts in fake-offer mode, else `offer`'s;
  /// with neither, nothing is known yet and the purchase must wait.
  static std::optional<ProductGrant> GrantOf(std::string_view productId, bool fakeOffers,
                                             const std::optional<RemoteOffers::OfferDetails>& offer);

  /// Keeps an offer's amounts at the click, for the purchase that follows, which may be delivered in a later run.
  static void RememberOffer(const RemoteOffers::OfferDetails& offer);

  /// Grants a product bought by any means, with its message and sound, and saves. False when an offer's contents are
  /// unknown: then nothing changed.
  static bool GrantProduct(std::string_view productId);

  /// What the product gives, in the player's language, as the purchase sheet names it ("1.75m coins + 1 garage slot").
  static std::string ProductTitle(std::string_view productId);

  /// What the player is told when the store turns a purchase down; nothing for the reasons only logged or ignored.
  static std::optional<StoreMessage> PurchaseFailureTexts(PurchaseFailure reason, bool arabic);

  void BuyProductID(std::string productId);
  void RestorePurchases();

  /// The id of the purchase in flight.
  const std::optional<std::string>& SelectedProduct() const { return selectedProductID_; }

 private:
  void OnWake() override;
  void OnStart() override;

  void InitializePurchasing();
  void OnInitialized();
  void OnInitializeFailed(StoreStartFailure reason);
  void ProcessPurchase(const StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason);
  Routine DeliverWhenReady();

  bool isTryingToBuy_ = false;
  std::optional<std::string> selectedProductID_;
  std::vector<StorePurchase> waiting_;  ///< Delivered before the records could take them.
  RoutineHandle delivering_;
};

}  // namespace tavix
