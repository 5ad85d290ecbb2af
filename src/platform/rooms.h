// Meeting other players: the connection, the lobby, and the room with its players and properties.
// What happens between the objects of a room is in platform/network_view.h.
//
// A request returns false, and does nothing, when the state does not allow it. Its outcome comes as an event with a
// later frame's service events, never inside the call.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/net_value.h"
#include "platform/node.h"

namespace tavix {

struct SceneLoad;

/// The room property that sets a password at creation. Only the service keeps it: players read "*" there, or "" in a
/// public room. Later writes are ignored.
inline constexpr char RoomPasswordKey[] = "p";

struct RoomPlayer {
  int number = 0;      ///< From 1, in the order of joining, and never reused. 0 outside a room.
  std::string userId;  ///< Given by the service, for one connection.
  std::string nickname;
  NetProperties properties;
  RECORD_FIELDS(RoomPlayer, number, userId, nickname, properties)
};

struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = false;     ///< A closed room cannot be joined.
  bool visible = false;  ///< An invisible room is joined by name only.
  bool hasPassword = false;
  bool removed = false;      ///< In the lobby: the room has gone, or turned invisible.
  NetProperties properties;  ///< In the lobby: the listed ones only.
  bool operator==(const RoomInfo&) const = default;
  RECORD_FIELDS(RoomInfo, name, playerCount, maxPlayers, open, visible, hasPassword, removed, properties)
};

struct RoomOptions {
  int maxPlayers = 8;
  bool open = true;
  bool visible = true;
  NetProperties properties;
  std::vector<std::string> listed;         ///< The keys that the lobby shows and a random join compares.
  std::vector<std::string> expectedUsers;  ///< Each has a seat kept, and needs no password.
  RECORD_FIELDS(RoomOptions, maxPlayers, open, visible, properties, listed, expectedUsers)
};

enum class RoomsState { Disconnected, Connecting, OnMaster, InLobby, Joining, InRoom, Leaving, Disconnecting };
enum class DisconnectCause { Asked, Unreachable, Lost };
enum class RoomRefusal { NotFound, Full, Closed, WrongPassword, NameTaken, Invalid };

/// An event that a component hears only while it is running, so it subscribes once, when it wakes.
template <class... Args>
class RoomEvent : public Event<Args...> {
 public:
  template <class T, class Function>
  Subscription Subscribe(T* listener, Function function) {
    const Handler<Args...> handler(listener, std::move(function));
    return Event<Args...>::Subscribe(listener, [listener, handler](Args... args) {
      if (Listens(*listener)) handler(args...);
    });
  }

 private:
  static bool Listens(const Component& component) { return component.IsRunning(); }
  static bool Listens(const Object&) { return true; }
};

struct RoomEvents {
  /// After connecting, and after leaving a room.
  RoomEvent<> reachedMaster;
  /// Also for a connection that could not be made, and also while paused.
  RoomEvent<DisconnectCause> disconnected;

  RoomEvent<> joinedLobby;
  /// Before `joinedRoom` or `disconnected`.
  RoomEvent<> leftLobby;
  /// Every visible room on entering the lobby, then those that changed.
  RoomEvent<const std::vector<RoomInfo>&> roomListChanged;

  /// Also for the room's creator. The room's buffered calls and objects follow.
  RoomEvent<> joinedRoom;
  /// Before `reachedMaster` or `disconnected`.
  RoomEvent<> leftRoom;
  // After a refusal the client is where it was before it asked.
  RoomEvent<RoomRefusal> createFailed;
  RoomEvent<RoomRefusal> joinFailed;
  RoomEvent<RoomRefusal> randomJoinFailed;

  RoomEvent<const RoomPlayer&> playerEntered;
  /// The leaver is off the list by now, and the new master is set.
  RoomEvent<const RoomPlayer&> playerLeft;
  /// After `playerLeft`, with the new master.
  RoomEvent<const RoomPlayer&> masterSwitched;
  // These two carry the keys that were written.
  RoomEvent<const NetProperties&> roomPropertiesChanged;
  RoomEvent<const RoomPlayer&, const NetProperties&> playerPropertiesChanged;
};

/// References that it returns hold until the next frame.
class Rooms {
 public:
  /// `Rooms::Events().playerLeft.Subscribe(this, &Roster::Remove)`
  static RoomEvents& Events();

  // Connection

  /// Players of different versions never meet. Connecting unpauses.
  static bool Connect(std::string version);
  /// What was sent before still arrives. IsConnected holds until `disconnected` is raised.
  static void Disconnect();
  static RoomsState State();
  static bool IsConnected() { return State() != RoomsState::Disconnected; }
  static bool InLobby() { return State() == RoomsState::InLobby; }
  static bool InRoom() { return State() == RoomsState::InRoom; }

  /// Holds back every event, call, object and sample from this moment, and loses none. Sending goes on.
  static void SetPaused(bool paused);
  static bool IsPaused();
  /// Seconds on the clock that all connected players share. It never runs backwards during a connection.
  static double SharedTime();

  // Finding a room

  static bool JoinLobby();
  /// With an empty name the service names the room.
  static bool Create(std::string name, RoomOptions options);
  /// The password is compared ignoring letter case.
  static bool Join(std::string name, std::string password = {});
  /// Any open, visible room without a password whose listed properties equal `wanted` in type and value.
  static bool JoinRandom(NetProperties wanted);
  /// Also calls off a join that is under way. Leaving as inactive keeps the player's seat for a while: they may join
  /// the room again by name without its password, and it stays while they are away even with nobody else in it.
  static bool Leave(bool becomeInactive = false);

  // The room. Outside one it is empty, and so is its list of players.

  static const RoomInfo& Room();
  /// In the order of their numbers, so the first is the master.
  static const std::vector<RoomPlayer>& Players();
  static const RoomPlayer* FindPlayer(std::string_view userId);
  static const RoomPlayer& LocalPlayer();
  static bool IsMaster();

  // Writes. In a room they apply when the service echoes them, for the writer too.

  /// Travels with the next join.
  static void SetNickname(std::string nickname);
  /// Outside a room they apply at once, and travel with the next join.
  static void SetOwnProperties(NetProperties changes);
  static void SetRoomProperties(NetProperties changes);

  // For the master only

  static void SetPlayerProperties(const RoomPlayer& player, NetProperties changes);
  static void SetOpen(bool open);
  static void SetVisible(bool visible);
  /// Loads the scene on every member, pausing each until its game resumes. Anyone else only loads it for themselves.
  /// Null for a scene that does not exist.
  static std::shared_ptr<SceneLoad> LoadSceneTogether(std::string name);
};

}  // namespace tavix
