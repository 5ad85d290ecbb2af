// Gives the game its voice chat: the service in this process, or a server's.
#pragma once

#include <string>

#include "app/backend_system.h"
#include "app/rooms_system.h"
#include "engine/scene/loop.h"
#include "services/voice/game_voice.h"

namespace tavix::app {

class VoiceSystem : public engine::System {
 public:
  /// `server` is HOST[:PORT], or empty. Add it after the rooms, which it asks for passes, and the backend, whose
  /// session proves the player's account.
  VoiceSystem(const std::string& server, RoomsSystem& rooms, const BackendSystem& backend)
      : voice_(server, rooms.Rooms(), [&backend] { return backend.Client().Session(); }) {}

 private:
  void DeliverEvents() override { voice_.Deliver(); }

  services::GameVoice voice_;
};

}  // namespace tavix::app
