/*
 * Holds the connected clients and their rooms in memory and acts on one message at a time.
 * OnMessage finds the sender, decodes the message, checks its lane and the greeting, and passes it
 * to a Handling, whose overloads change the Room and tell its members. Room also stores creations
 * and buffered calls, which Enter replays to a joiner in the order they came. Leaving,
 * disconnecting and the expiry of kept seats can each lead to CloseIfEmpty, the one place that
 * erases a room. Nothing here takes a lock, so calls must come one at a time.
 */
#include "services/rooms/room_server.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "platform/network_view.h"

namespace tavix::services::rooms {

using transport::Lane;
using transport::PeerId;
using transport::Peers;

namespace {

// Refuse sends these values as Refused::request, where 0, 1 and 2 mean create, join and random
// join, so their order is part of the protocol.
enum class Request : std::uint8_t { Create, Join, Random };

/// The lobby's first list comes in parts of this many rooms, well within what a message may hold.
constexpr std::size_t RoomsPerList = 100;

char Lower(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }

}  // namespace

bool SamePassword(std::string_view typed, std::string_view kept) {
  // The lengths must agree, and only A to Z are folded: "Abc" matches "aBC", but a letter outside
  // ASCII has to be typed in its own case.
  return std::ranges::equal(typed, kept, {}, Lower, Lower);
}

struct RoomServer::Client {
  PeerId peer = 0;
  // DropSilent measures connectedAt until the client has greeted, and lastHeard from then on.
  double connectedAt = 0, lastHeard = 0;
  bool greeted = false;
  bool inLobby = false;
  std::string userId;
  std::string version;
  // Not owned. It cannot dangle, because a room with players is not closed and Leave clears this
  // before it may close the room.
  Room* room = nullptr;
  // 0 outside a room. Members are numbered from 1, so 0 is free to mean the room, or nobody,
  // elsewhere.
  int number = 0;
  std::string seat;
};

/// A view that a player created. Scene views are not listed: the master owns them all.
struct ViewRecord {
  int owner = 0;
  bool forRoom = false;
};

/// Whose kept calls they are: a member's number, or one of these.
enum : int { RoomsOwn = 0, Departed = -1 };

/// A kept call or creation.
struct Kept {
  std::int64_t view = 0;
  std::variant<Created, CallMade> message;
  std::size_t bytes = 0;
  std::optional<int> keeper;  ///< None for a creation.
};

/// The calls kept for one keeper, by the order they came in.
struct Keeper {
  // The three fields change together, in Enlist and Delist: each id is in `all` and under its
  // view, and `bytes` is the sum over those entries.
  std::set<std::uint64_t> all;
  std::map<std::int64_t, std::set<std::uint64_t>> byView;
  std::size_t bytes = 0;
};

/// Whether `properties` would stay within bounds after `changes`.
bool Fits(const NetProperties& properties, const NetProperties& changes) {
  // A key already present, or a change to nothing, adds none, and neither lowers the count. With
  // 255 keys, one new key gives 256 and passes; two give 257, and the whole change is turned down.
  std::size_t added = 0;
  for (const auto& [key, value] : changes.items) added += properties.Has(key) || value.IsNothing() ? 0 : 1;
  return properties.items.size() + added <= MostProperties;
}

struct RoomServer::Room {
  // Together these are the room's key in rooms_, and CloseIfEmpty erases by them, so they must not
  // change while the room lives.
  std::string name, version;
  // The real text, which JoinRoom compares. The property under RoomPasswordKey, which clients
  // receive, just marks whether there is one.
  std::string password;
  int maxPlayers = 0;
  bool open = true, visible = true;
  // The property keys that the lobby is shown and that a random join may match on.
  std::vector<std::string> listed;
  std::set<std::string> expected;
  /// Players who left as inactive, by user id, with the time they left.
  std::map<std::string, double> inactive;
  NetProperties properties;
  std::map<int, RoomPlayer> players;
  // Has the same keys as `players`; Enter and Leave change both.
  std::map<int, PeerId> peers;
  // Only goes up, so a number names one member for the whole life of the room. Master and the id
  // ranges of views rely on that.
  int nextNumber = 1;
  std::map<std::int64_t, ViewRecord> views;
  /// In the order a joiner gets them.
  std::map<std::uint64_t, Kept> kept;
  std::uint64_t nextKept = 0;
  // A keeper has an entry only while it has calls; Delist removes it with the last one.
  std::map<int, Keeper> keepers;
  bool wasListed = false;

