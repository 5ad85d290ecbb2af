/*
 * Gives the room tests their players and the service those players talk to. A Service holds either
 * an in-process server behind a loopback or a real server, perhaps with a relay in front, and
 * hands out dialers that hide which one it is. A Player turns what its client reports into lines
 * of text, kept in order, so a test can compare plain strings. Tests act through a player's
 * client, then pump: PumpUntil calls Deliver on each player in turn on the test's own thread until
 * a condition holds. The fixture's helpers build on this to bring players to the master server or
 * into a shared room.
 */
#include "room_players.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tavix::services::rooms {

// GoogleTest builds the names of the parameterised tests from this text and accepts only letters,
// digits and underscores there, so a new way needs a name of that kind.
std::string Name(Way way) {
  switch (way) {
    case Way::Embedded:
      return "Embedded";
    case Way::Served:
      return "Served";
    case Way::Lossy:
      return "Lossy";
  }
  return "";
}

Service::Service(Way way, double inactiveSeconds) {
  if (way == Way::Embedded) {
    // The early return leaves server_ and relay_ empty. Dialer looks at which members are set, not
    // at the way itself.
    embedded_ = std::make_unique<RoomServer>(RoomServer::GreetingSeconds, RoomServer::QuietSeconds, inactiveSeconds);
    loopback_ = transport::Loopback::Make(*embedded_);
    return;
  }
  // The real server learns the seat time through its configuration text, so both kinds of server
  // keep seats equally long. It must exist before the relay, which needs its port.
  server_.emplace(fmt::format("[rooms]\nkept_seat_seconds = {}\n", inactiveSeconds));
  if (way == Way::Lossy) relay_ = std::make_unique<LossyRelay>(server_->Port(), 0.1);
}

RoomClient::Dialer Service::Dialer() {
  // The dialer holds its own share of the loopback, so it does not refer back to this Service. The
  // port below is copied for the same reason.
  if (loopback_) return [loopback = loopback_] { return loopback->Open(); };
  const int port = relay_ ? relay_->Port() : server_->Port();
  return [port] { return transport::Dial("127.0.0.1", port, transport::Service::Rooms); };
}

std::string Show(const NetValue& value) {
  return std::visit(
      [](const auto& item) -> std::string {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "nothing";
        } else if constexpr (std::is_same_v<T, std::string>) {
          // The quotes keep text apart from numbers in the expected lines: the string 1 shows as
          // "1", the integer as 1.
          return '"' + item + '"';
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>) {
          return fmt::format("{}", item);
        } else if constexpr (std::is_same_v<T, Quat>) {
          return fmt::format("({} {} {} {})", item.x, item.y, item.z, item.w);
        } else {
          std::string text = "(";
          // A space goes before each component but the first, so a vector of 1, 2 and 3 shows as
          // (1 2 3).
          for (int i = 0; i < T::length(); ++i) text += fmt::format("{}{}", i ? " " : "", item[i]);
          return text + ")";
        }
      },
      value.Raw());
}

std::string Show(const NetValues& values) {
  std::string text;
  // A shown value is never empty, so an empty text means the first item. The string hi and 3 give
  // "hi" 3, and no values give nothing, as in playHorn().
  for (const NetValue& value : values.items) text += (text.empty() ? "" : " ") + Show(value);
  return text;
}

Player::Player(Service& service, std::string nickname) : client(service.Dialer()) {
  client.SetNickname(nickname);
  // The client and its events keep this player's address, so a Player must not move once made.
  client.SetTraffic(this);
  RoomEvents& events = client.Events();
  events.reachedMaster.Subscribe(this, [this] { seen.push_back("reached master"); });
  // Causes and refusals are written as their numbers, which the tests compare, so renumbering
  // those enums changes the expected lines.
  events.disconnected.Subscribe(
      this, [this](DisconnectCause cause) { seen.push_back(fmt::format("disconnected {}", static_cast<int>(cause))); });
  events.joinedLobby.Subscribe(this, [this] { seen.push_back("joined lobby"); });
  events.leftLobby.Subscribe(this, [this] { seen.push_back("left lobby"); });
  events.roomListChanged.Subscribe(this, [this](const std::vector<RoomInfo>& rooms) {
    for (const RoomInfo& room : rooms) {
      // Suffixes come in a fixed order, as in "listed Duel 0/2 locked removed".
      seen.push_back(fmt::format("listed {} {}/{}{}{}{}", room.name, room.playerCount, room.maxPlayers,
                                 room.open ? "" : " closed", room.hasPassword ? " locked" : "",
                                 room.removed ? " removed" : ""));
    }
  });
  events.joinedRoom.Subscribe(this, [this] { seen.push_back("joined " + client.Room().name); });
  events.leftRoom.Subscribe(this, [this] { seen.push_back("left room"); });
  events.createFailed.Subscribe(this, [this](RoomRefusal refusal) {
    seen.push_back(fmt::format("create failed {}", static_cast<int>(refusal)));
  });
  events.joinFailed.Subscribe(
      this, [this](RoomRefusal refusal) { seen.push_back(fmt::format("join failed {}", static_cast<int>(refusal))); });
  events.randomJoinFailed.Subscribe(this, [this](RoomRefusal refusal) {
    seen.push_back(fmt::format("random join failed {}", static_cast<int>(refusal)));
  });
  events.playerEntered.Subscribe(
      this, [this](const RoomPlayer& player) { seen.push_back(fmt::format("entered {}", player.nickname)); });
  events.playerLeft.Subscribe(
      this, [this](const RoomPlayer& player) { seen.push_back(fmt::format("left {}", player.nickname)); });
  events.masterSwitched.Subscribe(
      this, [this](const RoomPlayer& player) { seen.push_back(fmt::format("master {}", player.nickname)); });
  events.roomPropertiesChanged.Subscribe(this, [this](const NetProperties& changes) {
    // One line for each key: a write of l and w gives two lines.
    for (const auto& [key, value] : changes.items) seen.push_back(fmt::format("room {}={}", key, Show(value)));
  });
  events.playerPropertiesChanged.Subscribe(this, [this](const RoomPlayer& player, const NetProperties& changes) {
    for (const auto& [key, value] : changes.items) {
      seen.push_back(fmt::format("player {} {}={}", player.nickname, key, Show(value)));
    }
  });
}

