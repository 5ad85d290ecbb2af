// The rooms service: the lobby, the rooms and all that passes between their players, for players of one version at a
// time. The same code serves inside the game and in tavix-server; only its transport differs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "services/rooms/room_protocol.h"
#include "services/transport/transport.h"

namespace tavix::services::rooms {

/// Buffered calls that a room keeps for later joiners from one sender: on one view, and on all views with their bytes.
/// Past a bound the sender's oldest go first, so that a flood costs nobody else anything. The master's calls on views
/// of the scene or of the room are kept as the room's, and outlive that master; so do a leaver's others on such views,
/// together with those of all who have left. A creation is kept for as long as its object lives.
inline constexpr std::size_t MostBufferedPerView = 256;
inline constexpr std::size_t MostBufferedPerSender = 1024;
inline constexpr std::size_t MostBufferedBytesPerSender = 256 * 1024;
/// Objects of one room. Past it a creation goes nowhere.
inline constexpr std::size_t MostViews = 4096;
/// Live objects of one member, far more than a player's cars and bots. Past it that member's creations go nowhere, so
/// that one member cannot fill the room and keep everyone else's cars from being made.
inline constexpr std::size_t MostViewsPerMember = 64;
/// Keys of a room's properties, or of one player's.
inline constexpr std::size_t MostProperties = 256;
inline constexpr std::size_t LongestRoomName = 64;
inline constexpr int MostPlayers = 255;

class RoomServer final : public transport::Endpoint {
 public:
  /// A connection that has not said hello within `greetingSeconds`, or has since been silent for `quietSeconds`, is
  /// dropped, so that silent ones hold no seats. A client pings every few seconds.
  /// A player who leaves as inactive keeps a seat, which needs no password, for `inactiveSeconds`; the room stays
  /// that long even when nobody else is in it. A player keeps one seat at most, and none once disconnected: a new
  /// connection is a new player.
  static constexpr double GreetingSeconds = 10, QuietSeconds = 60, InactiveSeconds = 60;
  explicit RoomServer(double greetingSeconds = GreetingSeconds, double quietSeconds = QuietSeconds,
                      double inactiveSeconds = InactiveSeconds);
  ~RoomServer() override;

  void OnConnect(transport::Peers& peers, transport::PeerId peer) override;
  bool OnMessage(transport::Peers& peers, transport::PeerId peer, transport::Lane lane,
                 const transport::Message& message) override;
  void OnDisconnect(transport::Peers& peers, transport::PeerId peer) override;

  /// For the bench and the tests.
  std::size_t RoomCount() const { return rooms_.size(); }

  /// Answers another service's question about a player's seat, as the voice service asks whether a player may enter
  /// the channel of a room. It is given the asker's version, the name of the room where the asker sits and the seat's
  /// own name (both empty outside a room). A seat's name is never reused. Before Start.
  using SeatWitness = std::function<std::string(std::string_view version, std::string_view room, std::string_view seat,
                                                std::string_view question)>;
  void SetSeatWitness(SeatWitness witness) { witness_ = std::move(witness); }
  /// Told, on the service's thread, when a player leaves a seat, as the voice service puts them out of its channel.
  using SeatEnded = std::function<void(std::string_view seat)>;
  void SetSeatEnded(SeatEnded ended) { seatEnded_ = std::move(ended); }

 private:
  struct Client;
  struct Room;
  struct Handling;

  void Leave(transport::Peers& peers, Client& client, bool inactive = false);
  /// At most once a second, or as often as the greeting's time allows; kept seats that have run out go too.
  void DropSilent(transport::Peers& peers);
  /// The seats kept for `client` in every room but `except`.
  void GiveUpKeptSeats(transport::Peers& peers, const Client& client, const Room* except = nullptr);
  /// Once its last player and its last kept seat are gone.
  void CloseIfEmpty(transport::Peers& peers, Room& room);
  /// The view, and all that was kept of it.
  static void Forget(Room& room, std::int64_t view);

  std::map<transport::PeerId, std::unique_ptr<Client>> clients_;
  /// By version, then name.
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;
  std::mt19937_64 random_;
  const double greetingSeconds_, quietSeconds_, inactiveSeconds_;
  double lastSweep_ = 0;
  SeatWitness witness_;
  SeatEnded seatEnded_;
  std::uint64_t lastSeat_ = 0;
};

/// Letter case aside, as the password of a room is compared.
bool SamePassword(std::string_view typed, std::string_view kept);

}  // namespace tavix::services::rooms
