// The samples of an AudioStream on their way from whichever thread pushed them to the sound card.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tavix::engine {

struct SpeechQueue {
  /// The queues of the streams that are alive.
  static std::vector<std::shared_ptr<SpeechQueue>> All();

  std::vector<std::int16_t> Take();

  std::mutex mutex;
  std::vector<std::int16_t> samples;
};

}  // namespace tavix::engine
