// What the event pop-up says a player's lifetime catch is worth.
#include <gmock/gmock.h>

#include "game/shell/menus/event_canvas.h"

namespace tavix {
namespace {

TEST(EventTotals, CountCoinsAndBlueCoinsPerThreshold) {
  struct Case {
    std::int64_t lifetime;
    int coinValue, perPremium, premiumValue;
    const char *count, *coins, *premium;
  };
  for (const Case& c : {Case{250, 500, 100, 3, "x250", "x125000", "x6"}, Case{99, 500, 100, 3, "x99", "x49500", "x0"},
                        Case{0, 500, 100, 3, "x0", "x0", "x0"},
                        Case{40, 10, 0, 3, "x40", "x400", "x0"}}) {  // no threshold: no blue coins
    const EventTotals totals = EventTotalsOf(c.lifetime, c.coinValue, c.perPremium, c.premiumValue);
    EXPECT_EQ(totals.count, c.count);
    EXPECT_EQ(totals.coins, c.coins);
    EXPECT_EQ(totals.premiumCoins, c.premium) << c.lifetime;
  }
}

}  // namespace
}  // namespace tavix
