// A message as the rooms service receives it from anyone on the network, and as a client receives it from a server.
#include "fuzz/fuzz.h"
#include "services/rooms/room_protocol.h"

using namespace tavix;
using namespace tavix::services;

namespace {

/// What decodes encodes to bytes that decode, and encode to the same bytes again.
template <class Decode>
void RoundTrip(const transport::Message& message, Decode decode) {
  const auto decoded = decode(message);
  if (!decoded) return;
  const transport::Message encoded = rooms::Encode(*decoded);
  const auto again = decode(encoded);
  fuzz::Expect(again.has_value(), "what was decoded encodes to a message that decodes");
  const transport::Message twice = rooms::Encode(*again);
  fuzz::Expect(twice.type == encoded.type && twice.body == encoded.body, "what was decoded survives encoding");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const transport::Message message{data[0], {data + 1, data + size}};
  RoundTrip(message, rooms::DecodeClientMessage);
  RoundTrip(message, rooms::DecodeServerMessage);
  return 0;
}
