// One of the sound card's few channels, and what it is asked to sound this frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/clip_cache.h"

namespace tavix::engine {

/// A playback as the listener hears it.
struct Heard {
  std::uint64_t playback = 0;
  Clip clip;
  float position = 0;  ///< In the clip, in seconds.
  float gain = 0, speed = 1;
  bool loop = false;
  Vec3 place;        ///< In the listener's frame; zero for a sound that comes from nowhere.
  float radius = 0;  ///< Within it, the sound is all around.
  float lowPassCutoff = AudioSource::OpenCutoff, highPassCutoff = 0;
};

class Voice {
 public:
  Voice();
  Voice(const Voice&) = delete;
  ~Voice();

  bool IsFree() const { return !buffer_; }
  /// 0 once released.
  std::uint64_t Playback() const { return playback_; }

  void Start(const Heard& sound, std::shared_ptr<SoundBuffer> buffer);
  void Follow(const Heard& sound);
  /// Call each frame until the voice is free. It fades out, or plays the last moments of a sound that is ending.
  void Release();

 private:
  void Apply(const Heard& sound, float gain);

  unsigned source_ = 0, filter_ = 0;
  std::shared_ptr<SoundBuffer> buffer_;
  std::uint64_t playback_ = 0;
  bool ending_ = false;
  float releasedAt_ = 0;
};

}  // namespace tavix::engine
