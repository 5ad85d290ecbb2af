/*
 * Keeps one session for each connection and relays speech between the sessions of a channel.
 * Receive decodes a message, puts out players whose seats have ended, charges the sender's
 * allowance and hands the message to the Handle overload for its type; answers go out through
 * Tell. A client gets a login pass, logs in with it, then joins with a pass that
 * AnswerSeatQuestion signed under the same key. The private methods expect mutex_ to be held.
 * VoicePeers::Send and the session witness are called under it, so neither may call back into the
 * service on the same thread.
 */
#include "services/voice/voice_service.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/log.h"
#include "platform/time.h"

namespace tavix::services {

// Refills by the time gone by, up to burst, then takes one. At 60 a second with a burst of 25, an
// empty allowance has 6 again after 100 ms. The first call finds last unset and starts from the
// full burst.
bool VoiceService::Allowance::Take(Instant now) {
  if (last != Instant{}) left = std::min(burst, left + perSecond * std::chrono::duration<double>(now - last).count());
  // Set on a refusal too, since the time up to now is already counted in left; the fraction stays
  // there for the next call.
  last = now;
  if (left < 1) return false;
  left -= 1;
  return true;
}

// Records the seat twice: in fresh_ to put out whoever is in a channel from it now, and in ended_
// to refuse a pass that is used later.
void VoiceSeats::End(std::string_view seat) {
  if (seat.empty()) return;
  const std::scoped_lock lock(mutex_);
  const std::int64_t now = Clock::NowMs();
  std::erase_if(ended_, [now](const auto& entry) { return entry.second <= now; });
  // A pass signed before this moment expires no later than this entry does. Ending the same seat
  // again moves the time on.
  ended_.insert_or_assign(std::string(seat), now + VoiceTokens::LifetimeMs);
  fresh_.emplace_back(seat);
}

// Empties the list as it returns it, so each ended seat is handed out once, to one caller.
std::vector<std::string> VoiceSeats::TakeEnded() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(fresh_, {});
}

// Does not look at the time: an entry that is due stays until the next End clears it away.
bool VoiceSeats::HasEnded(std::string_view seat) {
  const std::scoped_lock lock(mutex_);
  return ended_.contains(seat);
}

VoiceService::VoiceService(VoicePeers& peers, std::string key, VoiceLimits limits, std::shared_ptr<VoiceSeats> seats,
                           SessionWitness sessions)
    : peers_(peers),
      tokens_(std::move(key)),
      limits_(limits),
      seats_(std::move(seats)),
      accountOf_(std::move(sessions)) {}

// Runs on every Receive and Disconnected, so a seat's end takes effect with the next event from
// any peer.
void VoiceService::PutOutLeavers() {
  if (!seats_) return;
  for (const std::string& seat : seats_->TakeEnded()) {
    for (auto& [peer, session] : sessions_) {
      if (session.channel.empty() || session.seat != seat) continue;
      // The leaver is told first and separately, because LeaveChannelOf takes it off the list and
      // tells only those who remain.
      Tell(peer, MemberLeaving{session.join, session.id});
      LeaveChannelOf(peer, session);
    }
  }
}

bool VoiceService::Receive(VoicePeerId peer, std::string_view bytes) {
  const std::optional<VoiceMessage> message = DecodeVoiceMessage(bytes);
  const bool valid = message && IsFromClient(*message);
  const std::scoped_lock lock(mutex_);
  // Before anything is relayed, so that a leaver hears nothing more of the room.
  PutOutLeavers();
  // The first message from a peer creates its session, with both allowances full.
  auto [place, added] =
      sessions_.try_emplace(peer, Session{.messages = {limits_.messagesPerSecond, limits_.messageBurst},
                                          .speech = {limits_.framesPerSecond, limits_.frameBurst}});
  Session& session = place->second;
  const auto now = std::chrono::steady_clock::now();
  // The only speech that a client may send is Speak, so the std::get below cannot throw. An empty
  // Speak goes on to the message allowance.
  if (valid && IsSpeech(*message)) {
    // Speech beyond its rate is lost, as it might have been on the way.
    if (session.speech.Take(now)) Handle(peer, session, std::get<Speak>(*message));
    return true;
  }
  if (valid && session.messages.Take(now)) {
    std::visit([&](const auto& body) { Handle(peer, session, body); }, *message);
    return true;
  }
  Log::Warning("A voice client sent {}; it is let go", valid ? "too many messages" : "a message that makes no sense");
  Forget(peer);
  return false;
}

