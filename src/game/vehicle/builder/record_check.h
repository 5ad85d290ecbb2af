// A car record may come from a peer: whatever it holds that the car cannot take becomes a value that it can.
#pragma once

#include "game/shell/records/car_save_data.h"

namespace tavix {

/// Part indices outside their tables become 0; non-finite numbers, and rim sizes, suspension travel or mass of 0 or
/// less, become the stock record's. Each change is logged as a warning.
void CheckCarRecord(CarSaveData& record, const CarSaveData& stock);

}  // namespace tavix
