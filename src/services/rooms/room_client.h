// One player's side of the rooms service. The static Rooms facade serves the current client; tests may run several.
// It belongs to the main thread, and everything it reports comes out of Deliver.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/network_view.h"
#include "platform/rooms.h"
#include "services/rooms/room_protocol.h"
#include "services/transport/transport.h"

namespace tavix::services::rooms {

/// Where a client's room traffic goes: the objects of the scene, or a test's record. Called from Deliver.
class RoomTraffic {
 public:
  virtual ~RoomTraffic() = default;
  /// While false, nothing more is dispatched this frame: what comes for a new object waits until it has started.
  virtual bool Ready(ViewId /*view*/) const { return true; }
  virtual void OnCreated(const Created& created) = 0;
  virtual void OnDestroyed(ViewId view) = 0;
  virtual void OnCall(const CallMade& call, const Sender& sender) = 0;
  virtual void OnSample(const Sample& sample) = 0;
  virtual void OnSceneLoad(const std::string& name) = 0;
  /// Before `playerLeft` is raised. The leaver's objects go; the room's pass to the new master.
  virtual void OnPlayerLeft(const RoomPlayer& leaver) = 0;
  /// The local player is out of the room, having left or lost the connection.
  virtual void OnRoomLeft() = 0;
  /// Once a frame in a room, after dispatch, also while paused.
  virtual void Tick() {}
};

/// What Rooms::Events() returns: the current client raises its events there.
RoomEvents& GlobalRoomEvents();

class RoomClient {
 public:
  using Dialer = std::function<std::unique_ptr<transport::Link>()>;

  /// `dial` opens a new connection for each Connect.
  explicit RoomClient(Dialer dial);
  RoomClient(const RoomClient&) = delete;
  ~RoomClient();

  /// Gives the Rooms facade this client for as long as it lives, and raises its events on Rooms::Events().
  void MakeCurrent();
  static RoomClient* Current();
  RoomEvents& Events() { return *events_; }
  void SetTraffic(RoomTraffic* traffic) { traffic_ = traffic; }

  /// Once a frame, on the main thread: reads what came and dispatches it, unless paused.
  void Deliver();

  // As in Rooms.
  bool Connect(std::string version);
  void Disconnect();
  RoomsState State() const { return state_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  double SharedTime();
  bool JoinLobby();
  bool Create(std::string name, RoomOptions options);
  bool Join(std::string name, std::string password);
  bool JoinRandom(NetProperties wanted);
  bool Leave(bool inactive = false);
  const RoomInfo& Room() const { return room_; }
  const std::vector<RoomPlayer>& Players() const { return players_; }
  const RoomPlayer* FindPlayer(std::string_view userId) const;
  const RoomPlayer* FindPlayer(int number) const;
  const RoomPlayer& LocalPlayer() const;
  /// Also while leaving, until `leftRoom`.
  bool IsMaster() const;
  int LocalNumber() const { return number_; }
  void SetNickname(std::string nickname) { nickname_ = std::move(nickname); }
  void SetOwnProperties(NetProperties changes);
  void SetRoomProperties(NetProperties changes);
  void SetPlayerProperties(const RoomPlayer& player, NetProperties changes);
  void SetOpen(bool open);
  void SetVisible(bool visible);

  // Room traffic

  /// Only in a room; false otherwise.
  bool SendToRoom(const ClientMessage& message);
  /// A fresh id for an object that this player creates.
  ViewId NextViewId();

  /// Asks the service's witness about this player's seat. The answer comes out of a later Deliver, empty outside a
  /// room and when the connection ends first.
  void AskAboutSeat(std::string question, std::function<void(std::string answer)> answered);

 private:
  void Send(const ClientMessage& message);
  void Read();
  void Answer();
  void Close(transport::Ending ending);
  void Dispatch();
  bool CanDispatch(const ServerMessage& message) const;
  void Apply(ServerMessage& message);
  void Apply(const Welcome& welcome);
  void Apply(const Joined& joined);
  void Apply(const Refused& refused);
  void Apply(const PlayerLeft& left);
  void Apply(const PropertiesChanged& changed);
  void ReturnToMaster();
  void LeaveLobbyState();
  void LeaveRoomState();
  double ClockNow() const;
  void Clock(double sentAt, double serverTime);

  std::unique_ptr<RoomEvents> ownEvents_;
  RoomEvents* events_;
  Dialer dial_;
  std::unique_ptr<transport::Link> link_;
  RoomTraffic* traffic_ = nullptr;

  RoomsState state_ = RoomsState::Disconnected;
  RoomsState beforeJoin_ = RoomsState::OnMaster, beforeDisconnect_ = RoomsState::OnMaster;
  std::string version_;
  bool paused_ = false;
  std::deque<ServerMessage> pending_;
  std::map<ViewId, Sample> samples_;

  std::string userId_, nickname_;
  NetProperties ownProperties_;
  mutable RoomPlayer local_;
  RoomInfo room_;
  std::vector<RoomPlayer> players_;
  int number_ = 0;
  ViewId lastView_ = 0;

  std::uint32_t lastQuestion_ = 0;
  std::map<std::uint32_t, std::function<void(std::string)>> questions_;
  std::vector<std::pair<std::function<void(std::string)>, std::string>> answers_;

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double clockOffset_ = 0, bestRoundTrip_ = 1e9, lastShared_ = 0, nextPing_ = 0, connectDeadline_ = 0;
  int pings_ = 0;
};

}  // namespace tavix::services::rooms
