// One copy of a limited car taken from its stock or given back to it. An attempt reads the whole record, changes it
// and writes it back only if nobody else's trade came in between; when one did, the next attempt starts from a fresh
// read, and so looks again at what is left.
#pragma once

#include <string>

#include "game/online/registry_records.h"
#include "platform/accounts.h"
#include "platform/database.h"

namespace tavix::gateway {

enum class TradeOutcome {
  Done,
  SoldOut,    ///< No copy is left; nothing was written.
  NotOwned,   ///< The player has no copy to give back.
  NoRecord,   ///< The car has no stock.
  Unread,     ///< The record could not be read, or is not a stock.
  Unwritten,  ///< The write failed, or other players' trades kept coming between.
};

struct StockTrade {
  enum Kind { Purchase, Sale };

  Kind kind;
  std::string path;
  Account player;
};

/// Whether one more copy may be sold.
bool HasCopyLeft(const PremiumCarData& stock);

/// Answers once, through `done`, whose owner also owns the requests.
void TradeCopy(Database& nodes, const StockTrade& trade, Handler<TradeOutcome> done);

}  // namespace tavix::gateway
