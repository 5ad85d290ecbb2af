// Several rooms clients in one test, on the embedded service, a real tavix-server, or that server behind a lossy relay.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "services/rooms/room_client.h"
#include "services/rooms/room_server.h"
#include "support/lossy_relay.h"
#include "support/test_server.h"

namespace tavix::services::rooms {

enum class Way { Embedded, Served, Lossy };
std::string Name(Way way);

/// The service under test.
class Service {
 public:
  /// `inactiveSeconds`: how long a seat is kept for a player who left as inactive.
  explicit Service(Way way, double inactiveSeconds = RoomServer::InactiveSeconds);
  RoomClient::Dialer Dialer();
  std::unique_ptr<transport::Link> Open() { return Dialer()(); }
  const LossyRelay* Relay() const { return relay_.get(); }
  /// Of the real server, when there is one.
  int Port() const { return server_ ? server_->Port() : 0; }

 private:
  std::unique_ptr<RoomServer> embedded_;
  std::shared_ptr<transport::Loopback> loopback_;
  std::optional<TestServer> server_;
  std::unique_ptr<LossyRelay> relay_;
};

std::string Show(const NetValue& value);
std::string Show(const NetValues& values);

/// One client, and what it saw, in order, one line each.
class Player : public Object, public RoomTraffic {
 public:
  Player(Service& service, std::string nickname);

  RoomClient client;
  std::vector<std::string> seen;
  /// Only the lines of calls, creations and property changes.
  std::vector<std::string> Traffic() const;
  bool Saw(const std::string& line) const;
  int Number() const { return client.LocalNumber(); }
  void Call(ViewId view, const std::string& name, To to, NetValues arguments = {});

  bool Ready(ViewId view) const override { return !holdView || *holdView != view; }
  std::optional<ViewId> holdView;  ///< Holds back what comes for this view, as a new object would.

 private:
  void OnCreated(const Created& created) override;
  void OnDestroyed(ViewId view) override;
  void OnCall(const CallMade& call, const Sender& sender) override;
  void OnSample(const Sample& sample) override;
  void OnSceneLoad(const std::string& name) override;
  void OnPlayerLeft(const RoomPlayer& leaver) override;
  void OnRoomLeft() override;
};

/// Delivers to every player until `done` holds: false once `seconds` have passed.
[[nodiscard]] bool PumpUntil(const std::vector<Player*>& players, const std::function<bool()>& done,
                             double seconds = 15);
/// Delivers for that long.
void Pump(const std::vector<Player*>& players, double seconds);

class RoomsTest : public testing::TestWithParam<Way> {
 protected:
  explicit RoomsTest(double keptSeatSeconds = RoomServer::InactiveSeconds) : service(GetParam(), keptSeatSeconds) {}

  Player& Add(const std::string& nickname);
  /// Connected and on the master server.
  Player& Connected(const std::string& nickname, const std::string& version = "2.2.5");
  /// Created, or joined, the room "Hall".
  Player& InHall(const std::string& nickname, RoomOptions options = {});
  std::vector<Player*> All();

  Service service;
  std::deque<Player> players;
};

}  // namespace tavix::services::rooms
