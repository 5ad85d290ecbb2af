/*
 * Runs a voice session as a state machine that Deliver drives. Login and Join each record a
 * pending request; Deliver asks for the passes, hands incoming messages to the Handle overloads,
 * then times out requests, sends microphone speech and looks for speakers gone silent. Work put
 * off with Later carries the current epoch, which Forget advances to make it stale. Event handlers
 * may call back into the client, so code that raises events compares epochs or looks a member up
 * again before it goes on. The Voice functions at the end forward to the current client.
 */
#include "services/voice/voice_client.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tavix::services {
namespace {

constexpr int MostNameCharacters = 32;  ///< Four bytes each at most: within MaxVoiceNameBytes.
constexpr int MostFramesAtOnce = 8;     ///< Beyond this a stalled game drops what it recorded, rather than lag.

// Not owned. The client's destructor clears it, but only if no other client has become current
// since.
VoiceClient* current = nullptr;

void Complete(const std::vector<Handler<bool>>& handlers, bool succeeded) {
  for (const Handler<bool>& done : handlers) Guarded([&] { done(succeeded); });
}

class MicrophoneInput final : public SpeechInput {
 public:
  explicit MicrophoneInput(std::unique_ptr<Microphone> microphone) : microphone_(std::move(microphone)) {}

  bool Read(std::span<std::int16_t> frame) override { return microphone_->Read(frame); }
  void Discard() override { microphone_->Discard(); }

 private:
  std::unique_ptr<Microphone> microphone_;
};

class StreamOutput final : public SpeechOutput {
 public:
  void Play(std::span<const std::int16_t> samples) override { stream_.Push(samples); }

 private:
  AudioStream stream_;
};

}  // namespace

VoiceDevices VoiceDevices::OfTheGame() {
  return {.openMicrophone = []() -> std::unique_ptr<SpeechInput> {
            std::unique_ptr<Microphone> microphone = Microphone::Open();
            if (!microphone) return nullptr;
            return std::make_unique<MicrophoneInput>(std::move(microphone));
          },
          .openSpeaker = []() -> std::unique_ptr<SpeechOutput> { return std::make_unique<StreamOutput>(); }};
}

VoiceClient::VoiceClient(std::shared_ptr<VoiceLink> link, SeatAsker askSeat, VoiceEvents& events, VoiceDevices devices)
    : link_(std::move(link)), askSeat_(std::move(askSeat)), events_(events), devices_(std::move(devices)) {
  // A caller may supply just one of the two openers; the other falls back to the game's.
  const VoiceDevices game = VoiceDevices::OfTheGame();
  if (!devices_.openMicrophone) devices_.openMicrophone = game.openMicrophone;
  if (!devices_.openSpeaker) devices_.openSpeaker = game.openSpeaker;
}

VoiceClient::~VoiceClient() {
  if (state_ != VoiceLoginState::LoggedOut) Send(LogOut{});
  if (current == this) current = nullptr;
}

void VoiceClient::MakeCurrent() { current = this; }

void VoiceClient::Later(std::function<void()> work) { due_.emplace_back(epoch_, std::move(work)); }

void VoiceClient::SetState(VoiceLoginState state) {
  state_ = state;
  events_.loginStateChanged.Raise(state);
}

void VoiceClient::Deliver() {
  // The queue is swapped out first, so work that a handler queues waits for the next Deliver, and
  // a Forget in a handler cannot destroy the function that is running. The epoch is compared for
  // each item, because an earlier one may have started a new login.
  for (auto due = std::exchange(due_, {}); !due.empty(); due.pop_front()) {
    if (due.front().first == epoch_) Guarded(due.front().second);
  }

  // connection_ stays 0 until AskTokens binds the login to a connection. From then on any other
  // number means that connection is gone, even if a new one is open: bound to 3 and now seeing 4,
  // the login is lost.
  const std::uint64_t connection = link_->Connection();
  const bool waitingForLink = state_ == VoiceLoginState::LoggingIn && connection_ == 0;
  const bool connected =
      state_ == VoiceLoginState::LoggedIn || (state_ == VoiceLoginState::LoggingIn && !waitingForLink);
  if (connected && connection != connection_) ConnectionLost();
  // The link has given up opening, so the login fails now instead of at its deadline.
  if (waitingForLink && pendingLogin_ && connection == 0 && !link_->Opening()) EndLogin(false);
  AskTokens();

  for (const std::string& bytes : link_->Receive()) {
    const std::optional<VoiceMessage> message = DecodeVoiceMessage(bytes);
    if (!message) {
      Log::Warning("The voice service sent a message that makes no sense");
      continue;
    }
    std::visit([this](const auto& body) { Guarded([&] { Handle(body); }); }, *message);
  }

  // Deadlines are checked after the messages, so an answer that arrives in the last frame still
  // counts.
  const Instant now = std::chrono::steady_clock::now();
  if (pendingLogin_ && now >= pendingLogin_->deadline) EndLogin(false);
  if (pendingJoin_ && now >= pendingJoin_->deadline) EndJoin(false);
  Capture();
  CheckSilence(now);
}

