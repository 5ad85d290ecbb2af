// What one driver wears.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace tavix {

/// The wardrobe's drivers, in its order.
inline constexpr std::array DriverNames{"Casual_Guy", "Thobe_Guy"};

struct DriverSaveData {
  std::string name;
  int headItemIndex = -1;  ///< -1 is none.
  int outfitIndex = 0;

  static std::optional<DriverSaveData> FromJson(std::string_view text);
  std::string ToJson() const;

  bool operator==(const DriverSaveData&) const = default;
  RECORD_FIELDS(DriverSaveData, name, headItemIndex, outfitIndex)
};

}  // namespace tavix
