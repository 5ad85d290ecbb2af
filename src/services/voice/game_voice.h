// The game's player in voice chat: with the service inside this process, or through a tavix-server. A join pass is
// asked for through the player's rooms, which know where the player sits.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "services/rooms/game_rooms.h"
#include "services/transport/transport.h"
#include "services/voice/voice_client.h"
#include "services/voice/voice_transport.h"

namespace tavix::services {

class GameVoice {
 public:
  /// The signed-in account and its session's token, if any.
  using Session = std::function<std::optional<std::pair<std::string, std::string>>()>;

  /// As GameRooms, whose rooms it asks; they must outlive it. `session` tells the player's backend session, which
  /// proves an account; a guest proves the device's id. Becomes the current client of Voice.
  GameVoice(const std::string& server, GameRooms& rooms, Session session = {});

  VoiceClient& Client() { return *client_; }
  /// Once a frame.
  void Deliver() { client_->Deliver(); }

 private:
  std::unique_ptr<VoiceEndpoint> embedded_;
  std::shared_ptr<transport::Loopback> loopback_;
  std::unique_ptr<VoiceClient> client_;
};

}  // namespace tavix::services
