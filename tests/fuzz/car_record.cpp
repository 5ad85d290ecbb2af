// A car's record, as a save, the backend or another player's car brings it: whatever reads, writes back to a text that
// reads the same again.
#include "fuzz/fuzz.h"
#include "game/shell/records/car_save_data.h"
#include "platform/log.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::ShowFrom(Log::Level::Error), true);
  (void)quiet;
  fuzz::RoundTrip(
      fuzz::TextOf(data, size), [](std::string_view text) { return CarSaveData::FromJson(text); },
      [](const CarSaveData& record) { return record.ToJson(); });
  return 0;
}
