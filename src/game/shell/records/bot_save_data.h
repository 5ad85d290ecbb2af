// The looks of computer-driven cars.
#pragma once

#include <string_view>

#include "game/shell/records/car_save_data.h"

namespace tavix {

class GenerateBotSaveData {
 public:
  /// Random paint, parts and lights on the car's stock wheel sizes. The record's name stays empty.
  static CarSaveData GetRandomSaveData(std::string_view carName);
};

}  // namespace tavix