// The login

void VoiceClient::Login(std::string account, std::string displayName, Handler<bool> done) {
  // The service must be told before Forget clears the state. After a Logout in the same frame,
  // Forget also drops its queued state events, and the game hears only LoggingIn.
  if (state_ != VoiceLoginState::LoggedOut) Send(LogOut{});
  Forget();
  if (account.empty() || account.size() > MaxVoiceAccountBytes) {
    Log::Warning("A voice login needs an account name of 1 to {} bytes", MaxVoiceAccountBytes);
    Later([done = std::move(done)] { done(false); });
    return;
  }
  account_ = std::move(account);
  displayName_ = Utf8::First(displayName, MostNameCharacters);
  // LoggedIn must echo this number, so an answer to an earlier login is ignored.
  ++login_;
  state_ = VoiceLoginState::LoggingIn;
  if (link_->Connection() == 0) link_->Open();
  // The deadline runs from here and includes the time the link takes to open.
  pendingLogin_ = Request{.done = {std::move(done)}, .deadline = std::chrono::steady_clock::now() + RequestTimeout};
  Later([this] { events_.loginStateChanged.Raise(VoiceLoginState::LoggingIn); });
}

// Waits for no answer from the service: the client forgets everything now, and the next Deliver
// raises LoggingOut and LoggedOut in turn.
void VoiceClient::Logout() {
  if (state_ == VoiceLoginState::LoggedOut || state_ == VoiceLoginState::LoggingOut) return;
  Send(LogOut{});
  Forget();
  state_ = VoiceLoginState::LoggingOut;
  Later([this] {
    events_.loginStateChanged.Raise(VoiceLoginState::LoggingOut);
    SetState(VoiceLoginState::LoggedOut);
  });
}

void VoiceClient::Forget() {
  // lastTicket_ is deliberately left out of what is reset here: a late answer bearing an old
  // ticket then cannot match a new request.
  ++epoch_;
  due_.clear();
  pendingLogin_.reset();
  pendingJoin_.reset();
  participants_.clear();
  members_.clear();
  channel_.clear();
  leaving_ = false;
  selfId_ = 0;
  microphone_.reset();
  encoder_.reset();
  detector_.Reset();
  microphoneMuted_ = false;
  connection_ = 0;
  // Makes any Joined, MemberAdded, MemberLeaving or Heard still on its way for the old channel
  // stale.
  ++join_;
  state_ = VoiceLoginState::LoggedOut;
}

// Runs every frame and also from Join. A ticket of 0 marks a request not yet asked, so each is
// asked once, as soon as the login has a connection or the join has a login.
void VoiceClient::AskTokens() {
  const std::uint64_t connection = link_->Connection();
  if (pendingLogin_ && pendingLogin_->ticket == 0 && connection != 0) {
    connection_ = connection;
    pendingLogin_->ticket = ++lastTicket_;
    Send(WantToken{.ticket = pendingLogin_->ticket,
                   .access = VoiceAccess::Login,
                   .account = account_,
                   .proof = prover_ ? prover_(account_) : std::string()});
  }
  if (pendingJoin_ && pendingJoin_->ticket == 0 && state_ == VoiceLoginState::LoggedIn) {
    // The ticket is stored before the question goes out, so even an answer given during the call
    // would match.
    const std::uint32_t ticket = pendingJoin_->ticket = ++lastTicket_;
    askSeat_(SeatQuestion(account_, joiningChannel_), [self = std::weak_ptr(self_), ticket](const std::string& answer) {
      if (const auto alive = self.lock()) (*alive)->JoinWith(ticket, answer);
    });
  }
}

// The middle of the login: WantToken brought this pass, LogIn now spends it, and LoggedIn will
// settle the request. An empty token is a refusal.
void VoiceClient::Handle(const TokenGiven& message) {
  if (!pendingLogin_ || message.ticket != pendingLogin_->ticket) return;
  if (message.token.empty()) return EndLogin(false);
  Send(LogIn{.login = login_, .token = message.token, .displayName = displayName_});
}

