// A reply as a client receives it from whatever answers at the server's address.
#include "fuzz/fuzz.h"
#include "services/backend/protocol.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = fuzz::RoundTrip(fuzz::TextOf(data, size), services::DecodeBackendReply,
                                     [](const services::BackendReply& reply) { return services::Encode(reply); });
  if (reply) services::FromBase64(reply->value);
  return 0;
}
