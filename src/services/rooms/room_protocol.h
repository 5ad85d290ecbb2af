// The messages between a rooms client and the rooms service, and their encoding. Everything that arrives is decoded
// here, whole and within bounds, before anyone reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/net_value.h"
#include "platform/rooms.h"
#include "services/transport/transport.h"

namespace tavix::services::rooms {

/// Bounds of what one message may hold.
inline constexpr std::size_t LongestText = 16 * 1024;
inline constexpr std::size_t LongestName = 128;
inline constexpr std::size_t MostItems = 1024;
/// Object ids of player n run from n x this, exclusive, so the creator names them without asking.
inline constexpr std::int64_t ViewsPerPlayer = 1'000'000;

// From a client

struct Hello {
  std::string version;
  double clientTime = 0;
  RECORD_FIELDS(Hello, version, clientTime)
};
struct Ping {
  double clientTime = 0;
  RECORD_FIELDS(Ping, clientTime)
};
struct JoinLobby {
  RECORD_FIELDS(JoinLobby)
};
/// What a player brings into a room.
struct Newcomer {
  std::string nickname;
  NetProperties properties;
  RECORD_FIELDS(Newcomer, nickname, properties)
};
struct CreateRoom {
  std::string name;
  RoomOptions options;
  Newcomer player;
  RECORD_FIELDS(CreateRoom, name, options, player)
};
struct JoinRoom {
  std::string name;
  std::string password;
  Newcomer player;
  RECORD_FIELDS(JoinRoom, name, password, player)
};
struct JoinRandom {
  NetProperties wanted;
  Newcomer player;
  RECORD_FIELDS(JoinRandom, wanted, player)
};
struct LeaveRoom {
  /// The seat is kept for a while, for the leaver to come back to.
  bool inactive = false;
  RECORD_FIELDS(LeaveRoom, inactive)
};
/// Player 0 is the room.
struct SetProperties {
  int player = 0;
  NetProperties changes;
  RECORD_FIELDS(SetProperties, player, changes)
};
/// 0 closes or hides, 1 opens or shows, anything else leaves it.
struct SetFlags {
  std::uint8_t open = 2, visible = 2;
  RECORD_FIELDS(SetFlags, open, visible)
};
struct Call {
  std::int64_t view = 0;
  std::string name;
  std::uint8_t to = 0;  ///< A To.
  int onlyPlayer = 0;
  NetValues arguments;
  RECORD_FIELDS(Call, view, name, to, onlyPlayer, arguments)
};
struct Create {
  std::int64_t view = 0;
  std::string path;
  Vec3 position;
  Quat rotation;
  NetValues data;
  bool forRoom = false;
  RECORD_FIELDS(Create, view, path, position, rotation, data, forRoom)
};
struct Destroy {
  std::int64_t view = 0;
  RECORD_FIELDS(Destroy, view)
};
struct DropBuffered {
  std::int64_t view = 0;
  std::string name;
  RECORD_FIELDS(DropBuffered, view, name)
};
struct State {
  std::int64_t view = 0;
  std::uint32_t serial = 0;  ///< Rises with each sample of the view.
  NetValues values;
  RECORD_FIELDS(State, view, serial, values)
};
struct LoadScene {
  std::string name;
  RECORD_FIELDS(LoadScene, name)
};

/// Another service's question about the asker's seat; see RoomServer::SetSeatWitness.
struct AskAboutSeat {
  std::uint32_t ticket = 0;
  std::string question;
  RECORD_FIELDS(AskAboutSeat, ticket, question)
};

using ClientMessage = std::variant<Hello, Ping, JoinLobby, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, SetProperties,
                                   SetFlags, Call, Create, Destroy, DropBuffered, State, LoadScene, AskAboutSeat>;

// From the service

struct Welcome {
  std::string userId;
  double clientTime = 0, serverTime = 0;
  RECORD_FIELDS(Welcome, userId, clientTime, serverTime)
};
struct Pong {
  double clientTime = 0, serverTime = 0;
  RECORD_FIELDS(Pong, clientTime, serverTime)
};
struct LobbyJoined {
  RECORD_FIELDS(LobbyJoined)
};
struct RoomList {
  std::vector<RoomInfo> rooms;
  RECORD_FIELDS(RoomList, rooms)
};
/// What was asked: 0 create, 1 join, 2 random join.
struct Refused {
  std::uint8_t request = 0;
  std::uint8_t refusal = 0;  ///< A RoomRefusal.
  RECORD_FIELDS(Refused, request, refusal)
};
struct Joined {
  RoomInfo room;
  std::vector<RoomPlayer> players;
  int number = 0;
  RECORD_FIELDS(Joined, room, players, number)
};
struct PlayerEntered {
  RoomPlayer player;
  RECORD_FIELDS(PlayerEntered, player)
};
struct PlayerLeft {
  int number = 0;
  RECORD_FIELDS(PlayerLeft, number)
};
struct PropertiesChanged {
  int player = 0;
  NetProperties changes;
  RECORD_FIELDS(PropertiesChanged, player, changes)
};
struct FlagsChanged {
  bool open = false, visible = false;
  RECORD_FIELDS(FlagsChanged, open, visible)
};
/// With its true sender, who may have left by the time it is handled.
struct CallMade {
  std::int64_t view = 0;
  std::string name;
  int sender = 0;
  std::string senderId;
  bool wasMaster = false, wasOwner = false;
  NetValues arguments;
  RECORD_FIELDS(CallMade, view, name, sender, senderId, wasMaster, wasOwner, arguments)
};
/// What was asked, from whom.
struct Created {
  Create object;
  int owner = 0;  ///< The master, for a room's object.
  RoomPlayer creator;
  RECORD_FIELDS(Created, object, owner, creator)
};
struct Destroyed {
  std::int64_t view = 0;
  RECORD_FIELDS(Destroyed, view)
};
struct Sample {
  std::int64_t view = 0;
  int owner = 0;
  std::uint32_t serial = 0;
  NetValues values;
  RECORD_FIELDS(Sample, view, owner, serial, values)
};
struct SceneLoadStarted {
  std::string name;
  RECORD_FIELDS(SceneLoadStarted, name)
};
struct RoomLeft {
  RECORD_FIELDS(RoomLeft)
};

struct SeatVouched {
  std::uint32_t ticket = 0;
  std::string answer;
  RECORD_FIELDS(SeatVouched, ticket, answer)
};

using ServerMessage =
    std::variant<Welcome, Pong, LobbyJoined, RoomList, Refused, Joined, PlayerEntered, PlayerLeft, PropertiesChanged,
                 FlagsChanged, CallMade, Created, Destroyed, Sample, SceneLoadStarted, RoomLeft, SeatVouched>;

/// The lane each message takes.
transport::Lane LaneOf(const ClientMessage& message);
transport::Lane LaneOf(const ServerMessage& message);

transport::Message Encode(const ClientMessage& message);
transport::Message Encode(const ServerMessage& message);
/// Nothing for a message of an unknown type, cut short, with bytes left over, or past a bound.
std::optional<ClientMessage> DecodeClientMessage(const transport::Message& message);
std::optional<ServerMessage> DecodeServerMessage(const transport::Message& message);

}  // namespace tavix::services::rooms
