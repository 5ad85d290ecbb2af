/*
 * Checks the rules for plate text country by country: prices, refunds, cleaning of typed text, the
 * mirror in the other script, validity, and the plate string. The functions take a country and its
 * list of fields and need no scene, so most tests are tables of cases run in a loop. Field order
 * differs between countries, so a field's index means something only together with its country.
 */
#include "game/plates/plate_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace tavix::plates {
namespace {

using enum Country;
using Fields = std::vector<std::string>;

// Arabic-Indic digits zero to nine.
const std::string A0 = "\u0660", A1 = "\u0661", A2 = "\u0662", A3 = "\u0663", A4 = "\u0664", A5 = "\u0665";

TEST(PlatePriceTest, WorkedPrices) {
  struct Case {
    Country country;
    Fields fields;
    Price price;
    int value;
  };
  // The factor and repeat rules tested further down show in these prices. Five digits cost 30000
  // with Jordan's 1 and 20000 with Dubai's B, which fits 10000 times 3 and times 2. KSA's 1111 AAA
  // costs 15 + 10 = 25 premium for its two runs. A single pair is enough to move a plate from
  // coins to premium: 1234 BDR costs 20000 coins, 1234 MMR 5 premium.
  const Case cases[] = {
      {KSA, {"7", "BDR"}, {200, Premium}, 1'000'200},
      {KSA, {"1234", "BDR"}, {20000, ""}, 20000},
      {KSA, {"1111", "AAA"}, {25, Premium}, 1'000'025},
      {KSA, {"1234", "MMR"}, {5, Premium}, 1'000'005},
      {Egypt, {"1122", "BCD"}, {10, Premium}, 1'000'010},
      {Jordan, {"1", "12345"}, {30000, ""}, 30000},
      {Jordan, {"22", "5"}, {205, Premium}, 1'000'205},
      {Jordan, {"10", "12"}, {300, Premium}, 1'000'300},
      {Jordan, {"15", ""}, {0, ""}, 0},
      {Jordan, {"15", "12345678"}, {0, ""}, 0},
      {UAE_Dubai, {"A", "12"}, {300, Premium}, 1'000'300},
      {UAE_Dubai, {"B", "12345"}, {20000, ""}, 20000},
      {Qatar, {"123456"}, {5000, ""}, 5000},
      {Qatar, {"777"}, {60, Premium}, 1'000'060},
      {Libya, {"1", "1234567"}, {7500, ""}, 7500},
      {Turkey, {"06", "XY", "1234"}, {10000, ""}, 10000},
      {Turkey, {"34", "A", "11"}, {55, Premium}, 1'000'055},
      {Turkey, {"01", "AB", "1234"}, {15000, ""}, 15000},
      {Palestine, {"0001", "01"}, {600, Premium}, 1'000'600},
      {Sudan, {"1", "123456"}, {15000, ""}, 15000},
      {UAE_AbuDhabi, {"5", "123"}, {100, Premium}, 1'000'100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format(c.country, c.fields));
    EXPECT_EQ(PriceWithoutDiscount(c.country, c.fields), c.price);
    // A premium price counts as 1'000'000 plus its amount and a coin price as the amount alone, so
    // 5 premium, at 1'000'005, ranks above the 30000 coins of Jordan's plate. A plate with no
    // price has the value 0.
    EXPECT_EQ(Value(c.country, c.fields), c.value);
  }
}

TEST(PlatePriceTest, RepeatsAndMultipliers) {
  // A run of equal neighbours adds 5 for each character after the first, up to 20: 11122 gives 10
  // + 5, while 11111 and 7777777 both give 20. In 1212 no neighbours are equal, so it adds
  // nothing.
  const std::pair<const char*, int> repeats[] = {{"", 0},     {"1", 0},        {"1122", 10}, {"11122", 15},
                                                 {"1212", 0}, {"7777777", 20}, {"MMR", 5},   {"11111", 20}};
  for (const auto& [text, price] : repeats) EXPECT_EQ(CalculateDuplicatesPrice(text), price) << text;
  // The whole text decides, not its first character: 01 and ABC get no more than the plain factor
  // 1.
  const std::pair<const char*, float> multipliers[] = {{"A", 3},  {"1", 3}, {"10", 3}, {"11", 3},
                                                       {"01", 1}, {"B", 2}, {"", 1},   {"ABC", 1}};
  for (const auto& [text, factor] : multipliers) EXPECT_EQ(CalculatePriceMultiplier(text), factor) << text;
}

TEST(PlatePriceTest, OldPrices) {
  EXPECT_EQ(OldPrice(Jordan, {"1", "5"}), (Price{250, Premium}));
  // The other field counts too. Jordan's 12 refunds 250 coins for five digits where the table
  // below has 2000 for its 1, and a three-digit 123 refunds nothing. In the same way Oman's 1234
  // gives 2000 with AB but 5000 with A.
  EXPECT_EQ(OldPrice(Jordan, {"12", "12345"}), (Price{250, ""}));
  EXPECT_EQ(OldPrice(Jordan, {"123", "1"}), (Price{0, ""}));
  EXPECT_EQ(OldPrice(Oman, {"1234", "AB"}), (Price{2000, ""}));
  EXPECT_EQ(OldPrice(Qatar, {"123456"}), (Price{250, ""}));
  EXPECT_EQ(OldPrice(UAE_Dubai, {"A", "123456"}), (Price{0, ""}));
  EXPECT_EQ(OldPrice(KSA, {"123", "ABD"}), (Price{5000, ""}));
  EXPECT_EQ(OldPrice(Turkey, {"34", "A", "11"}), (Price{0, ""}));

  // The whole refund tables, by the length of the number: 1 to 7 characters.
  const auto digits = [](int length) { return std::string("1234567").substr(0, length); };
  const Price b250{250, Premium}, b200{200, Premium}, b150{150, Premium}, b100{100, Premium}, b50{50, Premium};
  const Price c5000{5000, ""}, c2000{2000, ""}, c250{250, ""}, none{0, ""};
  struct Table {
    Country country;
    std::array<Price, 7> byLength;
    // Puts the number in the field where the country keeps it, with a fixed text beside it: Egypt
    // and Oman have the number first, Jordan and Dubai second.
    std::function<Fields(const std::string&)> plate;
  };
  const Table tables[] = {
      {Jordan, {b250, b200, b100, c5000, c2000, none, none}, [](const std::string& n) { return Fields{"1", n}; }},
      {Kuwait, {b200, b150, b50, c2000, c250, none, none}, [](const std::string& n) { return Fields{"12", n}; }},
      {UAE_AbuDhabi, {b200, b150, b50, c2000, c250, none, none}, [](const std::string& n) { return Fields{"12", n}; }},
      {Oman, {b250, b200, b100, c5000, c2000, none, none}, [](const std::string& n) { return Fields{n, "A"}; }},
      {Bahrain, {b250, b200, b100, c5000, c2000, c250, none}, [](const std::string& n) { return Fields{n}; }},
      {Iraq, {b250, b200, b100, c5000, c2000, c250, none}, [](const std::string& n) { return Fields{n}; }},
      {UAE_Dubai, {b250, b200, b100, c5000, c2000, none, none}, [](const std::string& n) { return Fields{"A", n}; }},
      {Egypt, {b250, b200, c5000, c2000, none, none, none}, [](const std::string& n) { return Fields{n, "ABC"}; }},
      {Libya, {none, none, none, none, none, none, none}, [](const std::string& n) { return Fields{"1", n}; }},
  };
  for (const Table& table : tables) {
    for (int length = 1; length <= 7; ++length) {
      // Lengths start at 1 and the array at 0, hence the minus one. Zero entries are checked as
      // well, so a length that refunds nothing, like seven digits, must stay that way.
      EXPECT_EQ(OldPrice(table.country, table.plate(digits(length))), table.byLength[length - 1])
          << static_cast<int>(table.country) << " " << length;
    }
  }
}

TEST(PlateTypingTest, FieldsAreCleaned) {
  struct Case {
    Country country;
    int field;
    std::string typed;
    // The plate's other fields, needed where the room is shared, as in Turkey: beside 12 three
    // letters fit, beside 1234 only two. An empty list stands for no others.
    Fields others;
    std::string kept;
  };
  // A leading zero uses up a place before it is cleared: KSA keeps 123 of the Arabic-Indic 012345,
  // not 1234. Characters the country does not use are dropped from the middle, so bcd becomes BD.
  // Turkey's first field is held to 01 to 81, and text past that falls back to a shorter start: 82
  // leaves 8. In Palestine leading zeros stay.
  const Case cases[] = {
      {KSA, 0, A0 + A1 + A2 + A3 + A4 + A5, {}, "123"},
      {KSA, 0, "0071x", {}, "71"},
      {KSA, 1, "bcd", {}, "BD"},
      {KSA, 1, "\u0628\u062f\u0631", {}, "BDR"},
      {KSA, 1, "CFIOPQWY", {}, ""},
      {Egypt, 1, "cfw", {}, "CFW"},
      {Egypt, 1, "JUV", {}, ""},
      {Oman, 1, "abd", {}, "AB"},
      {Oman, 0, "123456", {}, "12345"},
      {Jordan, 0, "123", {}, "12"},
      {Jordan, 1, "00", {}, ""},
      {Libya, 0, "0", {}, ""},
      {Libya, 0, "23", {}, "2"},
      {UAE_Dubai, 0, "bc", {}, "B"},
      {UAE_Dubai, 0, "1", {}, ""},
      {Sudan, 1, "12" + A3, {}, A1 + A2 + A3},
      {Yemen, 0, A0 + "5", {}, A5},
      {Turkey, 0, "06", {}, "06"},
      {Turkey, 0, "00", {}, "0"},
      {Turkey, 0, "82", {}, "8"},
      {Turkey, 0, "81", {}, "81"},
      {Turkey, 0, A3 + A4, {}, "34"},
      {Turkey, 0, "345", {}, "3"},
      {Turkey, 1, "abcd", {"34", "", "12"}, "ABC"},
      {Turkey, 1, "abc", {"34", "", "1234"}, "AB"},
      {Turkey, 2, "12345", {"34", "XYZ", ""}, "123"},
      {Turkey, 2, "12345", {"34", "X", ""}, "1234"},
      {Palestine, 0, "0120", {}, "012"},
      {Palestine, 0, "00125", {}, "0012"},
      {Palestine, 1, "10", {}, "1"},
      {Palestine, 1, "0" + A5, {}, "05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Spec(c.country).name + std::string(" ") + c.typed);
    EXPECT_EQ(CleanTyped(c.country, c.field, c.typed, c.others), c.kept);
    // Cleaning what was kept keeps it: writing back ends there.
    EXPECT_EQ(CleanTyped(c.country, c.field, c.kept, c.others), c.kept);
  }
}

TEST(PlateTypingTest, Mirrors) {
  EXPECT_EQ(MirrorOf(KSA, 0, "123"), A1 + A2 + A3);
  EXPECT_EQ(MirrorOf(KSA, 1, "TAK"), "\u0637\u0627\u0643");
  // K is a different letter by country, kaf in KSA and qaf in Egypt, so the mirror needs the
  // country as well as the text.
  EXPECT_EQ(MirrorOf(Egypt, 1, "GK"), "\u062c\u0642");
  EXPECT_EQ(MirrorOf(Oman, 1, "AB"), "\u0627\u0628");
  // Sudan goes the other way round: the field holds Arabic-Indic digits and the mirror Latin ones.
  EXPECT_EQ(MirrorOf(Sudan, 1, A1 + A2), "12");
  // No value means the field has no mirror, which is not the same as an empty one. Oman mirrors
  // its letters but not its number.
  EXPECT_EQ(MirrorOf(Oman, 0, "12"), std::nullopt);
  EXPECT_EQ(MirrorOf(Jordan, 1, "12"), std::nullopt);
}

TEST(PlateValidityTest, Problems) {
  struct Case {
    Country country;
    Fields fields;
    std::optional<std::string> problem;
  };
  // No value means no problem was found. Required lengths differ: KSA refuses two letters where
  // Oman accepts one, and Palestine wants four and two digits, with zeros counted, so 0123 and 05
  // pass. The number inside the message is not a count of what was typed: KSA's AB gives the same
  // text as an empty field.
  const Case cases[] = {
      {Jordan, {"15", "123"}, std::nullopt},
      {Jordan, {"15", ""}, "license 0 characters"},
      {Qatar, {""}, "license 0 characters"},
      {KSA, {"1", "AB"}, "license 0 characters"},
      {KSA, {"1", "ABD"}, std::nullopt},
      {Oman, {"1", "A"}, std::nullopt},
      {Turkey, {"34", "A", "1"}, "license 1 characters"},
      {Turkey, {"3", "A", "12"}, "license 1 characters"},
      {Turkey, {"34", "", "12"}, "license 0 characters"},
      {Turkey, {"34", "A", "12"}, std::nullopt},
      {Palestine, {"123", "12"}, "license not enough characters"},
      {Palestine, {"0123", "05"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Problem(c.country, c.fields), c.problem) << Format(c.country, c.fields);
}

TEST(PlateStringTest, ParseAndFormat) {
  EXPECT_EQ(Format(Turkey, {"34", "XYZ", "123"}), "13_34_XYZ_123");
  // KSA has two fields, so the part after them is ignored.
  const ParsedPlate ksa = Parse("3_1234_BDR_X");
  EXPECT_EQ(ksa.country, KSA);
  EXPECT_EQ(ksa.fields, (Fields{"1234", "BDR"}));
  for (const char* tooFew : {"3", "3_1234"}) {
    // The country is readable but a field is missing, so the result is that country's placeholder,
    // flagged as such, and not a half-filled plate.
    const ParsedPlate plate = Parse(tooFew);
    EXPECT_EQ(plate.country, KSA);
    EXPECT_TRUE(plate.placeholder);
    EXPECT_EQ(plate.fields, (Fields{"1234", "TAK"}));
  }
  // Strings from other players may name no country: the default country's placeholder.
  for (const char* foreign : {"", "15_1_2", "-1_1", "x_1", "99999999999_1"}) {
    // The strings cover no text, a number past the last country, a negative one, a letter, and one
    // too large for a 32-bit int. Each has to end in the fallback country and not in an error.
    const ParsedPlate plate = Parse(foreign, Sudan);
    EXPECT_EQ(plate.country, Sudan) << foreign;
    EXPECT_EQ(plate.fields, (Fields{"1", "TAVIX"})) << foreign;
  }
  EXPECT_EQ(Parse("5_123").fields, Fields{"123"});
  EXPECT_EQ(ClearZerosFromNumber("007"), "7");
  EXPECT_EQ(ClearZerosFromNumber("700"), "700");
  EXPECT_EQ(ClearZerosFromNumber("000"), "");
  // Only the Latin zero is cleared; an Arabic-Indic zero in front stays.
  EXPECT_EQ(ClearZerosFromNumber("\u06601"), "\u06601");
  EXPECT_EQ(DefaultCountry("Saudi Arabia"), KSA);
  EXPECT_EQ(DefaultCountry("United Arab Emirates"), UAE_Dubai);
  // Libya has plates of its own, yet its name leads to Jordan just like an unknown or empty one.
  for (const char* elsewhere : {"Libya", "", "France"}) EXPECT_EQ(DefaultCountry(elsewhere), Jordan);
}

}  // namespace
}  // namespace tavix::plates
