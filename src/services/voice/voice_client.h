// One player's voice chat: the state of its login and channel, its microphone, and the speech of the others.
// It belongs to the main thread. Calls take effect at once; their events and completions come with the next Deliver.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio_stream.h"
#include "platform/voice.h"
#include "services/voice/speech_codec.h"
#include "services/voice/speech_detector.h"
#include "services/voice/voice_link.h"
#include "services/voice/voice_protocol.h"

namespace tavix::services {

/// What the player says, as Microphone records it.
class SpeechInput {
 public:
  virtual ~SpeechInput() = default;
  /// Fills the whole frame, or returns false while too little has been recorded.
  virtual bool Read(std::span<std::int16_t> frame) = 0;
  virtual void Discard() = 0;
};

/// Where one participant's speech is played.
class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  virtual void Play(std::span<const std::int16_t> samples) = 0;
};

/// By default the default microphone, and a speech stream of the game's for each participant who is heard.
struct VoiceDevices {
  /// Null when there is none; then the player only listens.
  std::function<std::unique_ptr<SpeechInput>()> openMicrophone;
  std::function<std::unique_ptr<SpeechOutput>()> openSpeaker;

  /// The microphone and the speech streams.
  static VoiceDevices OfTheGame();
};

/// Asks the rooms service, over the player's own connection to it, to vouch for the player's seat: the answer to
/// `question` is a pass into the channel of the room where the player sits, or empty. It comes later, on the main
/// thread. See AnswerSeatQuestion.
using SeatAsker = std::function<void(std::string question, std::function<void(std::string answer)> answered)>;

class VoiceClient {
 public:
  static constexpr auto RequestTimeout = std::chrono::seconds(10);
  /// A speaker who is not heard for this long has fallen silent, even if the word that said so was lost.
  static constexpr auto SilenceTimeout = std::chrono::milliseconds(500);

  VoiceClient(std::shared_ptr<VoiceLink> link, SeatAsker askSeat, VoiceEvents& events = Voice::Events(),
              VoiceDevices devices = {});
  VoiceClient(const VoiceClient&) = delete;
  ~VoiceClient();

  /// Makes this the one behind the Voice API for as long as it lives.
  void MakeCurrent();
  /// What shows the service that an account is this player's, asked at each login: see WantToken::proof.
  using Prover = std::function<std::string(const std::string& account)>;
  void SetProver(Prover prover) { prover_ = std::move(prover); }
  /// Once a frame: raises the events and completions that are due.
  void Deliver();

  // The Voice API.
  void Login(std::string account, std::string displayName, Handler<bool> done);
  void Logout();
  VoiceLoginState LoginState() const { return state_; }
  void Join(std::string channel, Handler<bool> done);
  void Leave();
  const std::string& Channel() const { return channel_; }
  const std::vector<VoiceParticipant>& Participants() const { return participants_; }
  void SetMutedLocally(std::string_view account, bool muted);
  void SetMicrophoneMuted(bool muted) { microphoneMuted_ = muted; }
  bool IsMicrophoneMuted() const { return microphoneMuted_; }

 private:
  using Instant = std::chrono::steady_clock::time_point;

  struct Request {
    std::uint32_t ticket = 0;  ///< Of the pass asked for; 0 until it is asked.
    std::vector<Handler<bool>> done;
    Instant deadline;
  };
  /// The listener's side of one participant, beside its entry in the list.
  struct Member {
    std::uint32_t id = 0;
    SpeechDecoder decoder;
    std::unique_ptr<SpeechOutput> speaker;
    std::optional<std::uint16_t> lastSequence;
    Instant lastHeard;
  };

  void Later(std::function<void()> work);
  void SetState(VoiceLoginState state);
  void AskTokens();
  void Handle(const TokenGiven& message);
  void JoinWith(std::uint32_t ticket, const std::string& token);
  void Handle(const LoggedIn& message);
  void Handle(const Joined& message);
  void Handle(const MemberAdded& message);
  void Handle(const MemberLeaving& message);
  void Handle(const Heard& message);
  template <class Other>
  void Handle(const Other&) {}

  void EndLogin(bool succeeded);
  void EndJoin(bool succeeded);
  /// Forgets the login, the channel and every pending answer, and announces nothing.
  void Forget();
  void ConnectionLost();

  void Add(const VoiceMember& member);
  /// Falls silent, is announced as leaving, then goes off the list.
  void Depart(std::uint32_t id);
  void DepartAll();
  int IndexOf(std::uint32_t id) const;
  void SetSpeaking(std::uint32_t id, bool speaking);

  void Capture();
  void SendSpeech(std::string packet);
  void CheckSilence(Instant now);
  void Hear(Member& member, const Heard& message);

  void Send(const VoiceMessage& message);

  const std::shared_ptr<VoiceLink> link_;
  const SeatAsker askSeat_;
  VoiceEvents& events_;
  VoiceDevices devices_;

  VoiceLoginState state_ = VoiceLoginState::LoggedOut;
  Prover prover_;
  std::string account_, displayName_;
  std::uint64_t connection_ = 0;
  std::uint32_t login_ = 0, join_ = 0, lastTicket_ = 0;
  std::optional<Request> pendingLogin_, pendingJoin_;
  std::string joiningChannel_;

  std::string channel_;
  bool leaving_ = false;
  std::uint32_t selfId_ = 0;
  std::vector<VoiceParticipant> participants_;
  std::vector<std::unique_ptr<Member>> members_;  ///< In step with participants_.

  bool microphoneMuted_ = false;
  std::unique_ptr<SpeechInput> microphone_;
  std::unique_ptr<SpeechEncoder> encoder_;
  SpeechDetector detector_;
  std::uint16_t sequence_ = 0;

  /// Work that a call left for the next Deliver, with the epoch it was left in. Forget starts a new epoch.
  std::deque<std::pair<std::uint64_t, std::function<void()>>> due_;
  std::uint64_t epoch_ = 0;
  /// The rooms' answers hold a weak one: they may come after this client has gone.
  const std::shared_ptr<VoiceClient*> self_ = std::make_shared<VoiceClient*>(this);
};

}  // namespace tavix::services
