// Bytes as the voice service receives them from anyone on the network, as a client receives them from a server, and
// as the rooms service reads a question about a seat; and the same bytes offered as a pass.
#include "fuzz/fuzz.h"
#include "services/voice/voice_protocol.h"
#include "services/voice/voice_service.h"

using namespace tavix;
using namespace tavix::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VoiceTokens tokens(std::string(VoiceTokens::KeyLength, 'k'));
  const std::string_view bytes = fuzz::TextOf(data, size);
  fuzz::RoundTrip(bytes, DecodeVoiceMessage, EncodeVoiceMessage);
  fuzz::Expect(!tokens.Check(bytes, 0), "no pass is made without the key");
  const std::string pass = AnswerSeatQuestion(tokens, "2.2.5", "Desert Kings", "1", bytes);
  if (!pass.empty()) fuzz::Expect(tokens.Check(pass, 0).has_value(), "a pass that the rooms give holds");
  return 0;
}
