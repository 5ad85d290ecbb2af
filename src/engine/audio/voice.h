// One of the sound card's few channels, and what it is asked to sound this frame.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/biquad.h"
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
  float highPassResonance = AudioSource::FlatResonance;
};

class Voice {
 public:
  Voice();
  Voice(const Voice&) = delete;
  ~Voice();

  /// A sound with a high-pass filter is resampled and filtered here, a little ahead of the card, since the card's own
  /// filters have no peak and would filter the clip before its change of pitch.
  static bool IsStreamed(const Heard& sound) { return sound.highPassCutoff > 0; }

  bool IsFree() const { return !buffer_ && !stream_; }
  /// 0 once released.
  std::uint64_t Playback() const { return playback_; }

  void Start(const Heard& sound, std::shared_ptr<SoundBuffer> buffer);
  /// For a streamed sound, with its clip's samples.
  void Start(const Heard& sound, std::shared_ptr<const std::vector<float>> samples);
  void Follow(const Heard& sound);
  /// Call each frame until the voice is free. It fades out, or plays the last moments of a sound that is ending.
  void Release();

 private:
  struct Stream {
    std::shared_ptr<const std::vector<float>> samples;
    int channels = 1;
    double position = 0;  ///< In frames of the clip.
    bool ended = false;
    Biquad filters[2];
    std::deque<SoundBuffer> queued;
  };

  void Apply(const Heard& sound, float gain);
  void Feed(const Heard& sound);
  void RenderChunk(const Heard& sound);
  void DropPlayed();
  void Free();

  unsigned source_ = 0, filter_ = 0;
  std::shared_ptr<SoundBuffer> buffer_;
  std::unique_ptr<Stream> stream_;
  std::uint64_t playback_ = 0;
  bool ending_ = false;
  float releasedAt_ = 0;
};

}  // namespace tavix::engine