  void Keep(Created created) {
    const std::int64_t view = created.object.view;
    kept.emplace(nextKept++, Kept{view, std::move(created)});
  }

  // The call counts at its encoded size. It must be in `kept` before Trim runs, since Trim may
  // drop this very call, and Drop looks it up there.
  void Keep(CallMade call, int keeper) {
    const std::int64_t view = call.view;
    const std::size_t bytes = Encode(call).body.size();
    Enlist(nextKept, view, keeper, bytes);
    kept.emplace(nextKept++, Kept{view, std::move(call), bytes, keeper});
    Trim(keeper, view);
  }

  /// Whose a call on `view` from `sender` is to be.
  int KeeperOf(int sender, std::int64_t view) const { return sender == Master() && IsShared(view) ? RoomsOwn : sender; }
  // Negative ids belong to the scene and are shared without a record. Positive ones are shared if
  // they were created for the room; an unknown id is not.
  bool IsShared(std::int64_t view) const {
    const auto found = views.find(view);
    return view < 0 || (found != views.end() && found->second.forRoom);
  }

  /// A leaver's calls on shared views stay with those of all who have left; the rest go.
  void Depart(int number) {
    // Works on a copy of the ids, because Delist shrinks the set and removes the keeper with its
    // last call. A call that stays is enlisted again under its old id, so it keeps its place in
    // the replay. All leavers share the bounds of Departed, so Trim may push out calls of earlier
    // ones.
    const auto found = keepers.find(number);
    if (found == keepers.end()) return;
    const std::set<std::uint64_t> leaving = found->second.all;
    for (const std::uint64_t id : leaving) {
      Kept& entry = kept.at(id);
      const bool stays = IsShared(entry.view);
      const std::int64_t view = entry.view;
      const std::size_t bytes = entry.bytes;
      Delist(id);
      if (!stays) {
        kept.erase(id);
        continue;
      }
      entry.keeper = Departed;
      Enlist(id, view, Departed, bytes);
      Trim(Departed, view);
    }
  }

  template <class Predicate>
  void Unkeep(Predicate predicate) {
    // Delist touches the keepers' lists but not `kept`, so it may run inside this pass. It has to
    // come before the entry goes, as it reads keeper, view and size from it.
    std::erase_if(kept, [&](const auto& entry) {
      if (!predicate(entry.second)) return false;
      Delist(entry.first);
      return true;
    });
  }

  void Enlist(std::uint64_t id, std::int64_t view, int keeper, std::size_t bytes) {
    Keeper& calls = keepers[keeper];
    calls.all.insert(id);
    calls.byView[view].insert(id);
    calls.bytes += bytes;
  }
  /// Out of its keeper's lists, still kept.
  void Delist(std::uint64_t id) {
    // Creations have no keeper and are in no list, so for them there is nothing to do.
    const Kept& entry = kept.at(id);
    if (!entry.keeper) return;
    const auto found = keepers.find(*entry.keeper);
    Keeper& calls = found->second;
    calls.all.erase(id);
    calls.bytes -= entry.bytes;
    const auto view = calls.byView.find(entry.view);
    view->second.erase(id);
    if (view->second.empty()) calls.byView.erase(view);
    if (calls.all.empty()) keepers.erase(found);
  }
  void Drop(std::uint64_t id) {
    Delist(id);
    kept.erase(id);
  }
  /// The keeper's oldest go until it is within its bounds again.
  void Trim(int keeper, std::int64_t view) {
    // The bound of the view is tried first, so a flood on one view pushes out that view's calls
    // before others: with 256 calls on it, a 257th drops the oldest there. Each pass looks the
    // keeper up anew, because Drop may have erased it. A single call above the byte bound drops
    // itself, and the loop ends as its keeper is gone.
    for (;;) {
      const auto found = keepers.find(keeper);
      if (found == keepers.end()) return;
      const Keeper& calls = found->second;
      const auto onView = calls.byView.find(view);
      if (onView != calls.byView.end() && onView->second.size() > MostBufferedPerView) {
        Drop(*onView->second.begin());
      } else if (calls.all.size() > MostBufferedPerSender || calls.bytes > MostBufferedBytesPerSender) {
        Drop(*calls.all.begin());
      } else {
        return;
      }
    }
  }

