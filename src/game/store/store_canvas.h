// The main menu's store: coin and blue-coin packs, ad removal, the offer in force, bail tickets for blue coins and a
// blue coin for a rewarded video. On a desktop every purchase is a test purchase, and the screen says so.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/store/purchaser.h"
#include "platform/node.h"

namespace tavix {

class PaymentMethod;
class ScrollView;
class Text;

/// "$1.99": the display price in the default text form of a float.
std::string StorePriceText(Purchaser::ConsumableProductID product);

/// Trades 2 blue coins for 3 bail tickets; false, changing nothing, with fewer than 2.
bool TradeForBailTickets();

/// Labels one product tile.
class StoreValuesPrices : public Component {
 public:
  Purchaser::ConsumableProductID ProductID = Purchaser::ConsumableProductID::tavix_gold_coins_2;
  Ref<Text> valueText, priceText;

 private:
  void OnEnable() override;
};

class IAPCanvas : public Component {
 public:
  static inline Ref<IAPCanvas> Instance;

  /// Carrier billing is offered here. Once on, it stays on for the canvas's life.
  bool useTpay = false;
  std::vector<Ref<Node>> restorePurchasesButtons;
  /// The way to pay, which starts hidden and so is not known by its instance until first shown.
  Ref<PaymentMethod> paymentMethod;

  // The product page.
  Ref<Node> NoOffers, OffersButton;
  Ref<Text> Timer;
  /// The tiles, in the order that they are revealed, and the strip that holds them.
  std::vector<Ref<Node>> tiles;
  Ref<ScrollView> products;

  void BuyProduct(std::string productID);
  void BuyBailTickets();
  void WatchAd();
  void AfterRewardedAd(bool status);
  void RestorePurchases();
  void Back();

 private:
  void OnWake() override;
  void OnEnable() override;
  void DecideOnCarrierBilling();
  Routine OfferCountdown(std::int64_t endMs);
  Routine Reveal();

  /// How the strip of tiles is laid out when it rests, taken once, so that a reveal cut short never grows it.
  struct StripLayout {
    float inset = 0, spacing = 0;
    std::vector<float> widths;
  };
  std::optional<StripLayout> resting_;
  RoutineHandle countdown_, reveal_;
};

}  // namespace tavix
