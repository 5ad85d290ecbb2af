// Whether a microphone hears someone speak, frame by frame. Loudness starts speech; a short pause between words does
// not end it.
#pragma once

#include <cstdint>
#include <span>

namespace tavix::services {

class SpeechDetector {
 public:
  /// Root mean square, in sample units, above which a frame counts as speech (about -38 dB of full scale).
  static constexpr double Loud = 400;
  /// This many quiet frames of 20 ms in a row end speech.
  static constexpr int QuietFramesToStop = 15;

  /// Returns whether speech goes on with this frame.
  bool Hear(std::span<const std::int16_t> frame);
  bool Speaking() const { return quietFrames_ < QuietFramesToStop; }
  /// As at the start: silent.
  void Reset() { quietFrames_ = QuietFramesToStop; }

 private:
  int quietFrames_ = QuietFramesToStop;
};

}  // namespace tavix::services
