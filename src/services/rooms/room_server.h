// The rooms service: the lobby, the rooms and all that passes between their players, for players of one version at a
// time. The same code serves inside the game and in tavix-server; only its transport differs.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "services/rooms/room_protocol.h"
#include "services/transport/transport.h"

namespace tavix::services::rooms {

/// Calls and creations that a room keeps for later joiners. Past it, buffered calls still go out, unkept.
inline constexpr std::size_t MostBuffered = 4096;
inline constexpr std::size_t LongestRoomName = 64;
inline constexpr int MostPlayers = 255;

class RoomServer final : public transport::Endpoint {
 public:
  RoomServer();
  ~RoomServer() override;

  void OnConnect(transport::Peers& peers, transport::PeerId peer) override;
  bool OnMessage(transport::Peers& peers, transport::PeerId peer, transport::Lane lane,
                 const transport::Message& message) override;
  void OnDisconnect(transport::Peers& peers, transport::PeerId peer) override;

  /// For the bench and the tests.
  std::size_t RoomCount() const { return rooms_.size(); }

 private:
  struct Client;
  struct Room;
  struct Handling;

  void Leave(transport::Peers& peers, Client& client);
  /// The view, and all that was kept of it.
  static void Forget(Room& room, std::int64_t view);

  std::map<transport::PeerId, std::unique_ptr<Client>> clients_;
  /// By version, then name.
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;
  std::mt19937_64 random_;
};

/// Letter case aside, as the password of a room is compared.
bool SamePassword(std::string_view typed, std::string_view kept);

}  // namespace tavix::services::rooms
