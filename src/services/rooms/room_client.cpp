/*
 * Runs one player's connection to the rooms service as a state machine driven by Deliver, once a
 * frame. Requests check state_, move it on and send a message; the service's reply arrives later
 * through Read, waits in pending_ and is handled by Apply, which raises the events. Samples take a
 * side path, where a newer one replaces one that waits, while pongs and seat answers skip the
 * queue. players_ stays sorted by number, and its first entry is the master. Closing the link
 * empties the queues and leaves the room or lobby before disconnected is raised.
 */
#include "services/rooms/room_client.h"

#include <algorithm>

#include "platform/log.h"

namespace tavix {
namespace services::rooms {
namespace {

using transport::Arrival;
using transport::Ending;

RoomClient* current = nullptr;

/// A clock sample from a round trip longer than this says little.
constexpr double UsefulRoundTrip = 1.0;
// The first six pings go out half a second apart, to find a short round trip soon; after the
// sixth, the gap is five seconds.
constexpr double FirstPingsApart = 0.5, PingsApart = 5;
constexpr int FirstPings = 6;
/// Seconds from Connect to the service's welcome.
constexpr double ConnectPatience = 10;

// Joins several lambdas into one visitor for std::visit. A variant type that none of them accepts
// fails to compile, so a new message kind cannot be forgotten in Apply.
template <class... Functions>
struct Overloaded : Functions... {
  using Functions::operator()...;
};

}  // namespace

RoomEvents& GlobalRoomEvents() {
  static RoomEvents events;
  return events;
}

// Events start out on the client's own object, so that several clients can run side by side
// without hearing each other. MakeCurrent moves them to the global one, and handlers added to the
// own object before that hear nothing more.
RoomClient::RoomClient(Dialer dial)
    : ownEvents_(std::make_unique<RoomEvents>()), events_(ownEvents_.get()), dial_(std::move(dial)) {}

RoomClient::~RoomClient() {
  // Another client may have become current since, and must stay so.
  if (current == this) current = nullptr;
}

void RoomClient::MakeCurrent() {
  current = this;
  events_ = &GlobalRoomEvents();
}

RoomClient* RoomClient::Current() { return current; }

// Requests

bool RoomClient::Connect(std::string version) {
  // True means that the attempt has begun, not that it succeeded. Success shows as reachedMaster
  // and failure as disconnected, both out of Deliver.
  if (state_ != RoomsState::Disconnected) return false;
  version_ = std::move(version);
  // A pause or messages left from an earlier connection would hold up or confuse the new one.
  paused_ = false;
  pending_.clear();
  samples_.clear();
  state_ = RoomsState::Connecting;
  connectDeadline_ = ClockNow() + ConnectPatience;
  link_ = dial_();
  return true;
}

void RoomClient::Disconnect() {
  if (state_ == RoomsState::Disconnected || state_ == RoomsState::Disconnecting) return;
  // The link's end is reported later, as a Closed arrival that Read passes to Close. By then
  // state_ says only Disconnecting, so the state before it is kept to tell whether a lobby was
  // left.
  beforeDisconnect_ = state_;
  state_ = RoomsState::Disconnecting;
  if (link_) link_->Close();
}

// state_ does not move here but when LobbyJoined arrives, so a second call before that sends a
// second request.
bool RoomClient::JoinLobby() {
  if (state_ != RoomsState::OnMaster) return false;
  Send(rooms::JoinLobby{});
  return true;
}

bool RoomClient::Create(std::string name, RoomOptions options) {
  if (state_ != RoomsState::OnMaster && state_ != RoomsState::InLobby) return false;
  // Kept for two uses: a refusal puts the player back in this state, and a success or a lost
  // connection raises leftLobby if it was the lobby.
  beforeJoin_ = state_;
  state_ = RoomsState::Joining;
  Send(CreateRoom{std::move(name), std::move(options), {nickname_, ownProperties_}});
  return true;
}

bool RoomClient::Join(std::string name, std::string password) {
  if (state_ != RoomsState::OnMaster && state_ != RoomsState::InLobby) return false;
  beforeJoin_ = state_;
  state_ = RoomsState::Joining;
  Send(JoinRoom{std::move(name), std::move(password), {nickname_, ownProperties_}});
  return true;
}

bool RoomClient::JoinRandom(NetProperties wanted) {
  if (state_ != RoomsState::OnMaster && state_ != RoomsState::InLobby) return false;
  beforeJoin_ = state_;
  state_ = RoomsState::Joining;
  Send(rooms::JoinRandom{std::move(wanted), {nickname_, ownProperties_}});
  return true;
}

bool RoomClient::Leave(bool inactive) {
  // Leaving is also allowed while a join is under way. A Joined that arrives after this is
  // ignored, since state_ is no longer Joining, and RoomLeft completes the way back.
  if (state_ != RoomsState::InRoom && state_ != RoomsState::Joining) return false;
  state_ = RoomsState::Leaving;
  Send(LeaveRoom{inactive});
  return true;
}

// In a room the change is just sent, and the local copy follows when PropertiesChanged comes back.
// Elsewhere it is merged at once and goes along with the next create or join request.
void RoomClient::SetOwnProperties(NetProperties changes) {
  if (state_ == RoomsState::InRoom) {
    Send(SetProperties{number_, std::move(changes)});
  } else {
    ownProperties_.Merge(changes);
  }
}

void RoomClient::SetRoomProperties(NetProperties changes) {
  if (state_ == RoomsState::InRoom) Send(SetProperties{0, std::move(changes)});
}

void RoomClient::SetPlayerProperties(const RoomPlayer& player, NetProperties changes) {
  // Number 0 stands for the room in SetProperties, so a player without a seat must be stopped
  // here; the change would otherwise land on the room.
  if (state_ == RoomsState::InRoom && player.number != 0) Send(SetProperties{player.number, std::move(changes)});
}

void RoomClient::SetOpen(bool open) {
  // The flag that is not being set carries 2, a value that neither true nor false produces.
  // SetVisible does the same the other way round.
  if (IsMaster()) Send(SetFlags{static_cast<std::uint8_t>(open ? 1 : 0), 2});
}

void RoomClient::SetVisible(bool visible) {
  if (IsMaster()) Send(SetFlags{2, static_cast<std::uint8_t>(visible ? 1 : 0)});
}

bool RoomClient::SendToRoom(const ClientMessage& message) {
  if (state_ != RoomsState::InRoom) return false;
  Send(message);
  return true;
}

ViewId RoomClient::NextViewId() {
  // Runs from 1 to ViewsPerPlayer - 1 and then starts again at 1, so the low part is never 0 and
  // never spills into the next player's range. If ViewsPerPlayer were 1000, player 3 would get
  // 3001 up to 3999, then 3001 again, because 999 % 999 + 1 is 1.
  lastView_ = lastView_ % (ViewsPerPlayer - 1) + 1;
  return number_ * ViewsPerPlayer + lastView_;
}

void RoomClient::Send(const ClientMessage& message) {
  // Without a link the message is dropped silently.
  if (link_) link_->Send(LaneOf(message), Encode(message));
}

// Queries

const RoomPlayer* RoomClient::FindPlayer(std::string_view userId) const {
  const auto found = std::ranges::find(players_, userId, &RoomPlayer::userId);
  return found == players_.end() ? nullptr : &*found;
}

const RoomPlayer* RoomClient::FindPlayer(int number) const {
  const auto found = std::ranges::find(players_, number, &RoomPlayer::number);
  return found == players_.end() ? nullptr : &*found;
}

const RoomPlayer& RoomClient::LocalPlayer() const {
  // In a room the entry in players_ is the truth. Outside, local_ is rebuilt on each call with
  // number 0, so a reference from an earlier call shows the new values.
  if (const RoomPlayer* player = number_ != 0 ? FindPlayer(number_) : nullptr) return *player;
  local_ = {0, userId_, nickname_, ownProperties_};
  return local_;
}

// The lowest number in the room is the master, which holds only while players_ is sorted. The
// check for an empty list comes first because front() needs an element.
bool RoomClient::IsMaster() const { return !players_.empty() && players_.front().number == number_; }

double RoomClient::ClockNow() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double RoomClient::SharedTime() {
  // A better clock sample may move the offset down; taking the larger value makes the shared time
  // stand still until the clock catches up, instead of running backwards.
  lastShared_ = std::max(lastShared_, ClockNow() + clockOffset_);
  return lastShared_;
}

void RoomClient::Clock(double sentAt, double serverTime) {
  const double now = ClockNow();
  const double roundTrip = now - sentAt;
  // The shorter the round trip, the smaller the possible error, so a sample counts only if it
  // beats the best one of this connection.
  if (roundTrip < 0 || roundTrip > UsefulRoundTrip || roundTrip >= bestRoundTrip_) return;
  bestRoundTrip_ = roundTrip;
  // Assumes that the server read its clock halfway through the trip. Sent at 10.0 and back at 10.2
  // with server time 50.0, the offset is 50.0 + 0.1 - 10.2 = 39.9, so the shared time now is 50.1.
  clockOffset_ = serverTime + roundTrip / 2 - now;
}

// Arrivals

void RoomClient::Deliver() {
  Read();
  // A server that opens the connection but never welcomes the player is no rooms service.
  if (link_ && state_ == RoomsState::Connecting && ClockNow() > connectDeadline_) Close(Ending::Unreachable);
  // Comes before the link check, so that questions which Close has just ended still get their
  // empty answer in this call.
  Answer();
  if (!link_) return;
  Dispatch();
  if (traffic_ && state_ == RoomsState::InRoom) traffic_->Tick();
  // nextPing_ is 0 on a new connection, so the first ping leaves as soon as the welcome has been
  // applied.
  if (state_ != RoomsState::Connecting && state_ != RoomsState::Disconnecting && ClockNow() >= nextPing_) {
    Send(Ping{ClockNow()});
    nextPing_ = ClockNow() + (++pings_ < FirstPings ? FirstPingsApart : PingsApart);
  }
}

// Takes in whatever the link holds, even while paused. Pongs are used on the spot, since waiting
// in the queue would lengthen the measured round trip.
void RoomClient::Read() {
  while (link_) {
    std::optional<Arrival> arrival = link_->Receive();
    if (!arrival) return;
    switch (arrival->kind) {
      case Arrival::Kind::Opened:
        Send(Hello{version_, ClockNow()});
        break;
      case Arrival::Kind::Closed:
        Close(arrival->ending);
        return;
      case Arrival::Kind::Received: {
        std::optional<ServerMessage> message = DecodeServerMessage(arrival->message);
        if (!message) {
          Log::Warning("The rooms service sent a message that does not read: type {}", arrival->message.type);
          Close(Ending::Lost);
          return;
        }
        if (const auto* pong = std::get_if<Pong>(&*message)) {
          Clock(pong->clientTime, pong->serverTime);
        } else if (auto* vouched = std::get_if<SeatVouched>(&*message)) {
          // The entry is erased with its first answer, so a repeated or unknown ticket does
          // nothing.
          if (const auto asked = questions_.find(vouched->ticket); asked != questions_.end()) {
            answers_.emplace_back(std::move(asked->second), std::move(vouched->answer));
            questions_.erase(asked);
          }
        } else if (auto* sample = std::get_if<Sample>(&*message)) {
          // Newest wins: a later sample of a view replaces one that waits.
          const auto waiting = samples_.find(sample->view);
          // Serials compare only within one owner. With serial 7 waiting, a 5 from the same owner
          // is dropped as late, but a 5 from a new owner replaces it.
          if (waiting == samples_.end() || waiting->second.owner != sample->owner ||
              waiting->second.serial < sample->serial) {
            samples_.insert_or_assign(sample->view, std::move(*sample));
          }
        } else {
          pending_.push_back(std::move(*message));
        }
        break;
      }
    }
  }
}

void RoomClient::AskAboutSeat(std::string question, std::function<void(std::string)> answered) {
  if (state_ != RoomsState::InRoom) {
    // Queued rather than called here, so the callback never runs inside the caller's own call.
    answers_.emplace_back(std::move(answered), std::string());
    return;
  }
  questions_.emplace(++lastQuestion_, std::move(answered));
  Send(rooms::AskAboutSeat{lastQuestion_, std::move(question)});
}

void RoomClient::Answer() {
  // The list is taken out first, because a callback may ask again and so add to answers_ during
  // the loop.
  for (auto& [answered, answer] : std::exchange(answers_, {})) Guarded([&] { answered(answer); });
}

// Ends the connection from any state. The link, questions and queues go first and state_ becomes
// Disconnected before the first event, so handlers find the client already disconnected. The room
// or lobby is then left, and disconnected comes last.
void RoomClient::Close(Ending ending) {
  link_.reset();
  for (auto& [ticket, answered] : std::exchange(questions_, {}))
    answers_.emplace_back(std::move(answered), std::string());
  pending_.clear();
  samples_.clear();
  const bool asked = state_ == RoomsState::Disconnecting;
  const RoomsState was = asked ? beforeDisconnect_ : state_;
  state_ = RoomsState::Disconnected;
  // A filled player list is the sign of being in a room, which also covers a player who was just
  // leaving it.
  if (!players_.empty()) LeaveRoomState();
  // A join from the lobby raises leftLobby only once it succeeds, so one cut short still owes that
  // event.
  if (was == RoomsState::InLobby || (was == RoomsState::Joining && beforeJoin_ == RoomsState::InLobby)) {
    events_->leftLobby.Raise();
  }
  userId_.clear();
  // The next connection must measure anew; the old best would reject its samples.
  bestRoundTrip_ = 1e9;
  pings_ = 0;
  nextPing_ = 0;
  const DisconnectCause cause = asked                           ? DisconnectCause::Asked
                                : ending == Ending::Unreachable ? DisconnectCause::Unreachable
                                                                : DisconnectCause::Lost;
  events_->disconnected.Raise(cause);
}

void RoomClient::Dispatch() {
  // The conditions are checked again after each message, since applying one can pause the client.
  // The first message that cannot go yet holds back those behind it, which keeps their order.
  while (link_ && !paused_ && !pending_.empty() && CanDispatch(pending_.front())) {
    ServerMessage message = std::move(pending_.front());
    pending_.pop_front();
    Apply(message);
  }
  if (!link_ || paused_ || state_ != RoomsState::InRoom || !traffic_) return;
  for (auto sample = samples_.begin(); sample != samples_.end() && !paused_;) {
    // Unlike queued messages, a sample whose view is not ready holds up no other; it stays in the
    // map for a later frame.
    if (!traffic_->Ready(sample->first)) {
      ++sample;
      continue;
    }
    // Moved out and erased before the call, so the loop's iterator does not depend on what
    // OnSample does.
    const Sample taken = std::move(sample->second);
    sample = samples_.erase(sample);
    traffic_->OnSample(taken);
  }
}

// Only calls wait for their view. Without traffic, or outside a room, there is nothing to wait
// for, and a held message would block the queue.
bool RoomClient::CanDispatch(const ServerMessage& message) const {
  if (!traffic_ || state_ != RoomsState::InRoom) return true;
  if (const auto* call = std::get_if<CallMade>(&message)) return traffic_->Ready(call->view);
  return true;
}

void RoomClient::Apply(ServerMessage& message) {
  const bool inRoom = state_ == RoomsState::InRoom;
  // Pong, Sample and SeatVouched have empty handlers because Read consumes them before the queue.
  std::visit(Overloaded{
                 [&](const Welcome& welcome) { Apply(welcome); },
                 [&](const Pong&) {},
                 [&](const Sample&) {},
                 [&](const SeatVouched&) {},
                 [&](const LobbyJoined&) {
                   // The player may have asked for a room in the meantime; a late answer must not
                   // pull state_ out of Joining.
                   if (state_ != RoomsState::OnMaster) return;
                   state_ = RoomsState::InLobby;
                   events_->joinedLobby.Raise();
                 },
                 [&](const RoomList& list) {
                   if (state_ == RoomsState::InLobby) events_->roomListChanged.Raise(list.rooms);
                 },
                 [&](const Refused& refused) { Apply(refused); },
                 [&](const Joined& joined) { Apply(joined); },
                 [&](const PlayerEntered& entered) {
                   if (!inRoom || FindPlayer(entered.player.number)) return;
                   players_.push_back(entered.player);
                   // Keeps the master in front, as IsMaster and the master switch expect.
                   std::ranges::sort(players_, {}, &RoomPlayer::number);
                   room_.playerCount = static_cast<int>(players_.size());
                   events_->playerEntered.Raise(*FindPlayer(entered.player.number));
                 },
                 [&](const PlayerLeft& left) { Apply(left); },
                 [&](const PropertiesChanged& changed) { Apply(changed); },
                 [&](const FlagsChanged& flags) {
                   if (!inRoom) return;
                   room_.open = flags.open;
                   room_.visible = flags.visible;
                 },
                 [&](const CallMade& call) {
                   if (!inRoom || !traffic_) return;
                   traffic_->OnCall(call, {call.sender, call.senderId, call.wasMaster, call.wasOwner});
                 },
                 [&](const Created& created) {
                   if (inRoom && traffic_) traffic_->OnCreated(created);
                 },
                 [&](const Destroyed& destroyed) {
                   if (inRoom && traffic_) traffic_->OnDestroyed(destroyed.view);
                 },
                 [&](const SceneLoadStarted& load) {
                   if (!inRoom) return;
                   // Set before OnSceneLoad, so that traffic which resumes at once is not paused
                   // again. Messages behind this one wait until the pause ends.
                   paused_ = true;
                   if (traffic_) traffic_->OnSceneLoad(load.name);
                 },
                 [&](const RoomLeft&) {
                   if (state_ != RoomsState::Leaving) return;
                   ReturnToMaster();
                 },
             },
             message);
}

void RoomClient::Apply(const Welcome& welcome) {
  if (state_ != RoomsState::Connecting) return;
  userId_ = welcome.userId;
  Clock(welcome.clientTime, welcome.serverTime);
  state_ = RoomsState::OnMaster;
  events_->reachedMaster.Raise();
}

void RoomClient::Apply(const Joined& joined) {
  if (state_ != RoomsState::Joining) return;
  // The lobby is left only now that the join has succeeded, so a refused player never hears of
  // leaving it.
  if (beforeJoin_ == RoomsState::InLobby) events_->leftLobby.Raise();
  state_ = RoomsState::InRoom;
  room_ = joined.room;
  players_ = joined.players;
  std::ranges::sort(players_, {}, &RoomPlayer::number);
  room_.playerCount = static_cast<int>(players_.size());
  number_ = joined.number;
  lastView_ = 0;
  events_->joinedRoom.Raise();
}

void RoomClient::Apply(const Refused& refused) {
  if (state_ != RoomsState::Joining) return;
  state_ = beforeJoin_;
  // Numbers beyond the last known refusal are read as Invalid.
  const auto refusal = static_cast<RoomRefusal>(std::min<int>(refused.refusal, static_cast<int>(RoomRefusal::Invalid)));
  switch (refused.request) {
    case 0:
      events_->createFailed.Raise(refusal);
      break;
    case 1:
      events_->joinFailed.Raise(refusal);
      break;
    default:
      events_->randomJoinFailed.Raise(refusal);
      break;
  }
}

void RoomClient::Apply(const PlayerLeft& left) {
  if (state_ != RoomsState::InRoom) return;
  const auto found = std::ranges::find(players_, left.number, &RoomPlayer::number);
  if (found == players_.end()) return;
  const int oldMaster = players_.front().number;
  // Copied, since erasing ends the entry that found points to, and both the traffic and the event
  // still need it.
  const RoomPlayer leaver = *found;
  players_.erase(found);
  room_.playerCount = static_cast<int>(players_.size());
  if (traffic_) traffic_->OnPlayerLeft(leaver);
  events_->playerLeft.Raise(leaver);
  // With players 1, 3 and 5, the leaving of 1 puts 3 in front and raises masterSwitched; the
  // leaving of 3 changes nothing in front.
  if (!players_.empty() && players_.front().number != oldMaster) {
    const RoomPlayer master = players_.front();
    events_->masterSwitched.Raise(master);
  }
}

void RoomClient::Apply(const PropertiesChanged& changed) {
  if (state_ != RoomsState::InRoom) return;
  if (changed.player == 0) {
    room_.properties.Merge(changed.changes);
    events_->roomPropertiesChanged.Raise(changed.changes);
    return;
  }
  const auto found = std::ranges::find(players_, changed.player, &RoomPlayer::number);
  if (found == players_.end()) return;
  found->properties.Merge(changed.changes);
  const RoomPlayer player = *found;
  events_->playerPropertiesChanged.Raise(player, changed.changes);
}

// The order matters: the player's properties are saved for the next room, and OnRoomLeft can still
// ask for the room, players and own number. All three are cleared before leftRoom is raised.
void RoomClient::LeaveRoomState() {
  if (const RoomPlayer* self = FindPlayer(number_)) ownProperties_ = self->properties;
  if (traffic_) traffic_->OnRoomLeft();
  room_ = {};
  players_.clear();
  number_ = 0;
  events_->leftRoom.Raise();
}

// Also ends a join that was given up before Joined came. players_ is then empty, so no room is
// left, but a lobby may be.
void RoomClient::ReturnToMaster() {
  const bool wasInRoom = !players_.empty();
  state_ = RoomsState::OnMaster;
  if (wasInRoom) {
    LeaveRoomState();
  } else if (beforeJoin_ == RoomsState::InLobby) {
    events_->leftLobby.Raise();
  }
  events_->reachedMaster.Raise();
}

}  // namespace services::rooms
}  // namespace tavix