// Leaving or choosing another channel outdates the answer. If the join with ticket 5 gave way to
// one with ticket 6, the pass for 5 is dropped here.
void VoiceClient::JoinWith(std::uint32_t ticket, const std::string& token) {
  if (!pendingJoin_ || ticket != pendingJoin_->ticket) return;
  if (token.empty()) return EndJoin(false);
  Send(JoinChannel{.join = join_, .token = token});
}

void VoiceClient::Handle(const LoggedIn& message) {
  if (pendingLogin_ && message.login == login_) EndLogin(message.accepted);
}

// Needs a pending login. The handlers are moved out and the request cleared before anything is
// raised, since a handler may log in again at once.
void VoiceClient::EndLogin(bool succeeded) {
  const std::vector<Handler<bool>> done = std::move(pendingLogin_->done);
  pendingLogin_.reset();
  if (!succeeded) {
    // The service may have accepted a login that timed out here, so it is told to drop it.
    Send(LogOut{});
    connection_ = 0;
  }
  const std::uint64_t epoch = epoch_;
  SetState(succeeded ? VoiceLoginState::LoggedIn : VoiceLoginState::LoggedOut);
  // A state handler that logged in or out has moved the epoch, and this result no longer describes
  // the present login.
  if (epoch == epoch_) Complete(done, succeeded);
}

void VoiceClient::ConnectionLost() {
  const std::uint64_t epoch = epoch_;
  // Participants are announced as leaving while they are still listed; Forget would remove them
  // without a word.
  if (!channel_.empty()) DepartAll();
  if (epoch != epoch_) return;
  // Taken out before Forget, which would discard the handlers unanswered.
  std::optional<Request> login = std::move(pendingLogin_), join = std::move(pendingJoin_);
  Forget();
  SetState(VoiceLoginState::LoggedOut);
  // Whoever heard of the loss may have started afresh by now; these answers are about what went before.
  if (login) Complete(login->done, false);
  if (join) Complete(join->done, false);
}

// The channel

void VoiceClient::Join(std::string channel, Handler<bool> done) {
  if (state_ != VoiceLoginState::LoggedIn || !IsVoiceChannelName(channel)) {
    if (state_ != VoiceLoginState::LoggedIn) Log::Warning("Joining a voice channel needs a login");
    Later([done = std::move(done)] { done(false); });
    return;
  }
  // A channel being left does not count as joined: Leave and then Join of the same name goes
  // through a fresh join.
  if (channel == channel_ && !leaving_) {
    Later([done = std::move(done)] { done(true); });
    return;
  }
  // A repeated call shares the request and its original deadline, and all its handlers get the
  // same answer.
  if (pendingJoin_ && channel == joiningChannel_) {
    pendingJoin_->done.push_back(std::move(done));
    return;
  }
  // Ends any other channel or pending join and advances join_, the number that JoinChannel will
  // carry.
  Leave();
  joiningChannel_ = std::move(channel);
  pendingJoin_ = Request{.done = {std::move(done)}, .deadline = std::chrono::steady_clock::now() + RequestTimeout};
  AskTokens();
}

void VoiceClient::Leave() {
  if (pendingJoin_) {
    Later([done = std::move(pendingJoin_->done)] { Complete(done, false); });
    pendingJoin_.reset();
    // JoinChannel may already have been sent, so the service is told even though no channel was
    // entered.
    Send(LeaveChannel{});
  }
  ++join_;
  if (channel_.empty() || leaving_) return;
  Send(LeaveChannel{});
  // The members stay listed until the next Deliver, so their leaving events are raised there and
  // not inside this call.
  leaving_ = true;
  microphone_.reset();
  Later([this] {
    // DepartAll clears the flag. If Joined has already emptied the old channel, this must not
    // empty the new one.
    if (leaving_) DepartAll();
  });
}

void VoiceClient::Handle(const Joined& message) {
  if (!pendingJoin_ || message.join != join_) return;
  if (!message.accepted) return EndJoin(false);
  if (!channel_.empty()) DepartAll();  // What was left in this very frame goes first.
  channel_ = joiningChannel_;
  // Must be set before Add, which compares ids with it to mark the player's own entry.
  selfId_ = message.self;
  // Those already present are listed without events; participantAdded is raised only for later
  // arrivals.
  for (const VoiceMember& member : message.members) Add(member);
  if (!microphone_) microphone_ = devices_.openMicrophone();
  // Drops what was recorded before the channel was entered.
  if (microphone_) microphone_->Discard();
  EndJoin(true);
}