  // The lowest number, hence whoever has sat here longest: when 1 leaves 1, 2 and 3, the master is
  // 2. Someone who comes back to a kept seat gets a new number and goes to the end of the line.
  int Master() const { return players.empty() ? 0 : players.begin()->first; }

  // Seats left for this user, whose own reservation is not counted against them. An expected user
  // who is also inactive counts once, in the second loop. Take 4 seats, 2 players, B expected but
  // absent and C inactive: a stranger finds 4 - 2 - 2 = 0, while B finds 4 - 2 - 1 = 1.
  int FreeSeats(const std::string& userId) const {
    int reserved = 0;
    for (const std::string& user : expected) {
      if (user == userId || inactive.contains(user)) continue;
      const bool present = std::ranges::any_of(players, [&](const auto& entry) { return entry.second.userId == user; });
      reserved += present ? 0 : 1;
    }
    for (const auto& [user, since] : inactive) reserved += user == userId ? 0 : 1;
    return maxPlayers - static_cast<int>(players.size()) - reserved;
  }

  bool KeepsSeatFor(const std::string& userId) const { return expected.contains(userId) || inactive.contains(userId); }

  // The lobby gets just the listed properties, and a hidden room marked as removed; a joiner gets
  // every property.
  RoomInfo Info(bool forLobby) const {
    RoomInfo info{name, static_cast<int>(players.size()), maxPlayers, open, visible, !password.empty()};
    for (const auto& [key, value] : properties.items) {
      if (!forLobby || std::ranges::find(listed, key) != listed.end()) info.properties.Set(key, value);
    }
    info.removed = forLobby && !visible;
    return info;
  }

  bool OwnsView(int number, std::int64_t view) const {
    if (view < 0) return number == Master();
    const auto found = views.find(view);
    if (found == views.end()) return false;
    return found->second.forRoom ? number == Master() : found->second.owner == number;
  }
};

/// One message from one client, with what answering it needs.
struct RoomServer::Handling {
  RoomServer& server;
  Peers& peers;
  Client& client;

  void Send(PeerId peer, const ServerMessage& message) const { peers.Send(peer, LaneOf(message), Encode(message)); }
  void Answer(const ServerMessage& message) const { Send(client.peer, message); }

  /// To every member of the room, or every member but one.
  void Tell(const Room& room, const ServerMessage& message, int except = 0) const {
    // Encoded once for all receivers. The default `except` of 0 matches no member, so everybody is
    // told.
    const transport::Message encoded = Encode(message);
    for (const auto& [number, peer] : room.peers) {
      if (number != except) peers.Send(peer, LaneOf(message), encoded);
    }
  }

  /// The lobby of the room's version learns what changed in its entry.
  void List(Room& room, bool gone = false) const {
    // A removal goes out only if the lobby was told of the room before. A room created hidden
    // sends nothing; one hidden later sends a single removal and then stays quiet until it is
    // shown again.
    RoomInfo entry = room.Info(true);
    entry.removed |= gone;
    if (entry.removed && !room.wasListed) return;
    room.wasListed = !entry.removed;
    const ServerMessage message = RoomList{{std::move(entry)}};
    const transport::Message encoded = Encode(message);
    for (const auto& [peer, other] : server.clients_) {
      if (other->inLobby && other->version == room.version) peers.Send(peer, Lane::Reliable, encoded);
    }
  }

  Room* FindRoom(const std::string& name) const {
    const auto found = server.rooms_.find({client.version, name});
    return found == server.rooms_.end() ? nullptr : found->second.get();
  }

  std::string FreshName() const {
    for (;;) {
      // Eight hex digits from the low 32 bits, drawn again while a room of this version has the
      // name. Rooms of different versions may share a name.
      std::string name = fmt::format("{:08X}", server.random_() & 0xFFFFFFFFu);
      if (!FindRoom(name)) return name;
    }
  }

  // Each returns false for a message that its sender could not have sent in good faith.

  bool operator()(const Hello& hello) const {
    // A second hello is rejected, so version and user id stay fixed for the connection. The id is
    // drawn here, not taken from the client, and kept seats are found by it.
    if (client.greeted || hello.version.size() > LongestName) return false;
    client.greeted = true;
    client.version = hello.version;
    client.userId = fmt::format("{:016x}", server.random_());
    Answer(Welcome{client.userId, hello.clientTime, peers.Now()});
    return true;
  }

