/*
 * Trades a copy by optimistic locking: the record is read, changed in memory and written back on
 * condition that the stored text is still the one read. Attempt calls itself again after a
 * conflict and passes any other ending to the caller's handler.
 */
#include "game/online/gateway/stock_trade.h"

#include <algorithm>

#include "platform/records.h"

namespace tavix::gateway {
namespace {

/// Every conflict means that another player's trade went through, so this is how many may trade one car at once.
constexpr int MaxAttempts = 32;

TradeOutcome Apply(const StockTrade& trade, PremiumCarData& stock) {
  if (trade.kind == StockTrade::Purchase) {
    if (!HasCopyLeft(stock)) return TradeOutcome::SoldOut;
    stock.Owners.push_back({trade.player.id, trade.player.displayName});
  } else if (const auto copy = std::ranges::find(stock.Owners, trade.player.id, &PremiumCarOwner::OwnerID);
             copy != stock.Owners.end()) {
    stock.Owners.erase(copy);
  } else {
    return TradeOutcome::NotOwned;
  }
  stock.Sold = static_cast<int>(std::int64_t{stock.Sold} + (trade.kind == StockTrade::Purchase ? 1 : -1));
  return TradeOutcome::Done;
}

void Attempt(Database* nodes, const StockTrade& trade, const Handler<TradeOutcome>& done, int attempt) {
  const auto read = [=](const Snapshot& node) {
    std::optional<PremiumCarData> stock = FromJson<PremiumCarData>(node.value.value_or(""));
    if (!node || (node.value && !stock)) return done(TradeOutcome::Unread);
    if (!stock) return done(TradeOutcome::NoRecord);
    if (const TradeOutcome refused = Apply(trade, *stock); refused != TradeOutcome::Done) return done(refused);
    const auto written = [=](BackendStatus status) {
      // Attempts count from 1, so a conflict on attempt 32 is no longer retried and ends as
      // Unwritten.
      if (status == BackendStatus::Conflict && attempt < MaxAttempts) return Attempt(nodes, trade, done, attempt + 1);
      done(status == BackendStatus::Ok ? TradeOutcome::Done : TradeOutcome::Unwritten);
    };
    // The expected value is the text exactly as read; a newly serialized record could differ from
    // it in form and conflict for no reason.
    nodes->CompareAndSet(trade.path, node.value, ToJson(*stock), {done.GetOwner(), written});
  };
  nodes->Read(trade.path, {done.GetOwner(), read});
}

}  // namespace

bool HasCopyLeft(const PremiumCarData& stock) {
  // Both counts must be below the maximum, so a record whose numbers disagree is not oversold: Max
  // 10, Sold 8 and 10 owners gives false.
  return stock.Sold < stock.Max && std::ssize(stock.Owners) < std::int64_t{stock.Max};
}

void TradeCopy(Database& nodes, const StockTrade& trade, Handler<TradeOutcome> done) {
  Attempt(&nodes, trade, done, 1);
}

}  // namespace tavix::gateway
