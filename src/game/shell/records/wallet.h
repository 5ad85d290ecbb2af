// The player's currencies in plain numbers. Saving and refreshing the top bar are left to the caller.
#pragma once

#include <cstdint>

namespace tavix {

enum class Currency { Coins, PremiumCoins, BailTickets, EventCollectibles };

/// Changes an amount that is held scrambled, saturating instead of overflowing.
void AddScrambled(int& scrambled, std::int64_t amount);

/// Works on GameInstance::playerStats, which must have been loaded.
class Wallet {
 public:
  static int Balance(Currency currency);
  static void Add(Currency currency, std::int64_t amount);
  static bool CanAfford(Currency currency, int price) { return Balance(currency) >= price; }
  /// Takes the price, or nothing when the balance is short of it.
  [[nodiscard]] static bool TrySpend(Currency currency, int price);
};

}  // namespace tavix