  bool operator()(const Ping& ping) const {
    Answer(Pong{ping.clientTime, peers.Now()});
    return true;
  }

  bool operator()(const JoinLobby&) const {
    if (client.room || client.inLobby) return true;
    client.inLobby = true;
    Answer(LobbyJoined{});
    // Full parts go out as they fill, then the rest: 250 rooms make lists of 100, 100 and 50, and
    // 200 make two. With no rooms, one empty list is still sent, so the client gets an answer.
    RoomList list;
    bool sent = false;
    for (const auto& [key, room] : server.rooms_) {
      if (room->version != client.version || !room->visible) continue;
      list.rooms.push_back(room->Info(true));
      if (list.rooms.size() < RoomsPerList) continue;
      Answer(std::exchange(list, {}));
      sent = true;
    }
    if (!sent || !list.rooms.empty()) Answer(list);
    return true;
  }

  bool operator()(const CreateRoom& create) const {
    if (client.room) return Refuse(Request::Create, RoomRefusal::Invalid);
    const RoomOptions& options = create.options;
    if (create.name.size() > LongestRoomName || options.maxPlayers < 1 || options.maxPlayers > MostPlayers ||
        options.properties.items.size() > MostProperties || create.player.properties.items.size() > MostProperties) {
      return Refuse(Request::Create, RoomRefusal::Invalid);
    }
    const std::string name = create.name.empty() ? FreshName() : create.name;
    if (FindRoom(name)) return Refuse(Request::Create, RoomRefusal::NameTaken);

    auto room = std::make_unique<Room>();
    room->name = name;
    room->version = client.version;
    room->maxPlayers = options.maxPlayers;
    room->open = options.open;
    room->visible = options.visible;
    room->listed = options.listed;
    room->expected = {options.expectedUsers.begin(), options.expectedUsers.end()};
    room->properties = options.properties;
    // The password is taken out of the properties and a mark put in its place before Enter, whose
    // Info copies the properties to clients.
    room->password = options.properties[RoomPasswordKey].As<std::string>().value_or("");
    room->properties.Set(RoomPasswordKey, std::string(room->password.empty() ? "" : "*"));
    Room& created = *server.rooms_.emplace(std::pair{client.version, name}, std::move(room)).first->second;
    Enter(created, create.player);
    return true;
  }

  bool operator()(const JoinRoom& join) const {
    if (client.room) return Refuse(Request::Join, RoomRefusal::Invalid);
    if (join.player.properties.items.size() > MostProperties) return Refuse(Request::Join, RoomRefusal::Invalid);
    Room* room = FindRoom(join.name);
    if (!room) return Refuse(Request::Join, RoomRefusal::NotFound);
    // A kept or expected seat waives the password, but not a closed room. It also helps against a
    // full one, as FreeSeats leaves out this user's own reservation.
    const bool expected = room->KeepsSeatFor(client.userId);
    if (!room->open) return Refuse(Request::Join, RoomRefusal::Closed);
    if (room->FreeSeats(client.userId) <= 0) return Refuse(Request::Join, RoomRefusal::Full);
    if (!expected && !room->password.empty() && !SamePassword(join.password, room->password)) {
      return Refuse(Request::Join, RoomRefusal::WrongPassword);
    }
    Enter(*room, join.player);
    return true;
  }

  bool operator()(const JoinRandom& join) const {
    if (client.room || join.player.properties.items.size() > MostProperties) {
      return Refuse(Request::Random, RoomRefusal::Invalid);
    }
    for (const auto& [key, room] : server.rooms_) {
      if (room->version != client.version || !room->open || !room->visible || !room->password.empty() ||
          room->FreeSeats(client.userId) <= 0) {
        continue;
      }
      // A wanted key has to be listed as well as equal. With nothing wanted, the first open room
      // in order of name is taken.
      const bool matches = std::ranges::all_of(join.wanted.items, [&](const auto& wanted) {
        return std::ranges::find(room->listed, wanted.first) != room->listed.end() &&
               room->properties[wanted.first] == wanted.second;
      });
      if (matches) {
        // Enter may erase other rooms through GiveUpKeptSeats, so the loop over rooms_ must end
        // here.
        Enter(*room, join.player);
        return true;
      }
    }
    return Refuse(Request::Random, RoomRefusal::NotFound);
  }

