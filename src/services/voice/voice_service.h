// The voice service: it lets in those with passes, and relays each member's speech to the others in its
// channel, and to nobody else. Safe on any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/voice/voice_protocol.h"
#include "services/voice/voice_tokens.h"

namespace tavix::services {

using VoicePeerId = std::uint64_t;

/// The connections that the service talks over.
class VoicePeers {
 public:
  virtual ~VoicePeers() = default;

  virtual void Send(VoicePeerId peer, std::string bytes, bool reliable) = 0;
};

/// What the rooms service answers a player who asks, with SeatQuestion, for a pass into a voice channel: the pass, if
/// `room` (where the asker sits; empty outside a room) is that channel's, else nothing. Players of different versions
/// are in different channels, as they are in different rooms.
/// The pass names `seat`, the asker's seat in that room, so that it holds only while the asker sits there.
std::string AnswerSeatQuestion(const VoiceTokens& tokens, std::string_view version, std::string_view room,
                               std::string_view seat, std::string_view question);
/// The same, with its own copy of the key, for the rooms service to keep.
std::function<std::string(std::string_view version, std::string_view room, std::string_view seat,
                          std::string_view question)>
VoiceSeatWitness(std::string key);

/// The seats in rooms that their players have left, as the rooms service tells them: whoever entered a room's channel
/// from one is put out. Safe on any thread.
class VoiceSeats {
 public:
  void End(std::string_view seat);
  /// Those ended since the last call.
  std::vector<std::string> TakeEnded();
  /// Whether a pass for this seat came too late. Remembered for as long as a pass lives.
  bool HasEnded(std::string_view seat);

 private:
  std::mutex mutex_;
  std::vector<std::string> fresh_;
  std::map<std::string, std::int64_t, std::less<>> ended_;  ///< With the time, in ms, when it is forgotten.
};

/// Per connection. Beyond them speech is lost, and other messages drop their sender.
struct VoiceLimits {
  double messagesPerSecond = 20, messageBurst = 40;
  double framesPerSecond = 60, frameBurst = 25;  ///< A speaker sends 50 a second.
};

/// The account whose session with the backend this is, if it is one.
using SessionWitness = std::function<std::optional<std::string>(const std::string& session)>;

class VoiceService {
 public:
  /// `key` signs and checks the passes; see VoiceTokenKey. Without `seats`, a join pass holds until it expires. A login
  /// pass goes only to an account that the asker proves: a guest's by its key, any other by its session, as `sessions`
  /// knows them (without it, only guests log in).
  VoiceService(VoicePeers& peers, std::string key, VoiceLimits limits = {}, std::shared_ptr<VoiceSeats> seats = {},
               SessionWitness sessions = {});

  /// False for a message that is malformed, out of turn or one too many: the service has forgotten its sender, whose
  /// connection should end.
  bool Receive(VoicePeerId peer, std::string_view bytes);
  void Disconnected(VoicePeerId peer);

 private:
  using Instant = std::chrono::steady_clock::time_point;

  /// So many messages a second, and a burst of so many.
  struct Allowance {
    double perSecond, burst;
    double left = burst;
    Instant last{};
    bool Take(Instant now);
  };

  struct Session {
    std::uint32_t login = 0;
    std::string account, displayName;  ///< Empty account: not logged in.
    std::string channel;               ///< With its scope.
    std::string seat;                  ///< In the room whose channel it is.
    std::uint32_t join = 0, id = 0;
    Allowance messages, speech;
  };

  void Handle(VoicePeerId peer, Session& session, const WantToken& message);
  void Handle(VoicePeerId peer, Session& session, const LogIn& message);
  void Handle(VoicePeerId peer, Session& session, const LogOut& message);
  void Handle(VoicePeerId peer, Session& session, const JoinChannel& message);
  void Handle(VoicePeerId peer, Session& session, const LeaveChannel& message);
  void Handle(VoicePeerId peer, Session& session, const Speak& message);
  template <class Unexpected>
  void Handle(VoicePeerId peer, Session& session, const Unexpected& message);

  void LeaveChannelOf(VoicePeerId peer, Session& session);
  /// Puts out of their channels those who have left the seat they came in from.
  void PutOutLeavers();
  void Tell(VoicePeerId peer, const VoiceMessage& message);
  void Forget(VoicePeerId peer);

  VoicePeers& peers_;
  const VoiceTokens tokens_;
  const VoiceLimits limits_;
  const std::shared_ptr<VoiceSeats> seats_;
  const SessionWitness accountOf_;
  std::mutex mutex_;
  std::map<VoicePeerId, Session> sessions_;
  std::map<std::string, std::vector<VoicePeerId>, std::less<>> channels_;  ///< Members in the order they came.
  std::uint32_t lastId_ = 0;
};

}  // namespace tavix::services
