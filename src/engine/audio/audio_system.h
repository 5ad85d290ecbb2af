// Makes the scene's sources audible. At the end of each frame the loudest playbacks get the sound card's voices; the
// rest go on in silence and cost nothing. Without this system, or without a sound card, no sample is ever made.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/loop.h"

namespace tavix::engine {

struct Heard;

class AudioSystem : public System {
 public:
  enum class Output { Speakers, Loopback };
  static constexpr int MostSoundsAtOnce = 48;

  explicit AudioSystem(Output output = Output::Speakers);
  ~AudioSystem() override;

  void EndFrame() override;
  /// The next stretch of a loopback output, as interleaved stereo.
  std::vector<float> Mix(float seconds);

  struct Card;

 private:
  static std::vector<Heard> Listen();

  std::unique_ptr<Card> card_;  ///< Null when there is none.
};

}  // namespace tavix::engine