  /// Also calls off a join: the answer follows that of the join.
  bool operator()(const LeaveRoom& leave) const {
    if (client.room) server.Leave(peers, client, leave.inactive);
    client.inLobby = false;
    Answer(RoomLeft{});
    return true;
  }

  bool operator()(const SetProperties& set) const {
    Room* room = client.room;
    if (!room) return true;
    NetProperties changes = set.changes;
    if (set.player == 0) {
      // Ignored rather than rejected: the sender may have been master, or the member present, when
      // the message was sent.
      if (client.number != room->Master()) return true;
      // The mark for the password is not open to change; the password itself stays as it was at
      // creation.
      changes.items.erase(RoomPasswordKey);
      if (changes.items.empty() || !Fits(room->properties, changes)) return true;
      // Found out before `changes` is moved into the message. The lobby hears only of changes to
      // listed keys.
      const bool listedChanged = std::ranges::any_of(changes.items, [&](const auto& change) {
        return std::ranges::find(room->listed, change.first) != room->listed.end();
      });
      room->properties.Merge(changes);
      Tell(*room, PropertiesChanged{0, std::move(changes)});
      if (listedChanged) List(*room);
      return true;
    }
    const auto player = room->players.find(set.player);
    if (player == room->players.end()) return true;
    if ((set.player != client.number && client.number != room->Master()) || !Fits(player->second.properties, changes)) {
      return true;
    }
    player->second.properties.Merge(changes);
    Tell(*room, PropertiesChanged{set.player, std::move(changes)});
    return true;
  }

  bool operator()(const SetFlags& flags) const {
    Room* room = client.room;
    if (!room || client.number != room->Master()) return true;
    if (flags.open <= 1) room->open = flags.open == 1;
    if (flags.visible <= 1) room->visible = flags.visible == 1;
    Tell(*room, FlagsChanged{room->open, room->visible});
    List(*room);
    return true;
  }

  bool operator()(const Call& call) const {
    Room* room = client.room;
    // The range is checked before the cast to To. A call on an unknown view is merely ignored,
    // since the view may have been destroyed while the call was under way.
    if (call.to > static_cast<std::uint8_t>(To::AllBufferedViaServer) || call.name.size() > LongestName) return false;
    if (!room || call.view == 0 || (call.view > 0 && !room->views.contains(call.view))) return true;
    const auto to = static_cast<To>(call.to);
    const int master = room->Master();
    // Role and ownership are fixed now, so a call replayed to later joiners still tells what its
    // sender was when making it.
    CallMade made{call.view,
                  call.name,
                  client.number,
                  client.userId,
                  client.number == master,
                  room->OwnsView(client.number, call.view),
                  call.arguments};
    // A named receiver overrides `to`, and such a call is not kept.
    if (call.onlyPlayer != 0) {
      const auto peer = room->peers.find(call.onlyPlayer);
      if (peer != room->peers.end()) Send(peer->second, made);
      return true;
    }
    // In the two ViaServer kinds the sender gets its own call back, in the same order as the
    // others; in the rest it is left out.
    const bool viaServer = to == To::AllViaServer || to == To::AllBufferedViaServer;
    const bool buffered = to == To::AllBuffered || to == To::OthersBuffered || to == To::AllBufferedViaServer;
    Tell(*room, made, viaServer ? 0 : client.number);
    if (buffered) room->Keep(std::move(made), room->KeeperOf(client.number, call.view));
    return true;
  }

  bool operator()(const Create& create) const {
    Room* room = client.room;
    if (!room) return true;
    // Player 3 may use ids 3,000,001 to 3,999,999. An id outside the sender's range, or one in
    // use, is rejected; going past a limit on the number of objects is merely ignored.
    const std::int64_t first = std::int64_t{client.number} * ViewsPerPlayer;
    if (create.view <= first || create.view >= first + ViewsPerPlayer || room->views.contains(create.view) ||
        create.path.size() > LongestName) {
      return false;
    }
    const int master = room->Master();
    // Views are ordered by id, so a member's own lie side by side and can be counted between the
    // two ends of their range. Those made for the room count too.
    const auto own = std::distance(room->views.lower_bound(first), room->views.lower_bound(first + ViewsPerPlayer));
    if ((create.forRoom && client.number != master) || room->views.size() >= MostViews ||
        static_cast<std::size_t>(own) >= MostViewsPerMember) {
      return true;
    }
    room->views[create.view] = {client.number, create.forRoom};
    Created created{create, client.number, room->players.at(client.number)};
    Tell(*room, created, client.number);
    room->Keep(std::move(created));
    return true;
  }

