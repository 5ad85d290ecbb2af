// The game's player in rooms: with the service inside this process, or through a tavix-server.
#pragma once

#include <memory>
#include <string>

#include "services/rooms/network_scene.h"
#include "services/rooms/room_client.h"
#include "services/rooms/room_server.h"

namespace tavix::services {

class GameRooms {
 public:
  /// Inside this process when `server` is empty, else through the tavix-server at HOST[:PORT]. Becomes the current
  /// client of Rooms and of the scene's views.
  explicit GameRooms(const std::string& server);
  ~GameRooms();

  rooms::RoomClient& Client() { return *client_; }
  /// The service inside this process; null when playing through a server.
  rooms::RoomServer* Embedded() { return embedded_.get(); }
  /// Once a frame.
  void Deliver() { client_->Deliver(); }

 private:
  std::unique_ptr<rooms::RoomServer> embedded_;
  std::shared_ptr<transport::Loopback> loopback_;
  std::unique_ptr<rooms::RoomClient> client_;
  std::unique_ptr<NetworkScene> scene_;
};

}  // namespace tavix::services