void VoiceService::Disconnected(VoicePeerId peer) {
  const std::scoped_lock lock(mutex_);
  PutOutLeavers();
  Forget(peer);
}

// An unknown peer is ignored, so Disconnected may follow a Receive that has already forgotten it.
void VoiceService::Forget(VoicePeerId peer) {
  const auto session = sessions_.find(peer);
  if (session == sessions_.end()) return;
  LeaveChannelOf(peer, session->second);
  sessions_.erase(session);
}

// Compares the channel asked for with the one made from the room where the asker sits, and returns
// an empty string when they differ. The account is signed as claimed; JoinChannel later holds it
// against the one logged in.
std::string AnswerSeatQuestion(const VoiceTokens& tokens, std::string_view version, std::string_view room,
                               std::string_view seat, std::string_view question) {
  const std::optional<VoiceMessage> asked = DecodeVoiceMessage(question);
  const auto* wanted = asked ? std::get_if<WantToken>(&*asked) : nullptr;
  if (!wanted || wanted->access != VoiceAccess::Join || room.empty() || VoiceChannelOfRoom(room) != wanted->channel)
    return {};
  return tokens.Sign({VoiceAccess::Join, wanted->account, wanted->channel, Clock::NowMs() + VoiceTokens::LifetimeMs,
                      std::string(version), std::string(seat)});
}

std::function<std::string(std::string_view, std::string_view, std::string_view, std::string_view)> VoiceSeatWitness(
    std::string key) {
  // Copies of the function share one VoiceTokens. A key that is too short throws here, not at the
  // first question.
  return [tokens = std::make_shared<const VoiceTokens>(std::move(key))](
             std::string_view version, std::string_view room, std::string_view seat, std::string_view question) {
    return AnswerSeatQuestion(*tokens, version, room, seat, question);
  };
}

void VoiceService::Handle(VoicePeerId peer, Session&, const WantToken& message) {
  // A join pass comes from the rooms service, which knows where the asker sits; it holds only for the account that
  // the asker logged in with.
  std::string token;
  // The guest's key is tried first, and the session witness is asked only if that fails. A witness
  // that knows no session returns an empty optional, which equals no account.
  const bool proven = !message.proof.empty() && (GuestVoiceAccount(message.proof) == message.account ||
                                                 (accountOf_ && accountOf_(message.proof) == message.account));
  if (message.access == VoiceAccess::Login && proven)
    token = tokens_.Sign({VoiceAccess::Login, message.account, "", Clock::NowMs() + VoiceTokens::LifetimeMs});
  if (message.access == VoiceAccess::Login && !proven)
    Log::Warning("A voice client asked to log in as an account it did not show to be its own");
  Tell(peer, TokenGiven{message.ticket, std::move(token)});
}

void VoiceService::Handle(VoicePeerId peer, Session& session, const LogIn& message) {
  // Leaves before the account changes, as the channel's members know this session by the old one.
  // A refused login leaves the client logged out.
  LeaveChannelOf(peer, session);
  session.account.clear();
  session.login = message.login;
  const std::optional<VoicePass> pass = tokens_.Check(message.token, Clock::NowMs());
  // An empty account is refused because it stands for not being logged in.
  const bool accepted = pass && pass->access == VoiceAccess::Login && !pass->account.empty();
  if (accepted) {
    session.account = pass->account;
    session.displayName = message.displayName;
  }
  Tell(peer, LoggedIn{message.login, accepted});
}

void VoiceService::Handle(VoicePeerId peer, Session& session, const LogOut&) {
  LeaveChannelOf(peer, session);
  session.account.clear();
}

