/*
 * Checks how bots are made up and how a list of them travels as a JSON text. Random bots are drawn
 * until the whole name list has been seen, which tests names, cars and saved car data together.
 * The second test writes bots to the text, reads them back and then feeds in damaged texts. A text
 * of the wrong shape or with too many bots is refused as a whole, while a single unusable bot is
 * dropped and the rest kept.
 */
#include "game/racing/dr_bot_info.h"

#include <gtest/gtest.h>

#include <set>

#include "game/garage/catalogue.h"
#include "game/shell/records/car_save_data.h"
#include "platform/records.h"

namespace tavix {
namespace {

TEST(DRBotInfo, EveryListedNameComesOnceBeforeAnyComesAgain) {
  std::set<std::string> listed;
  // Ordered, so its last element is the highest class that any bot drove.
  std::set<int> categories;
  int guests = 0;
  // Guests do not count towards the list, so the number of draws varies; the loop ends when each
  // listed name has come.
  while (listed.size() < DRBotInfo::BotNames().size()) {
    const DRBotInfo bot = DRBotInfo::GetRandomBotData();
    EXPECT_EQ(bot.index, 0);
    const CatalogueCar* car = Catalogue::Find(bot.CarName);
    ASSERT_NE(car, nullptr) << bot.CarName;
    categories.insert(car->category);
    const auto record = FromJson<CarSaveData>(bot.CarSaveData);
    ASSERT_TRUE(record) << bot.CarSaveData;
    if (bot.Name.starts_with("Guest")) {
      // Skips the five letters of "Guest". What follows must not be empty or padded with zeros:
      // "Guest0" passes, "Guest07" does not.
      const std::string number = bot.Name.substr(5);
      ASSERT_FALSE(number.empty());
      EXPECT_TRUE(number == "0" || number[0] != '0') << bot.Name;
      ++guests;
      continue;
    }
    // The insertion fails for a name already in the set, which would mean a repeat before the list
    // was used up.
    EXPECT_TRUE(listed.insert(bot.Name).second) << bot.Name << " came twice";
  }
  EXPECT_GT(guests, 0);
  // The two top classes are never driven by bots.
  EXPECT_LT(*categories.rbegin(), Catalogue::CategoryCount - 2);
}

TEST(DRBotInfo, TheRoomPropertyComesBackAsItWentAndABadOneIsDropped) {
  DRBotInfo first = DRBotInfo::GetRandomBotData(), second = DRBotInfo::GetRandomBotData();
  first.index = 2;
  second.index = 3;
  const std::string property = DRBotInfo::ToProperty({first, second});
  EXPECT_TRUE(property.starts_with(R"({"List":[{"Name":)")) << property;
  const auto back = DRBotInfo::FromProperty(property);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  // The car data is itself JSON held in a string, so its quotes have to survive being escaped and
  // read back.
  EXPECT_EQ((*back)[1].CarSaveData, second.CarSaveData);
  EXPECT_EQ((*back)[0].index, 2);

  const std::string car = Catalogue::All().front().name;
  // Four ways to fail: no text, no JSON, a list that is not an array, and a name that is a number.
  const std::string unreadable[] = {"", "not json", R"({"List":5})",
                                    R"({"List":[{"Name":5,"CarName":")" + car + R"(","index":2,"CarSaveData":""}]})"};
  for (const std::string& text : unreadable) EXPECT_FALSE(DRBotInfo::FromProperty(text)) << text;
  // Each of the nine entries can be read, yet the whole list is refused.
  EXPECT_FALSE(DRBotInfo::FromProperty(DRBotInfo::ToProperty(std::vector<DRBotInfo>(9, first))));
  // A bot in an unknown car or on a slot that no room has is left out, and the others stay.
  const std::string strays[] = {R"({"Name":"A","CarName":"NoSuchCar","index":2,"CarSaveData":""})",
                                R"({"Name":"A","CarName":")" + car + R"(","index":9,"CarSaveData":""})",
                                R"({"Name":"A","CarName":")" + car + R"(","index":-1,"CarSaveData":""})"};
  // Placed after the stray one in the text, so reading has to carry on past a dropped bot.
  const std::string good = R"({"Name":"B","CarName":")" + car + R"(","index":3,"CarSaveData":""})";
  for (const std::string& stray : strays) {
    const auto kept = DRBotInfo::FromProperty(R"({"List":[)" + stray + "," + good + "]}");
    ASSERT_TRUE(kept) << stray;
    ASSERT_EQ(kept->size(), 1u) << stray;
    EXPECT_EQ((*kept)[0].Name, "B");
  }
  // An empty list is a valid answer and gives a value, unlike the unreadable texts above.
  EXPECT_TRUE(DRBotInfo::FromProperty(R"({"List":[]})"));
}

}  // namespace
}  // namespace tavix
