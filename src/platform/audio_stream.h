// Live sound, for speech: in from the microphone and out to the speakers. Both are mono, 16 bits, at SpeechRate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace tavix {

inline constexpr int SpeechRate = 48000;

namespace engine {
struct SpeechQueue;
}

/// Plays samples as they arrive, past the mixer: turning the game down leaves voices as they are. Safe on any thread.
class AudioStream {
 public:
  AudioStream();

  /// Once more than half a second is waiting, the oldest is dropped.
  void Push(std::span<const std::int16_t> samples);

 private:
  std::shared_ptr<engine::SpeechQueue> queue_;
};

/// The default microphone, which records for as long as this object lives.
class Microphone {
 public:
  /// Null when there is none.
  static std::unique_ptr<Microphone> Open();
  Microphone(const Microphone&) = delete;
  ~Microphone();

  /// Fills the whole of `frame` with the oldest recorded samples; false while there are not yet that many.
  bool Read(std::span<std::int16_t> frame);
  /// Forgets what has been recorded and not read.
  void Discard();

 private:
  explicit Microphone(std::uint32_t device) : device_(device) {}

  std::uint32_t device_;
};

}  // namespace tavix
