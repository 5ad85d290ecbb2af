// The computer drivers that fill the empty seats of an online drag race. The room's master draws them, and every
// member reads them back from the room property "bots".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"

namespace tavix {

struct DRBotInfo {
  std::string Name;
  std::string CarName;      ///< Its template is "Cars/" followed by this.
  int index = 0;            ///< The spawn slot: after the human players, from 1.
  std::string CarSaveData;  ///< The car's record as JSON text.
  RECORD_FIELDS(DRBotInfo, Name, CarName, index, CarSaveData)

  static const std::vector<std::string_view>& BotNames();
  /// A new driver in a car of the first classes. Every listed name comes once before any comes again.
  static DRBotInfo GetRandomBotData();

  /// The JSON of the room property: {"List": [...]}.
  static std::string ToProperty(const std::vector<DRBotInfo>& bots);
  /// Nothing for a text that is not such a list, or that names a car not in the catalogue or a slot that no room
  /// has.
  static std::optional<std::vector<DRBotInfo>> FromProperty(std::string_view text);
};

}  // namespace tavix
