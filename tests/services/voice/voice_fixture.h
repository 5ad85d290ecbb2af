// Voice clients and the voice service of a test, joined by wires that carry every message at once.
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "services/voice/voice_client.h"
#include "services/voice/voice_service.h"
#include "support/scene_test.h"

namespace tavix::services {

inline constexpr char TestKey[] = "0123456789abcdefghijABCDEFGHIJ-key";

/// The backend of these tests: a session proves the account it names.
inline std::string SessionOf(const std::string& account) { return "session of " + account; }
inline std::optional<std::string> AccountOfTestSession(const std::string& session) {
  if (!session.starts_with("session of ")) return std::nullopt;
  return session.substr(std::string_view("session of ").size());
}

/// The service's end of every wire, and what the rooms would say about seats.
class Wires final : public VoicePeers {
 public:
  /// By default without limits on speech: the tests run faster than real time.
  explicit Wires(VoiceLimits limits = {.framesPerSecond = 1e6, .frameBurst = 1e6})
      : service(*this, TestKey, limits, ended, AccountOfTestSession) {}

  struct Wire final : VoiceLink {
    Wires* wires = nullptr;
    VoicePeerId peer = 0;
    std::uint64_t connection = 1;
    bool opening = false;  ///< While the connection is 0: whether it is on its way.
    std::deque<std::string> inbox;
    bool losesArrivals = false;  ///< As if each went astray.
    int sent = 0;

    void Open() override {}
    bool Opening() override { return connection == 0 && opening; }
    std::uint64_t Connection() override { return connection; }
    void Send(std::string bytes, bool) override {
      ++sent;
      if (connection != 0 && !wires->service.Receive(peer, bytes)) wires->Drop(peer);
    }
    std::vector<std::string> Receive() override {
      std::vector<std::string> arrived(inbox.begin(), inbox.end());
      inbox.clear();
      return arrived;
    }
  };

  std::shared_ptr<Wire> Connect(std::string room = {}) {
    auto wire = std::make_shared<Wire>();
    wire->wires = this;
    wire->peer = ++lastPeer_;
    wires_[wire->peer] = wire;
    rooms[wire->peer] = std::move(room);
    return wire;
  }
  void Cut(Wire& wire) {
    wire.connection = 0;
    service.Disconnected(wire.peer);
  }

  void Send(VoicePeerId peer, std::string bytes, bool reliable) override {
    if (!reliable && loseEvery > 0 && ++unreliable % loseEvery == 0) return;
    if (auto wire = wires_[peer].lock(); wire && wire->connection != 0 && !wire->losesArrivals)
      wire->inbox.push_back(std::move(bytes));
  }
  void Drop(VoicePeerId peer) {
    dropped.push_back(peer);
    if (auto wire = wires_[peer].lock()) wire->connection = 0;
  }

  /// The rooms' side: the questions wait for the next Answer, as they would for a round trip.
  SeatAsker AskerFor(VoicePeerId peer) {
    return [this, peer](std::string question, std::function<void(std::string)> answered) {
      questions_.push_back({peer, std::move(question), std::move(answered)});
    };
  }
  void Answer() {
    for (auto& [peer, question, answered] : std::exchange(questions_, {}))
      answered(AnswerSeatQuestion(tokens, versions[peer], rooms[peer], seats[peer], question));
  }

  const VoiceTokens tokens{TestKey};
  std::map<VoicePeerId, std::string> rooms, versions, seats;
  std::vector<VoicePeerId> dropped;
  int loseEvery = 0;  ///< Of the frames of sound on their way to the clients; 0 loses none.
  int unreliable = 0;
  const std::shared_ptr<VoiceSeats> ended = std::make_shared<VoiceSeats>();  ///< As the rooms tell it.
  VoiceService service;

 private:
  struct Question {
    VoicePeerId peer;
    std::string question;
    std::function<void(std::string)> answered;
  };

  std::map<VoicePeerId, std::weak_ptr<Wire>> wires_;
  std::vector<Question> questions_;
  VoicePeerId lastPeer_ = 0;
};

/// Frames that a test speaks, in place of a microphone. They are recorded at two a round, as in real time.
struct Mouth {
  std::deque<std::vector<std::int16_t>> frames;  ///< Still to be said.
  std::deque<std::vector<std::int16_t>> recorded;
  bool open = false;

  void Tick(int count = 2) {
    for (int i = 0; i < count && !frames.empty(); ++i) {
      if (open) recorded.push_back(std::move(frames.front()));
      frames.pop_front();
    }
  }