void VoiceClient::EndJoin(bool succeeded) {
  const std::vector<Handler<bool>> done = std::move(pendingJoin_->done);
  pendingJoin_.reset();
  // Covers a join that the service accepted too late for the deadline.
  if (!succeeded) Send(LeaveChannel{});
  Complete(done, succeeded);
}

void VoiceClient::Handle(const MemberAdded& message) {
  if (message.join != join_ || channel_.empty() || IndexOf(message.member.id) >= 0) return;
  Add(message.member);
  // A copy, because a handler may change the list during the event.
  const VoiceParticipant added = participants_.back();
  events_.participantAdded.Raise(added);
}

void VoiceClient::Handle(const MemberLeaving& message) {
  if (message.join != join_ || channel_.empty()) return;
  if (message.id != selfId_) return Depart(message.id);
  // The service put this player out: they have left the room whose channel it is.
  ++join_;
  DepartAll();
}

// Appends to both lists, so that one index serves participants_ and members_ alike. Every removal
// must keep them in step too.
void VoiceClient::Add(const VoiceMember& member) {
  participants_.push_back({.account = member.account,
                           .displayName = member.displayName,
                           .isSelf = member.id == selfId_,
                           .speaking = false,
                           .mutedLocally = false});
  auto& added = *members_.emplace_back(std::make_unique<Member>());
  added.id = member.id;
}

void VoiceClient::Depart(std::uint32_t id) {
  SetSpeaking(id, false);
  if (const int index = IndexOf(id); index >= 0) {
    const VoiceParticipant leaving = participants_[index];
    events_.participantLeaving.Raise(leaving);
  }
  // Looked up again because a handler may have logged out, which empties both lists and gives -1
  // here.
  if (const int index = IndexOf(id); index >= 0) {
    participants_.erase(participants_.begin() + index);
    members_.erase(members_.begin() + index);
  }
}

void VoiceClient::DepartAll() {
  const std::uint64_t epoch = epoch_;
  microphone_.reset();
  // Ids are copied since Depart erases from members_ during the walk. The player goes last: with
  // members 3, 5 and 8, and 3 the player, the order is 5, 8, 3.
  std::vector<std::uint32_t> order;
  for (const auto& member : members_) {
    if (member->id != selfId_) order.push_back(member->id);
  }
  order.push_back(selfId_);
  for (const std::uint32_t id : order) {
    // A handler has logged in or out, so what the lists hold now is not this call's to remove.
    if (epoch != epoch_) return;
    Depart(id);
  }
  if (epoch != epoch_) return;
  participants_.clear();
  members_.clear();
  channel_.clear();
  selfId_ = 0;
  leaving_ = false;
  detector_.Reset();
}

int VoiceClient::IndexOf(std::uint32_t id) const {
  const auto found = std::ranges::find(members_, id, [](const auto& member) { return member->id; });
  return found == members_.end() ? -1 : static_cast<int>(found - members_.begin());
}

void VoiceClient::SetSpeaking(std::uint32_t id, bool speaking) {
  const int index = IndexOf(id);
  // An unchanged value raises nothing, so callers may report the same state every frame.
  if (index < 0 || participants_[index].speaking == speaking) return;
  participants_[index].speaking = speaking;
  const VoiceParticipant changed = participants_[index];
  events_.speechChanged.Raise(changed);
}

void VoiceClient::SetMutedLocally(std::string_view account, bool muted) {
  for (VoiceParticipant& participant : participants_) {
    if (participant.account == account && !participant.isSelf) participant.mutedLocally = muted;
  }
}

// Speech

void VoiceClient::Capture() {
  if (!microphone_ || leaving_ || channel_.empty()) return;
  if (microphoneMuted_) {
    microphone_->Discard();
    // An empty packet marks the end of speech for the listeners. The Reset that follows makes sure
    // it is sent once, not on every muted frame.
    if (detector_.Speaking()) SendSpeech({});
    detector_.Reset();
    SetSpeaking(selfId_, false);
    return;
  }
  std::vector<std::int16_t> frame(SpeechFrameSamples);
  int frames = 0;
  // A handler may leave the channel, and take the microphone with it.
  for (; frames < MostFramesAtOnce && microphone_ && microphone_->Read(frame); ++frames) {
    // Taken before Hear, so the frame on which speech ends can be told from plain silence. Quiet
    // frames within a short pause are still encoded and sent.
    const bool spoke = detector_.Speaking();
    if (detector_.Hear(frame)) {
      if (!encoder_) encoder_ = std::make_unique<SpeechEncoder>();
      SendSpeech(encoder_->Encode(frame));
    } else if (spoke) {
      SendSpeech({});
    }
    SetSpeaking(selfId_, detector_.Speaking());
  }
  // Eight frames are 160 ms. Using up the whole allowance is treated as a backlog, and whatever is
  // left is discarded.
  if (frames == MostFramesAtOnce && microphone_) microphone_->Discard();
}

