/*
 * Checks the text of a discount badge over a table of price factors.
 */
#include <gmock/gmock.h>

#include "game/shell/language/string_extension.h"
#include "game/store/offers.h"

namespace tavix {
namespace {

TEST(DiscountBadge, ShowsTheShareTakenOffInWholeNumbersOrSaysStore) {
  struct Case {
    double factor;
    bool percentage, arabic;
    std::string text;
  };
  // The factor is the part still paid: 0.3333 leaves 66.67 off, rounded to 67, and 0.955 leaves
  // 4.5, shown as 05.
  const Case cases[] = {
      {0.75, false, false, "25"}, {0.75, true, false, "25%"},
      {0.955, true, true, "05%"}, {0.3333, false, false, "67"},
      {1, true, false, "Store"},  {1, false, true, StringExtension::FixRtlLetters("المتجر")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiscountBadgeText(c.factor, c.percentage, c.arabic), c.text) << c.factor;
  }
}

}  // namespace
}  // namespace tavix
