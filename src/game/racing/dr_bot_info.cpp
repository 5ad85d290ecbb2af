#include "game/racing/dr_bot_info.h"

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/records/bot_save_data.h"
#include "game/shell/records/serializable_list.h"
#include "platform/random.h"
#include "platform/records.h"

namespace tavix {
namespace {

constexpr int SeedRange = 546546546;
constexpr int GuestRange = 100000;
/// A room seats at most eight.
constexpr int MostSlots = 8;

/// Indices into the names, each handed out once before the list starts again. For the whole run.
std::vector<int>& UsedNames() {
  static std::vector<int> used;
  return used;
}

}  // namespace

const std::vector<std::string_view>& DRBotInfo::BotNames() {
  // The Arabic names are kept as they are drawn.
  static const std::vector<std::string_view> names{
      "Vudozide",   "Gamer12",      "Lara",      "Asmar",        "Xg1987",
      "Amal2525",   "Botai",        "Fareed133", "Jaser",        "ﺩﺎﻌﺳﻮﺑﺃ",
      "ﻥﺍﺮﻬﻣ",      "ﺪﻴﻌﺴﻟﺍ",       "ﺞﺤﻟﺍ",      "ﺞﺴﻔﻨﺒﻟﺍ ﺓﺮﻫﺯ", "ﻢﻳﺮﻛ",
      "ﺭﺎﺠﻨﻟﺍ",     "ﺔﻨﻴﻤﺳﺎﻳ",      "ﻒﻠﺧ",       "hamoude1",     "mhmdabdla",
      "Arwaaaa",    "darkprince99", "lwa7sh",    "abo_yoseff",   "Xx_NEVERMORE_xX",
      "ﺖﻤﺼﻋ",       "Ash",          "ﺰﻠﺠﻧﺮﺑ",    "Spark",        "ﺔﺨﻴﻟﺯ",
      "ﺖﻴﺴﻨﺟ ﺽﻮﻋ",  "ﺩﻮﻌﺳ",         "Zaina94",   "lo2lo2",       "ﺮﻔﻌﺟ",
      "ﻞﻴﻋﺎﻤﺳ",     "Jasmeen123",   "ﻢﺷﺪﻨﻛ",     "FaRiS",        "ﺮﺒﻨﻋ",
      "ﻢﻴﺣﺩ",       "ﻙﻮﻠﻣ",         "ﺪﻋﺭ",       "ﺮﻘﺻ",          "ﺐﻌﺘﻣ",
      "ﺪﻴﻟﻭ",       "ﺔﻤﻳﺮﻛ",        "racerXD",   "S.o.S",        "AlMalek",
      "NitroNomad", "DavIrive"};
  return names;
}

DRBotInfo DRBotInfo::GetRandomBotData() {
  RandomGenerator draws(static_cast<std::uint64_t>(Random().Range(0, SeedRange)));
  DRBotInfo bot;
  // The two top classes are kept for the players.
  const int category = draws.Range(0, Catalogue::CategoryCount - 2);
  bot.CarName = draws.Pick(Catalogue::Category(category)).name;
  const bool listed = draws.Range(0, 2) == 1;
  const int count = static_cast<int>(BotNames().size());
  std::vector<int>& used = UsedNames();
  int name = 0;
  do {
    name = draws.Range(0, count);
  } while (std::ranges::find(used, name) != used.end());
  if (listed) {
    used.push_back(name);
    if (static_cast<int>(used.size()) >= count) used.clear();
    bot.Name = StringExtension::FixLetters(BotNames()[name]);
  } else {
    bot.Name = "Guest" + std::to_string(Random().Range(0, GuestRange));
  }
  bot.CarSaveData = ToJson(GenerateBotSaveData::GetRandomSaveData(bot.CarName));
  return bot;
}

std::string DRBotInfo::ToProperty(const std::vector<DRBotInfo>& bots) {
  return ToJson(SerializableList<DRBotInfo>{bots});
}

std::optional<std::vector<DRBotInfo>> DRBotInfo::FromProperty(std::string_view text) {
  std::optional<SerializableList<DRBotInfo>> list = FromJson<SerializableList<DRBotInfo>>(text);
  if (!list || list->List.size() > MostSlots) return std::nullopt;
  // A bot in a car that this game does not have, or on a slot that no room has, stays out; the others race.
  std::erase_if(list->List, [](const DRBotInfo& bot) {
    return !Catalogue::Find(bot.CarName) || bot.index < 0 || bot.index > MostSlots;
  });
  return std::move(list->List);
}

}  // namespace tavix
