// What the event pop-up says a player's lifetime catch is worth.
#include <gmock/gmock.h>

#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/event_canvas.h"
#include "platform/arabic.h"

namespace tavix {
namespace {

TEST(EventTotals, CountCoinsAndBlueCoinsPerThreshold) {
  const PlayerSettings::Language language = GameInstance::playerSettings.language;
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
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
  GameInstance::playerSettings.language = language;
}

TEST(EventTotals, ShowArabicDigitsInArabic) {
  // A Latin "x" before a number keeps it Latin, as in a name such as "GT500"; the multiplication sign does not.
  const PlayerSettings::Language language = GameInstance::playerSettings.language;
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  const EventTotals totals = EventTotalsOf(250, 500, 100, 3);
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  EXPECT_EQ(TimesText("3"), "x3");
  GameInstance::playerSettings.language = language;
  for (const std::string& shown : {totals.count, totals.coins, totals.premiumCoins}) {
    EXPECT_THAT(Arabic::ToDisplay(shown, Digits::ArabicBesideLatin), testing::Not(testing::ContainsRegex("[0-9]")))
        << shown;
  }
}

}  // namespace
}  // namespace tavix
