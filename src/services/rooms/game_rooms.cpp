#include "services/rooms/game_rooms.h"

#include <limits>

#include "services/server_address.h"

namespace tavix::services {

GameRooms::GameRooms(const std::string& server) {
  if (server.empty()) {
    embedded_ = std::make_unique<rooms::RoomServer>();
    // Inside the game the player is the only sender, and a script's frames may run faster than the clock.
    transport::Limits limits;
    limits.messagesPerSecond = limits.bytesPerSecond = std::numeric_limits<double>::infinity();
    loopback_ = transport::Loopback::Make(*embedded_, limits);
    client_ = std::make_unique<rooms::RoomClient>([loopback = loopback_] { return loopback->Open(); });
  } else {
    const ServerAddress address = ServerAddress::Parse(server);
    client_ = std::make_unique<rooms::RoomClient>(
        [address] { return transport::Dial(address.host, address.port, transport::Service::Rooms); });
  }
  client_->MakeCurrent();
  scene_ = std::make_unique<NetworkScene>(*client_);
}

GameRooms::~GameRooms() {
  scene_.reset();
  client_.reset();
}

}  // namespace tavix::services
