// The samples of the clips that have been asked for, as OpenAL buffers. A short clip is made on the spot and kept as
// long as the clip lives; a long one is made on a thread of its own and forgotten some time after it was last wanted.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace tavix::engine {

class SoundBuffer {
 public:
  SoundBuffer(const std::vector<std::int16_t>& samples, int channels, int sampleRate);
  SoundBuffer(const SoundBuffer&) = delete;
  ~SoundBuffer();

  unsigned Name() const { return name_; }

 private:
  unsigned name_ = 0;
};

class ClipCache {
 public:
  /// Null while the clip is still being made.
  std::shared_ptr<SoundBuffer> Want(const Clip& clip);
  /// The clip's samples themselves, made on the spot: for the few sounds that are filtered before the card.
  std::shared_ptr<const std::vector<float>> Samples(const Clip& clip);
  void ForgetUnwanted();

 private:
  struct Entry {
    std::future<std::vector<std::int16_t>> making;
    std::shared_ptr<SoundBuffer> buffer;
    std::shared_ptr<const std::vector<float>> samples;
    float lastWanted = 0;
  };

  std::map<std::weak_ptr<AudioClip>, Entry, std::owner_less<>> entries_;
};

}  // namespace tavix::engine
