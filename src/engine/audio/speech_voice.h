// The channel that plays one AudioStream. It holds a little sound back before it starts, to ride out uneven arrival.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/clip_cache.h"

namespace tavix::engine {

class SpeechVoice {
 public:
  SpeechVoice();
  SpeechVoice(const SpeechVoice&) = delete;
  ~SpeechVoice();

  /// Once a frame, with whatever has arrived.
  void Feed(const std::vector<std::int16_t>& samples);

 private:
  void DropPlayed();
  void Queue(const std::vector<std::int16_t>& samples);

  unsigned source_ = 0;
  std::deque<SoundBuffer> queued_;
  std::deque<std::size_t> queuedLengths_;
  std::vector<std::int16_t> heldBack_;
};

}  // namespace tavix::engine
