// A server's address as a player types it after --server.
#include "services/server_address.h"

#include <stdexcept>

#include "fuzz/fuzz.h"

using namespace tavix;

// Turns the runtime_error that Parse throws for bad text into an empty optional, which RoundTrip
// takes as nothing to check. Any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RoundTrip(
      fuzz::TextOf(data, size),
      [](std::string_view text) -> std::optional<services::ServerAddress> {
        try {
          return services::ServerAddress::Parse(text);
        } catch (const std::runtime_error&) {
          return std::nullopt;
        }
      },
      [](const services::ServerAddress& address) { return address.Text(); });
  return 0;
}
