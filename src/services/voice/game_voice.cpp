#include "services/voice/game_voice.h"

#include "services/server_address.h"

namespace tavix::services {

GameVoice::GameVoice(const std::string& server, GameRooms& rooms) {
  VoiceConnection::Dialer dial;
  if (rooms::RoomServer* embeddedRooms = rooms.Embedded()) {
    const std::string key = VoiceTokenKey();
    embedded_ = std::make_unique<VoiceEndpoint>(key, LinkVoiceToRooms(*embeddedRooms, key));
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
  client_->MakeCurrent();
}

}  // namespace tavix::services
