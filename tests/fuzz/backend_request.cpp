// A request as the backend service receives it from anyone on the network.
#include "fuzz/fuzz.h"
#include "services/backend/protocol.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RoundTrip(fuzz::TextOf(data, size), services::DecodeBackendRequest,
                  [](const services::BackendRequest& request) { return services::Encode(request); });
  return 0;
}