void VoiceClient::SendSpeech(std::string packet) { Send(Speak{.sequence = sequence_++, .packet = std::move(packet)}); }

void VoiceClient::Handle(const Heard& message) {
  const int index = IndexOf(message.speaker);
  if (message.join != join_ || index < 0 || message.speaker == selfId_) return;
  Member& member = *members_[index];
  // The signed 16-bit difference survives wrapping: after 65535, packet 0 gives 1 and passes,
  // while a duplicate gives 0 and a late packet a negative number, and both are dropped.
  if (member.lastSequence && static_cast<std::int16_t>(message.sequence - *member.lastSequence) <= 0) return;
  // Local muting stops only the sound; the sequence, the time and the speaking mark still advance.
  // Hear must run before lastSequence is updated, as it measures the gap from it.
  if (!participants_[index].mutedLocally && !message.packet.empty()) Hear(member, message);
  member.lastSequence = message.sequence;
  member.lastHeard = std::chrono::steady_clock::now();
  SetSpeaking(message.speaker, !message.packet.empty());
}

void VoiceClient::Hear(Member& member, const Heard& message) {
  // Opened at the first packet to be played, so a participant who stays silent or muted costs no
  // stream.
  if (!member.speaker) member.speaker = devices_.openSpeaker();
  if (member.lastSequence) {
    // A frame or two lost on the way is better guessed than skipped.
    const int lost = static_cast<std::uint16_t>(message.sequence - *member.lastSequence) - 1;
    // Last 65534 and now 1 make two lost frames, 65535 and 0. A longer gap is still filled with
    // two. Concealment comes before Decode because the decoder's state follows the order of the
    // stream.
    for (int i = 0; i < std::min(lost, 2); ++i) member.speaker->Play(member.decoder.Conceal());
  }
  member.speaker->Play(member.decoder.Decode(message.packet));
}

void VoiceClient::CheckSilence(Instant now) {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    // The player's own mark is left out, since Capture sets it from the microphone.
    if (participants_[i].speaking && members_[i]->id != selfId_ && now - members_[i]->lastHeard > SilenceTimeout) {
      SetSpeaking(members_[i]->id, false);
      return;  // The rest next frame: the handler may have changed the list.
    }
  }
}

void VoiceClient::Send(const VoiceMessage& message) {
  // Without a connection the message is dropped, not queued, so callers need not check first.
  if (link_->Connection() != 0) link_->Send(EncodeVoiceMessage(message), !IsSpeech(message));
}

}  // namespace tavix::services

// The game's side.

namespace tavix {

using services::current;

// One set of events for the whole process, so the game can subscribe before any client exists and
// stay subscribed when one replaces another.
VoiceEvents& Voice::Events() {
  static VoiceEvents events;
  return events;
}

void Voice::Login(std::string account, std::string displayName, Handler<bool> done) {
  // With no current client the call does nothing, and done is not called.
  if (current) current->Login(std::move(account), std::move(displayName), std::move(done));
}
void Voice::Logout() {
  if (current) current->Logout();
}
VoiceLoginState Voice::LoginState() { return current ? current->LoginState() : VoiceLoginState::LoggedOut; }
void Voice::Join(std::string channel, Handler<bool> done) {
  if (current) current->Join(std::move(channel), std::move(done));
}
void Voice::Leave() {
  if (current) current->Leave();
}
const std::string& Voice::Channel() {
  // The function returns a reference, so the answer without a client needs an object that outlives
  // the call.
  static const std::string none;
  return current ? current->Channel() : none;
}
const std::vector<VoiceParticipant>& Voice::Participants() {
  static const std::vector<VoiceParticipant> none;
  return current ? current->Participants() : none;
}
void Voice::SetMutedLocally(std::string_view account, bool muted) {
  if (current) current->SetMutedLocally(account, muted);
}
void Voice::SetMicrophoneMuted(bool muted) {
  if (current) current->SetMicrophoneMuted(muted);
}
bool Voice::IsMicrophoneMuted() { return current && current->IsMicrophoneMuted(); }

}  // namespace tavix
