// Gives the game its rooms: those in this process, or a server's.
#pragma once

#include <string>

#include "engine/scene/loop.h"
#include "services/rooms/game_rooms.h"

namespace tavix::app {

class RoomsSystem : public engine::System {
 public:
  /// `server` is HOST[:PORT], or empty.
  explicit RoomsSystem(const std::string& server) : rooms_(server) {}

  services::GameRooms& Rooms() { return rooms_; }

 private:
  void DeliverEvents() override { rooms_.Deliver(); }

  services::GameRooms rooms_;
};

}  // namespace tavix::app