std::vector<std::string> Player::Traffic() const {
  std::vector<std::string> lines;
  for (const std::string& line : seen) {
    // Lines are picked by how they begin, so joins, samples and a player's own property changes
    // stay out.
    if (line.starts_with("call ") || line.starts_with("create ") || line.starts_with("room ")) lines.push_back(line);
  }
  return lines;
}

// Compares whole lines, and looks back to the start unless the test has cleared them.
bool Player::Saw(const std::string& line) const { return std::ranges::find(seen, line) != seen.end(); }

void Player::Call(ViewId view, const std::string& name, To to, NetValues arguments) {
  ASSERT_TRUE(client.SendToRoom(rooms::Call{view, name, static_cast<std::uint8_t>(to), 0, std::move(arguments)}));
}

void Player::OnCreated(const Created& created) {
  seen.push_back(fmt::format("create {} {} by {}{}", created.object.view, created.object.path, created.creator.nickname,
                             created.object.forRoom ? " for the room" : ""));
}
void Player::OnDestroyed(ViewId view) { seen.push_back(fmt::format("destroyed {}", view)); }
void Player::OnCall(const CallMade& call, const Sender& sender) {
  // A buffered call can arrive after its sender has left the room. The sender then shows as "?",
  // but its user id must still come along.
  const RoomPlayer* player = client.FindPlayer(sender.number);
  if (player) EXPECT_EQ(player->userId, sender.userId);
  if (!player) EXPECT_FALSE(sender.userId.empty());
  seen.push_back(fmt::format("call {}({}) from {}{}", call.name, Show(call.arguments), player ? player->nickname : "?",
                             sender.wasMaster ? " master" : ""));
}
void Player::OnSample(const Sample& sample) {
  seen.push_back(fmt::format("sample {} {}", sample.view, Show(sample.values)));
}
void Player::OnSceneLoad(const std::string& name) { seen.push_back("load " + name); }
void Player::OnPlayerLeft(const RoomPlayer&) {}
void Player::OnRoomLeft() {}

bool PumpUntil(const std::vector<Player*>& players, const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Deliver comes first and the deadline last, so the condition is checked at least once and
    // news from the final round still counts.
    for (Player* player : players) player->client.Deliver();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void Pump(const std::vector<Player*>& players, double seconds) {
  (void)PumpUntil(players, [] { return false; }, seconds);
}

// A deque keeps its elements in place when it grows at the end, so earlier references stay valid.
Player& RoomsTest::Add(const std::string& nickname) { return players.emplace_back(service, nickname); }

std::vector<Player*> RoomsTest::All() {
  std::vector<Player*> all;
  for (Player& player : players) all.push_back(&player);
  return all;
}

Player& RoomsTest::Connected(const std::string& nickname, const std::string& version) {
  Player& player = Add(nickname);
  // ASSERT_TRUE returns without a value, which a function returning a reference cannot do, so the
  // helpers use EXPECT_TRUE.
  EXPECT_TRUE(player.client.Connect(version));
  EXPECT_TRUE(PumpUntil(All(), [&] { return player.client.State() == RoomsState::OnMaster; }));
  return player;
}

Player& RoomsTest::InHall(const std::string& nickname, RoomOptions options) {
  Player& player = Connected(nickname);
  // Only the first player added creates the room and uses the options. For later ones they are
  // ignored.
  if (players.size() == 1) {
    EXPECT_TRUE(player.client.Create("Hall", std::move(options)));
  } else {
    EXPECT_TRUE(player.client.Join("Hall", ""));
  }
  EXPECT_TRUE(PumpUntil(All(), [&] { return player.client.State() == RoomsState::InRoom; }));
  // Everyone already there has heard of the newcomer.
  EXPECT_TRUE(PumpUntil(All(), [&] {
    return std::ranges::all_of(players, [&](const Player& other) {
      return other.client.State() != RoomsState::InRoom || other.client.FindPlayer(player.Number());
    });
  }));
  return player;
}

}  // namespace tavix::services::rooms
