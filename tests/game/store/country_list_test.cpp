/*
 * Reads a country list with one country and one operator from JSON, adds a second operator to a
 * copy, and compares the text of a single price and of the whole list with exact strings.
 */
#include "game/store/country_list.h"

#include <gmock/gmock.h>

#include "platform/records.h"

namespace tavix {
namespace {

TEST(CountryList, ReadsWithoutTheUnusedListsKeepsOperatorsInOrderAndDumpsForTheLog) {
  const std::optional<CountryList> read = FromJson<CountryList>(
      R"({"oprtList":[{"name":"Jordan","arName":"الأردن","code":"962","operators":[{"name":"Sahra","code":"SA-1",)"
      R"("catalogName":"cat-sa","operatorPrices":[{"packageName":"tavix_gold_coins_2","price":"1.41 JOD"}]}]}]})");
  ASSERT_TRUE(read);
  // Lists that the JSON leaves out come back empty and do not fail the read.
  EXPECT_TRUE(read->ValuesIAP.empty() && read->ValuesTPay.empty());
  CountryList list = *read;
  list.oprtList[0].Add({.name = "Qamar", .code = "QA-2", .catalogName = "cat-qa"});
  ASSERT_EQ(list.oprtList[0].operators.size(), 2u);
  EXPECT_EQ(list.oprtList[0].operators[0].name, "Sahra");

  EXPECT_EQ(list.oprtList[0].operators[0].operatorPrices[0].ToString(),
            "\t ( Package Name: tavix_gold_coins_2 | Price: 1.41 JOD )\n");
  // The dump leaves out the Arabic name and the prices.
  EXPECT_EQ(list.ToString(),
            "{ Name: Jordan\n{ Code: 962\n{ Operators: \n"
            "\t ( Operator Name: Sahra | Operator Code: SA-1 | Operator Code: cat-sa )\n"
            "\t ( Operator Name: Qamar | Operator Code: QA-2 | Operator Code: cat-qa )\n"
            "} \n\n");
}

}  // namespace
}  // namespace tavix
