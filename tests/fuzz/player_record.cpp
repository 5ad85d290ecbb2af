// The player's stored record, as it comes from the data folder or from the backend: whatever reads, writes back to a
// text that reads the same again.
#include "fuzz/fuzz.h"
#include "game/shell/records/player_stats.h"
#include "platform/log.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::ShowFrom(Log::Level::Error), true);
  (void)quiet;
  fuzz::RoundTrip(
      fuzz::TextOf(data, size),
      [](std::string_view text) -> std::optional<PlayerStats> {
        const auto stats = PlayerStats::FromJson(text);
        return stats ? std::optional(*stats) : std::nullopt;
      },
      [](const PlayerStats& stats) { return stats.ToJson(); });
  return 0;
}
