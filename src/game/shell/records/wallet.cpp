/*
 * Keeps balances scrambled inside the loaded PlayerStats and unscrambles them only for the length
 * of a read or a sum. Reads and changes both reach their field through one lookup, which throws
 * when no record is loaded.
 */
#include "game/shell/records/wallet.h"

#include <stdexcept>

#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"

namespace tavix {
namespace {

int& Holding(Currency currency) {
  // Indexed by the Currency value, so the order must match the enumeration.
  static constexpr std::array Fields{&PlayerStats::coins, &PlayerStats::premiumCoins, &PlayerStats::bailTickets,
                                     &PlayerStats::eventCollectibleCount};
  if (!GameInstance::playerStats) throw std::logic_error("The player's record has not been loaded");
  return *GameInstance::playerStats.*Fields.at(static_cast<std::size_t>(currency));
}

}  // namespace

void AddScrambled(int& scrambled, std::int64_t amount) {
  using Range = std::numeric_limits<int>;
  // Summed in 64 bits: 2,000,000,000 plus 1,000,000,000 is clamped to 2,147,483,647 instead of
  // wrapping.
  const std::int64_t sum = Encryption::DecryptInt(scrambled) + amount;
  scrambled = Encryption::EncryptInt(static_cast<int>(std::clamp<std::int64_t>(sum, Range::min(), Range::max())));
}

int Wallet::Balance(Currency currency) { return Encryption::DecryptInt(Holding(currency)); }

void Wallet::Add(Currency currency, std::int64_t amount) { AddScrambled(Holding(currency), amount); }

bool Wallet::TrySpend(Currency currency, int price) {
  if (!CanAfford(currency, price)) return false;
  Add(currency, -std::int64_t{price});
  return true;
}

}  // namespace tavix
