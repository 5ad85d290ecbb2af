// Purchases for real money. On a desktop they are test purchases, and nothing is charged.
// Answers arrive on the main thread with the frame's service events.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace tavix {

struct StoreProduct {
  std::string id;
  bool consumable = true;
  float price = 0;
  std::string currency = "USD";
};

struct StorePurchase {
  StoreProduct product;
  std::string orderId;
  std::string token;
};

enum class StoreStartFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

class InAppStore {
 public:
  struct Listener {
    Handler<> initialized;
    Handler<StoreStartFailure> initializeFailed;
    /// Until it is confirmed, a purchase is delivered again after each initialisation, also in later runs.
    Handler<const StorePurchase&> purchased;
    Handler<const std::string& /*productId*/, PurchaseFailure> purchaseFailed;
  };

  /// Does nothing while an earlier call is unanswered.
  static void Initialize(std::vector<StoreProduct> products, Listener listener);
  static bool IsInitialized();
  static std::optional<StoreProduct> Find(std::string_view productId);

  static void Buy(std::string_view productId);
  /// Says that the purchase has been granted and saved.
  static void Confirm(std::string_view orderId);
  /// Delivers again what was bought for good.
  static void Restore();
};

/// The player's side of a purchase, for the screen that shows it.
class PurchaseSheet {
 public:
  /// What the player is being asked to buy.
  static std::optional<StoreProduct> Product();
  static void Accept();
  static void Decline(PurchaseFailure reason = PurchaseFailure::UserCancelled);
};

}  // namespace tavix