void VoiceService::Handle(VoicePeerId peer, Session& session, const JoinChannel& message) {
  // The old channel is left even when the new join is then refused.
  LeaveChannelOf(peer, session);
  const std::optional<VoicePass> pass = tokens_.Check(message.token, Clock::NowMs());
  // The seat is checked although PutOutLeavers has just run. A seat that ended since then is
  // caught here, and one that ends after this check is found by the next PutOutLeavers through
  // session.seat.
  const bool valid = !session.account.empty() && pass && pass->access == VoiceAccess::Join &&
                     pass->account == session.account && IsVoiceChannelName(pass->channel) &&
                     !(seats_ && seats_->HasEnded(pass->seat));
  // A channel's name is of fixed length, so the scope that follows it cannot run into it.
  const std::string channel = valid ? pass->channel + pass->scope : std::string();
  std::vector<VoicePeerId>* members = valid ? &channels_[channel] : nullptr;
  // The same account again, as from a new connection while the old one lingers, takes the place of the earlier.
  const auto sameAccount = [&](VoicePeerId other) { return sessions_.at(other).account == session.account; };
  if (members) {
    if (const auto earlier = std::ranges::find_if(*members, sameAccount); earlier != members->end()) {
      const VoicePeerId other = *earlier;
      Session& replaced = sessions_.at(other);
      Tell(other, MemberLeaving{replaced.join, replaced.id});
      LeaveChannelOf(other, replaced);
      // Looked up again because LeaveChannelOf erases a channel that it empties, which would leave
      // members dangling.
      members = &channels_[channel];
    }
  }
  // Counted after the replacement, so an account that reconnects to a channel of 64 finds 63 there
  // and gets in.
  if (!members || members->size() >= MaxVoiceChannelMembers) {
    if (members && members->empty()) channels_.erase(channel);
    Tell(peer, Joined{.join = message.join});
    return;
  }

  session.channel = channel;
  session.seat = pass->seat;
  session.join = message.join;
  // Each join gets a new id, counted from 1.
  session.id = ++lastId_;
  const VoiceMember joiner{session.id, session.account, session.displayName};
  Joined answer{.join = message.join, .accepted = true, .self = session.id};
  // The joiner is added to the list only after this loop, so it gets no MemberAdded about itself.
  // Each member is told under its own join number.
  for (const VoicePeerId other : *members) {
    const Session& present = sessions_.at(other);
    answer.members.push_back({present.id, present.account, present.displayName});
    Tell(other, MemberAdded{present.join, joiner});
  }
  answer.members.push_back(joiner);
  members->push_back(peer);
  Tell(peer, answer);
}

void VoiceService::Handle(VoicePeerId peer, Session& session, const LeaveChannel&) { LeaveChannelOf(peer, session); }

// The speaker's id comes from the session, not from the message. Speech from outside a channel is
// dropped without an answer.
void VoiceService::Handle(VoicePeerId peer, Session& session, const Speak& message) {
  if (session.channel.empty()) return;
  for (const VoicePeerId other : channels_.at(session.channel)) {
    if (other == peer) continue;
    Tell(other, Heard{sessions_.at(other).join, session.id, message.sequence, message.packet});
  }
}

/// Receive lets no message of the service's own through.
template <class Unexpected>
void VoiceService::Handle(VoicePeerId, Session&, const Unexpected&) {}

// Keeps the rule that a session with a channel name is on that channel's list and that no empty
// channel stays in the map; the at() calls elsewhere rely on it. Does nothing outside a channel,
// so callers need not check.
void VoiceService::LeaveChannelOf(VoicePeerId peer, Session& session) {
  if (session.channel.empty()) return;
  const auto channel = channels_.find(session.channel);
  std::erase(channel->second, peer);
  for (const VoicePeerId other : channel->second) Tell(other, MemberLeaving{sessions_.at(other).join, session.id});
  if (channel->second.empty()) channels_.erase(channel);
  session.channel.clear();
  session.seat.clear();
}

void VoiceService::Tell(VoicePeerId peer, const VoiceMessage& message) {
  peers_.Send(peer, EncodeVoiceMessage(message), !IsSpeech(message));
}

}  // namespace tavix::services
