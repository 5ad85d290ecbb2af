/*
 * Runs purchases against orders kept in the preferences. Buy only puts a product on offer;
 * PurchaseSheet::Accept turns the offer into a stored order and delivers it, and Confirm completes
 * it. An order that was not confirmed is delivered again at the next successful start, so a
 * purchase survives if the game ends in between. Purchases and refusals reach the listener through
 * Later.
 */
#include "platform/preferences.h"
#include "platform/records.h"
#include "services/device/device_state.h"

namespace tavix {
namespace {

using services::TheDevice;

constexpr std::string_view OrdersKey = "device orders";

/// A consumable's order is forgotten once it is confirmed; any other stays, to be restored.
struct Order {
  std::string productId, orderId, token;
  bool consumable = true, confirmed = false;
  RECORD_FIELDS(Order, productId, orderId, token, consumable, confirmed)
};

services::TestStore& Store() { return TheDevice().store; }

std::vector<Order> StoredOrders() {
  // Missing or unreadable text counts as no orders.
  return FromJson<std::vector<Order>>(Preferences::GetText(OrdersKey)).value_or(std::vector<Order>{});
}

bool StoreOrders(const std::vector<Order>& orders) { return Preferences::SetText(OrdersKey, ToJson(orders)); }

void Deliver(const Order& order) {
  // An order whose product is not in the current list is skipped, but it stays stored.
  const auto product = InAppStore::Find(order.productId);
  if (!product) return;
  TheDevice().Later(
      [purchase = StorePurchase{*product, order.orderId, order.token}] { Store().listener.purchased(purchase); });
}

void DeliverStored(bool confirmed) {
  for (const Order& order : StoredOrders()) {
    if (order.confirmed == confirmed) Deliver(order);
  }
}

void Fail(std::string_view productId, PurchaseFailure reason) {
  // The id is copied, because the view may be gone by the time the answer is delivered.
  TheDevice().Later([id = std::string(productId), reason] { Store().listener.purchaseFailed(id, reason); });
}

void FinishStarting() {
  services::TestStore& store = Store();
  // Cleared before the checks, so that Initialize can be tried again after a failure.
  store.starting = false;
  if (store.startFailure) return store.listener.initializeFailed(*store.startFailure);
  if (store.products.empty()) return store.listener.initializeFailed(StoreStartFailure::NoProductsAvailable);
  store.initialized = true;
  // Deliver only queues, so the listener hears `initialized` before any of these purchases.
  DeliverStored(false);
  store.listener.initialized();
}

std::optional<PurchaseFailure> ReasonToRefuse(std::string_view productId) {
  if (!Store().initialized) return PurchaseFailure::PurchasingUnavailable;
  if (!InAppStore::Find(productId)) return PurchaseFailure::ProductUnavailable;
  if (Store().offered) return PurchaseFailure::ExistingPurchasePending;
  for (const Order& order : StoredOrders()) {
    if (order.productId != productId) continue;
    // Confirm drops consumables, so an order that is confirmed and still stored means that the
    // product is already owned. An unconfirmed one still waits for Confirm.
    return order.confirmed ? PurchaseFailure::DuplicateTransaction : PurchaseFailure::ExistingPurchasePending;
  }
  return std::nullopt;
}

}  // namespace

void InAppStore::Initialize(std::vector<StoreProduct> products, Listener listener) {
  // A call made while the store is starting is ignored whole, with its products and its listener.
  if (std::exchange(Store().starting, true)) return;
  Store().products = std::move(products);
  Store().listener = std::move(listener);
  TheDevice().Later(FinishStarting);
}

bool InAppStore::IsInitialized() { return Store().initialized; }

std::optional<StoreProduct> InAppStore::Find(std::string_view productId) {
  const auto product = std::ranges::find(Store().products, productId, &StoreProduct::id);
  return product == Store().products.end() ? std::nullopt : std::optional(*product);
}

void InAppStore::Buy(std::string_view productId) {
  if (const auto reason = ReasonToRefuse(productId)) return Fail(productId, *reason);
  Store().offered = Find(productId);
}

void InAppStore::Confirm(std::string_view orderId) {
  std::vector<Order> orders = StoredOrders();
  for (Order& order : orders) order.confirmed |= order.orderId == orderId;
  // Confirming a consumable removes its order, so it can be bought again. Any other order stays
  // for Restore and makes Buy refuse a second purchase. An unknown order id confirms nothing.
  std::erase_if(orders, [](const Order& order) { return order.confirmed && order.consumable; });
  StoreOrders(orders);
}

void InAppStore::Restore() { DeliverStored(true); }

std::optional<StoreProduct> PurchaseSheet::Product() { return Store().offered; }

void PurchaseSheet::Accept() {
  // Taking the offer out first makes a second Accept do nothing and lets the next Buy through.
  const auto product = std::exchange(Store().offered, std::nullopt);
  if (!product) return;
  std::vector<Order> orders = StoredOrders();
  orders.push_back({product->id, services::RandomId(), services::RandomId(), product->consumable});
  // A purchase is delivered only once it is stored; one that cannot be saved is reported as
  // declined.
  if (!StoreOrders(orders)) return Fail(product->id, PurchaseFailure::PaymentDeclined);
  Deliver(orders.back());
}

void PurchaseSheet::Decline(PurchaseFailure reason) {
  if (const auto product = std::exchange(Store().offered, std::nullopt)) Fail(product->id, reason);
}

}  // namespace tavix
