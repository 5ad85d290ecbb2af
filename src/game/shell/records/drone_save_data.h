// One drone's looks. Colours are hex text, "RRGGBB".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace tavix {

struct DroneSaveData {
  /// A stock record is a resource of type std::string here, under the drone's name, holding its ToFileBytes().
  static constexpr const char* DefaultsFolder = "DefaultDroneSaves/";
  /// The drone that every player owns.
  static constexpr const char* FirstDrone = "Drone_01";

  std::string name;
  std::string bodyColor = "FFFFFF";
  int sticker = -1;  ///< -1 is none.
  float stickerSize = 5;
  std::string spokesColor = "FFFFFF";
  bool enableSkin = false;

  /// The drone's stock record; for a drone that has none, the defaults above under that name.
  static DroneSaveData GetDefaultDrone(std::string_view droneName);
  /// Authoring: writes the record to "<name>.bytes" in the data folder.
  static void SaveDefaultDrone(const DroneSaveData& saveData);

  static std::optional<DroneSaveData> FromJson(std::string_view text);
  std::string ToJson() const;
  std::string ToFileBytes() const;

  bool operator==(const DroneSaveData&) const = default;
  RECORD_FIELDS(DroneSaveData, name, bodyColor, sticker, stickerSize, spokesColor, enableSkin)
};

}  // namespace tavix
