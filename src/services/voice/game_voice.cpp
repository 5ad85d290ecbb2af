/*
 * Builds the player's VoiceClient over one of two dialers: a loopback into a VoiceEndpoint made
 * here when the rooms are embedded, otherwise a network dial to the parsed server address.
 * Everything after the dialer is the same for both, and the finished client is made current last,
 * once it has its prover.
 */
#include "services/voice/game_voice.h"

#include "services/device/device_state.h"
#include "services/server_address.h"

namespace tavix::services {

GameVoice::GameVoice(const std::string& server, GameRooms& rooms, Session session) {
  VoiceConnection::Dialer dial;
  if (rooms::RoomServer* embeddedRooms = rooms.Embedded()) {
    const std::string key = VoiceTokenKey();
    // In this process the backend's session is the player's own, which nobody else can reach.
    SessionWitness sessions = [session](const std::string& token) -> std::optional<std::string> {
      const auto current = session ? session() : std::nullopt;
      if (current && !token.empty() && current->second == token) return current->first;
      return std::nullopt;
    };
    // The witness holds its own copy of the session, which lets the prover below take the original
    // by move.
    embedded_ =
        std::make_unique<VoiceEndpoint>(key, LinkVoiceToRooms(*embeddedRooms, key), VoiceLimits{}, std::move(sessions));
    loopback_ = transport::Loopback::Make(*embedded_);
    dial = [loopback = loopback_] { return loopback->Open(); };
  } else {
    const ServerAddress address = ServerAddress::Parse(server);
    dial = [address] { return transport::Dial(address.host, address.port, transport::Service::Voice); };
  }
  const SeatAsker ask = [&rooms](std::string question, std::function<void(std::string)> answered) {
    rooms.Client().AskAboutSeat(std::move(question), std::move(answered));
  };
  client_ = std::make_unique<VoiceClient>(std::make_shared<VoiceConnection>(std::move(dial)), ask);
  // The session is read at each login, so signing in after construction still counts. Without a
  // session, or for another account than the signed-in one, the device key is the proof.
  client_->SetProver([session = std::move(session)](const std::string& account) {
    const auto current = session ? session() : std::nullopt;
    return current && current->first == account ? current->second : DeviceKey();
  });
  client_->MakeCurrent();
}

}  // namespace tavix::services
