/*
 * Checks the words a shopper gets for a refused purchase, in English and Arabic, against a table
 * of exact lines. One static call maps a reason and a language flag to a message of a title and
 * two text lines, or to nothing for reasons that show no message. The reasons are split between
 * the table and a second loop, so a new reason needs a place in one of them.
 */
#include <gmock/gmock.h>

#include "game/store/purchaser.h"

namespace tavix {
namespace {

// The Arabic lines as the message box receives them: shaped letters, in the order that they are drawn.
TEST(PurchaseFailureTexts, EachRefusalHasItsOwnWordsInBothLanguages) {
  struct Case {
    PurchaseFailure reason;
    // The English text fits in message and leaves message2 empty, while the Arabic text is split
    // over both, so the break point is part of what is checked.
    StoreMessage english, arabic;
  };
  const Case cases[] = {
      {PurchaseFailure::PurchasingUnavailable,
       {"Purchasing Unavailable", "Please check the settings to make sure purchasing is enabled before trying again.",
        ""},
       {"ﺪﺟاﻮﺘﻣ ﺮﻴﻏ ءاﺮﺸﻟا مﺎﻈﻧ", "نا ﻦﻣ ﺪﻛﺄﺘﻠﻟ تاداﺪﻋﻻا ﺔﻌﺟاﺮﻣ ﻰﺟﺮﻳ", "ﻞﻌﻔﻣ ءاﺮﺸﻟا مﺎﻈﻧ"}},
      {PurchaseFailure::ExistingPurchasePending,
       {"Existing Purchase Pending",
        "An existing purchase is currently pending. It must be resolved before a new one is created.", ""},
       {"ﺔﻠﻤﺘﻜﻣ ﺮﻴﻏ ﺔﻘﺑﺎﺳ ءاﺮﺷ ﺔﻴﻠﻤﻋ", "ﺐﺠﻳ .ﺔﻠﻤﺘﻜﻣ ﺮﻴﻏ ﺔﻘﺑﺎﺳ ءاﺮﺷ ﺔﻴﻠﻤﻋ", "ىﺮﺧا ةﺪﺣاﻮﺑ ءﺪﺒﻟا ﻞﺒﻗ ﺎﻬﻠﻤﺘﻜﺗ نا"}},
      {PurchaseFailure::ProductUnavailable,
       {"Product Unavailable",
        "The product you are currently trying to purchase is currently unavailable. Please try again later.", ""},
       {"دﻮﺟﻮﻣ ﺮﻴﻏ ﺞﺘﻨﻤﻟا", "ﻰﺟﺮﻳ .دﻮﺟﻮﻣ ﺮﻴﻏ ﻪﺋاﺮﺷ لوﺎﺤﺗ يﺬﻟا ﺞﺘﻨﻤﻟا", "ﺎﻘﺣﻻ ﺔﻟوﺎﺤﻤﻟا"}},
      {PurchaseFailure::UserCancelled,
       {"Cancelled", "Something went wrong with the transaction, and it was not completed. Please try again.", ""},
       {"ءﺎﻐﻟﻹا ﻢﺗ", ".ﻞﻤﺘﻜﺗ ﻢﻟ و ءاﺮﺸﻟا ﺔﻴﻠﻤﻋ ﻲﻓ ﺄﻄﺧ ﻞﺼﺣ", "ادﺪﺠﻣ ﺔﻟوﺎﺤﻤﻟا ءﺎﺟﺮﻟا"}},
      {PurchaseFailure::PaymentDeclined,
       {"Payment Declined",
        "Something went wrong with the payment process. Please try again, or use a different payment method.", ""},
       {"ﺔﻌﻓﺪﻟا ﺾﻓر ﻢﺗ", "ﺔﻟوﺎﺤﻤﻟا ءﺎﺟﺮﻟا .ﻊﻓﺪﻟا ﺔﻴﻠﻤﻋ ﻲﻓ ﺄﻄﺧ ﻞﺼﺣ", "ىﺮﺧا ﻊﻓد ﺔﻘﻳﺮﻃ ﺔﻟوﺎﺤﻣ وا ادﺪﺠﻣ"}},
  };
  // Turns a message into a list of strings, so that a mismatch prints the lines themselves.
  const auto lines = [](const StoreMessage& m) { return std::vector{m.title, m.message, m.message2}; };
  for (const Case& c : cases) {
    const std::optional<StoreMessage> english = Purchaser::PurchaseFailureTexts(c.reason, false);
    const std::optional<StoreMessage> arabic = Purchaser::PurchaseFailureTexts(c.reason, true);
    // An empty result ends the test here, before it is dereferenced.
    ASSERT_TRUE(english && arabic) << c.english.title;
    EXPECT_EQ(lines(*english), lines(c.english));
    EXPECT_EQ(lines(*arabic), lines(c.arabic)) << c.english.title;
  }
  // Only logged, or not worth a word.
  for (const PurchaseFailure quiet :
       {PurchaseFailure::SignatureInvalid, PurchaseFailure::Unknown, PurchaseFailure::DuplicateTransaction}) {
    EXPECT_FALSE(Purchaser::PurchaseFailureTexts(quiet, false));
  }
}

}  // namespace
}  // namespace tavix
