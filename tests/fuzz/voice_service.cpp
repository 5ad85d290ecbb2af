// The voice service fed messages from three peers, as anyone on the network may send them, after each has logged in
// and joined one channel with real passes: it must neither crash nor speak to a peer that it let go, and every
// answer must decode.
//
// The input is a run of [peer][length][bytes...], the peer taken modulo three.
#include "services/voice/voice_service.h"

#include <set>

#include "fuzz/fuzz.h"
#include "platform/time.h"

using namespace tavix;
using namespace tavix::services;

namespace {

class Recorder final : public VoicePeers {
 public:
  void Send(VoicePeerId peer, std::string bytes, bool reliable) override {
    fuzz::Expect(!dropped.contains(peer), "nothing goes to a peer that was let go");
    const auto message = DecodeVoiceMessage(bytes);
    fuzz::Expect(message.has_value() && !IsFromClient(*message), "every answer decodes");
    fuzz::Expect(reliable == !IsSpeech(*message), "only sound goes unreliably");
  }

  std::set<VoicePeerId> dropped;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr VoicePeerId Peers = 3;
  const std::string key(VoiceTokens::KeyLength, 'k');
  const VoiceTokens tokens(key);
  Recorder peers;
  VoiceService service(peers, key);
  const std::int64_t later = Clock::NowMs() + VoiceTokens::LifetimeMs;
  const std::string channel = VoiceChannelOfRoom("Desert Kings");
  for (VoicePeerId peer = 1; peer <= Peers; ++peer) {
    const std::string account = "player " + std::to_string(peer);
    service.Receive(peer, EncodeVoiceMessage(LogIn{1, tokens.Sign({VoiceAccess::Login, account, "", later}), account}));
    service.Receive(peer,
                    EncodeVoiceMessage(JoinChannel{2, tokens.Sign({VoiceAccess::Join, account, channel, later})}));
  }
  for (std::size_t next = 0; next + 2 <= size;) {
    const VoicePeerId peer = data[next] % Peers + 1;
    const std::size_t length = std::min<std::size_t>(data[next + 1], size - next - 2);
    const std::string_view bytes = fuzz::TextOf(data + next + 2, length);
    next += 2 + length;
    if (peers.dropped.contains(peer)) continue;
    if (!service.Receive(peer, bytes)) peers.dropped.insert(peer);
  }
  for (VoicePeerId peer = 1; peer <= Peers; ++peer) service.Disconnected(peer);
  return 0;
}
