// The open sound card, or a loopback device that mixes on demand. It is OpenAL's current context while it lives.
#pragma once

#include <memory>
#include <vector>

namespace tavix::engine {

class AudioDevice {
 public:
  /// Null when there is no sound card.
  static std::unique_ptr<AudioDevice> OpenSpeakers();
  static std::unique_ptr<AudioDevice> OpenLoopback();
  AudioDevice(const AudioDevice&) = delete;
  ~AudioDevice();

  /// Mixes the next stretch of a loopback device, as interleaved stereo.
  std::vector<float> Mix(float seconds);

 private:
  struct Handles;
  explicit AudioDevice(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles_;
};

}  // namespace tavix::engine