  /// `seconds` of a sine at `hertz`, or of silence at amplitude 0.
  void Say(float seconds, float hertz = 440, float amplitude = 8000) {
    const int count = RoundToInt(seconds * 50);
    for (int f = 0; f < count; ++f) {
      std::vector<std::int16_t>& frame = frames.emplace_back(SpeechFrameSamples);
      for (int i = 0; i < SpeechFrameSamples; ++i)
        frame[i] =
            static_cast<std::int16_t>(amplitude * std::sin(2 * Pi * hertz * (f * SpeechFrameSamples + i) / SpeechRate));
    }
  }
};

class MouthInput final : public SpeechInput {
 public:
  explicit MouthInput(std::shared_ptr<Mouth> mouth) : mouth_(std::move(mouth)) { mouth_->open = true; }
  ~MouthInput() override { mouth_->open = false; }

  bool Read(std::span<std::int16_t> frame) override {
    if (mouth_->recorded.empty()) return false;
    std::ranges::copy(mouth_->recorded.front(), frame.begin());
    mouth_->recorded.pop_front();
    return true;
  }
  void Discard() override { mouth_->recorded.clear(); }

 private:
  std::shared_ptr<Mouth> mouth_;
};

/// Everything that one listener was played, from whomever.
struct Ears {
  std::vector<std::int16_t> heard;

  /// The amplitude of one pitch in what was heard.
  double Amplitude(float hertz) const {
    double sine = 0, cosine = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const double angle = 2 * Pi * hertz * static_cast<double>(i) / SpeechRate;
      sine += heard[i] * std::sin(angle);
      cosine += heard[i] * std::cos(angle);
    }
    return heard.empty() ? 0 : 2 * std::hypot(sine, cosine) / static_cast<double>(heard.size());
  }
};

class EarsOutput final : public SpeechOutput {
 public:
  explicit EarsOutput(std::shared_ptr<Ears> ears) : ears_(std::move(ears)) {}
  void Play(std::span<const std::int16_t> samples) override {
    ears_->heard.insert(ears_->heard.end(), samples.begin(), samples.end());
  }

 private:
  std::shared_ptr<Ears> ears_;
};

/// One player, with its own events and a log of them.
struct TestPlayer {
  enum Hardware { TestDevices, GameMicrophone, GameSpeaker };

  TestPlayer(Wires& wires, std::string account, std::string room, Hardware hardware = TestDevices)
      : TestPlayer(account, wires.Connect(std::move(room)), {}, hardware) {}
  /// On another way to the service, which asks `askSeat` for passes; by default the wire's own.
  TestPlayer(std::string account, std::shared_ptr<VoiceLink> link, SeatAsker askSeat, Hardware hardware = TestDevices)
      : account(account),
        wire(std::dynamic_pointer_cast<Wires::Wire>(link)),
        client(link, askSeat ? askSeat : wire->wires->AskerFor(wire->peer), events, Devices(hardware)) {
    client.SetProver(SessionOf);
    events.loginStateChanged.Subscribe(
        &owner, [this](VoiceLoginState state) { log.push_back(std::string("state ") + Name(state)); });
    events.participantAdded.Subscribe(&owner, [this](const VoiceParticipant& who) {
      EXPECT_NE(Find(who.account), nullptr) << "announced before it is listed";
      log.push_back("added " + who.account);
    });
    events.participantLeaving.Subscribe(&owner, [this](const VoiceParticipant& who) {
      EXPECT_NE(Find(who.account), nullptr) << "announced as leaving when no longer listed";
      log.push_back("leaving " + who.account);
    });
    events.speechChanged.Subscribe(&owner, [this](const VoiceParticipant& who) {
      log.push_back((who.speaking ? "speaking " : "silent ") + who.account);
    });
  }

  static const char* Name(VoiceLoginState state) {
    constexpr const char* Names[] = {"logged out", "logged in", "logging in", "logging out"};
    return Names[static_cast<int>(state)];
  }

  VoiceDevices Devices(Hardware hardware) {
    VoiceDevices devices = VoiceDevices::OfTheGame();
    if (hardware != GameMicrophone) devices.openMicrophone = [this] { return std::make_unique<MouthInput>(mouth); };
    if (hardware != GameSpeaker) devices.openSpeaker = [this] { return std::make_unique<EarsOutput>(ears); };
    return devices;
  }
  const VoiceParticipant* Find(const std::string& who) const {
    for (const VoiceParticipant& participant : client.Participants()) {
      if (participant.account == who) return &participant;
    }
    return nullptr;
  }
  Handler<bool> Note(std::string what) {
    return {&owner, [this, what](bool ok) { log.push_back(what + (ok ? " done" : " failed")); }};
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::string account;
  Object owner;
  VoiceEvents events;
  std::shared_ptr<Mouth> mouth = std::make_shared<Mouth>();
  std::shared_ptr<Ears> ears = std::make_shared<Ears>();
  std::shared_ptr<Wires::Wire> wire;
  VoiceClient client;
  std::vector<std::string> log;
};

}  // namespace tavix::services