  bool operator()(const Destroy& destroy) const {
    Room* room = client.room;
    if (!room || destroy.view <= 0 || !room->OwnsView(client.number, destroy.view)) return true;
    server.Forget(*room, destroy.view);
    Tell(*room, Destroyed{destroy.view}, client.number);
    return true;
  }

  bool operator()(const DropBuffered& drop) const {
    Room* room = client.room;
    if (!room || !room->OwnsView(client.number, drop.view)) return true;
    // Clears matching calls whoever sent them, but spares the view's creation, which later joiners
    // still need.
    room->Unkeep([&](const Kept& kept) {
      const auto* call = std::get_if<CallMade>(&kept.message);
      return kept.view == drop.view && call && call->name == drop.name;
    });
    return true;
  }

  bool operator()(const State& state) const {
    Room* room = client.room;
    if (!room || !room->OwnsView(client.number, state.view)) return true;
    // Samples are passed on and not kept, so a joiner sees none until the owner sends the next.
    Tell(*room, Sample{state.view, client.number, state.serial, state.values}, client.number);
    return true;
  }

  bool operator()(const LoadScene& load) const {
    Room* room = client.room;
    if (!room || client.number != room->Master()) return true;
    Tell(*room, SceneLoadStarted{load.name}, client.number);
    return true;
  }

  bool operator()(const AskAboutSeat& ask) const {
    // Version, room and seat come from the server's own record, not from the message. Without a
    // witness an answer still goes out, so that the ticket is settled.
    const std::string room = client.room ? client.room->name : std::string();
    Answer(SeatVouched{ask.ticket, server.witness_ ? server.witness_(client.version, room, client.seat, ask.question)
                                                   : std::string()});
    return true;
  }

  bool Refuse(Request request, RoomRefusal refusal) const {
    Answer(Refused{static_cast<std::uint8_t>(request), static_cast<std::uint8_t>(refusal)});
    return true;
  }

