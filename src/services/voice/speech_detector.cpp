/*
 * Compares each frame's root mean square with a threshold and counts quiet frames in a row.
 */
#include "services/voice/speech_detector.h"

#include <algorithm>
#include <cmath>

namespace tavix::services {

bool SpeechDetector::Hear(std::span<const std::int16_t> frame) {
  double energy = 0;
  for (const std::int16_t sample : frame) energy += static_cast<double>(sample) * sample;
  const bool loud = !frame.empty() && std::sqrt(energy / static_cast<double>(frame.size())) > Loud;
  // The cap keeps long silence from overflowing the count. After a loud frame, 14 quiet ones keep
  // speech going and the 15th ends it.
  quietFrames_ = loud ? 0 : std::min(quietFrames_ + 1, QuietFramesToStop);
  return Speaking();
}

}  // namespace tavix::services