  void Enter(Room& room, const Newcomer& arrival) const {
    // This room is excepted because the arrival's kept seat may be all that holds it open; giving
    // that up first would erase the room being entered.
    server.GiveUpKeptSeats(peers, client, &room);
    const int number = room.nextNumber++;
    const RoomPlayer player{number, client.userId, arrival.nickname, arrival.properties};
    room.players[number] = player;
    room.peers[number] = client.peer;
    room.inactive.erase(client.userId);
    client.room = &room;
    client.number = number;
    // Counted over the whole server, so each entry gets a new seat name, even when the same player
    // returns to the same room.
    client.seat = fmt::format("{}", ++server.lastSeat_);
    client.inLobby = false;

    Joined joined{room.Info(false), {}, number};
    for (const auto& [other, member] : room.players) joined.players.push_back(member);
    Answer(joined);
    const int master = room.Master();
    // Comes after Joined, so the newcomer knows the members, and goes by rising id, so a creation
    // precedes the calls on its object. A room's object is first given to the present master, as
    // the one who created it may have left.
    for (auto& [id, kept] : room.kept) {
      if (auto* created = std::get_if<Created>(&kept.message); created && created->object.forRoom)
        created->owner = master;
      std::visit([&](const auto& message) { Answer(message); }, kept.message);
    }
    Tell(room, PlayerEntered{player}, number);
    List(room);
  }
};

RoomServer::RoomServer(double greetingSeconds, double quietSeconds, double inactiveSeconds)
    : random_(std::random_device{}()),
      greetingSeconds_(greetingSeconds),
      quietSeconds_(quietSeconds),
      inactiveSeconds_(inactiveSeconds) {}
// Defined here because Client and Room are incomplete in the header, and destroying their
// unique_ptrs needs the full types.
RoomServer::~RoomServer() = default;

void RoomServer::OnConnect(Peers& peers, PeerId peer) {
  DropSilent(peers);
  clients_[peer] = std::make_unique<Client>(Client{peer, peers.Now(), peers.Now()});
}

void RoomServer::DropSilent(Peers& peers) {
  // Runs on connects and messages; there is no timer. With 10 seconds to greet it sweeps at most
  // once a second, with 0.2 at most every 0.2 seconds. A clock reading earlier than the last sweep
  // sweeps at once.
  const double now = peers.Now();
  if (now - lastSweep_ < std::min(1.0, greetingSeconds_) && now >= lastSweep_) return;
  lastSweep_ = now;
  // Collected first and dropped afterwards, so that clients_ may change during the drops. The
  // rooms below are handled likewise, since CloseIfEmpty erases from rooms_.
  std::vector<PeerId> silent;
  for (const auto& [peer, client] : clients_) {
    const bool late =
        client->greeted ? now - client->lastHeard > quietSeconds_ : now - client->connectedAt > greetingSeconds_;
    if (late) silent.push_back(peer);
  }
  for (const PeerId peer : silent) peers.Drop(peer);

  std::vector<Room*> expired;
  for (const auto& [key, room] : rooms_) {
    if (std::erase_if(room->inactive, [&](const auto& seat) { return now - seat.second >= inactiveSeconds_; }) > 0) {
      expired.push_back(room.get());
    }
  }
  for (Room* room : expired) CloseIfEmpty(peers, *room);
}

void RoomServer::GiveUpKeptSeats(Peers& peers, const Client& client, const Room* except) {
  std::vector<Room*> given;
  for (const auto& [key, room] : rooms_) {
    if (room.get() != except && room->inactive.erase(client.userId) > 0) given.push_back(room.get());
  }
  for (Room* room : given) CloseIfEmpty(peers, *room);
}

void RoomServer::CloseIfEmpty(Peers& peers, Room& room) {
  // A kept seat alone holds the room open. If the room does close, the caller's reference is dead
  // on return.
  if (!room.players.empty() || !room.inactive.empty()) return;
  // Handling needs a client, but List does not use it, so an empty one will do.
  Client nobody;
  Handling{*this, peers, nobody}.List(room, true);
  rooms_.erase({room.version, room.name});
}

bool RoomServer::OnMessage(Peers& peers, PeerId peer, transport::Lane lane, const transport::Message& message) {
  DropSilent(peers);
  // Looked up after the sweep, which may have dropped this very sender. lastHeard is set after it
  // too, so a message that comes too late does not save its connection.
  const auto found = clients_.find(peer);
  if (found == clients_.end()) return false;
  Client& client = *found->second;
  client.lastHeard = peers.Now();
  std::optional<ClientMessage> decoded = DecodeClientMessage(message);
  // The sender must use the lane that LaneOf gives for the type, just as the server does when it
  // sends.
  if (!decoded || LaneOf(*decoded) != lane) return false;
  if (!client.greeted && !std::holds_alternative<Hello>(*decoded)) return false;
  return std::visit(Handling{*this, peers, client}, *decoded);
}

void RoomServer::OnDisconnect(Peers& peers, PeerId peer) {
  const auto found = clients_.find(peer);
  if (found == clients_.end()) return;
  if (found->second->room) Leave(peers, *found->second);
  // A disconnected player keeps no seat anywhere. This needs the user id, so the client is erased
  // last.
  GiveUpKeptSeats(peers, *found->second);
  clients_.erase(found);
}

void RoomServer::Leave(Peers& peers, Client& client, bool inactive) {
  Room& room = *client.room;
  const int number = client.number;
  if (inactive) room.inactive[client.userId] = peers.Now();
  room.players.erase(number);
  room.peers.erase(number);
  client.room = nullptr;
  client.number = 0;
  // The callback gets a view of client.seat, which is cleared right after, so it must copy the
  // name if it wants to keep it.
  if (seatEnded_) seatEnded_(client.seat);
  client.seat.clear();
  room.Depart(number);
  // The leaver's own objects go, with everything kept on them, including other members' calls. No
  // Destroyed is sent for them; the members are told just PlayerLeft. Objects made for the room
  // stay and pass to the next master.
  std::vector<std::int64_t> gone;
  for (const auto& [view, record] : room.views) {
    if (!record.forRoom && record.owner == number) gone.push_back(view);
  }
  for (const std::int64_t view : gone) Forget(room, view);

  // With nobody left to tell, the room may be erased here, so it must not be used afterwards.
  if (room.players.empty() && room.inactive.empty()) return CloseIfEmpty(peers, room);
  const Handling handling{*this, peers, client};
  handling.Tell(room, PlayerLeft{number});
  handling.List(room);
}

void RoomServer::Forget(Room& room, std::int64_t view) {
  room.views.erase(view);
  room.Unkeep([view](const Kept& kept) { return kept.view == view; });
}

}  // namespace tavix::services::rooms
