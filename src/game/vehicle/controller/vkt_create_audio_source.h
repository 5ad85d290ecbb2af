// The way every car part makes its 3D sounds: the car, its exhausts, its lights and its horn.
#pragma once

#include <string>

#include "platform/audio.h"

namespace tavix {

struct VKT_CreateAudioSource {
  /// A spatial source in the effects group, on a new child of `go` named `audioName`. Where `go` holds the car's
  /// "All Audio Sources", it goes there, where it is. With `destroyAfterFinished` it is gone once its clip has played,
  /// or at the end of the frame when it has none.
  static AudioSource& NewAudioSource(Node& go, std::string audioName, float minDistance, float maxDistance,
                                     float volume, Clip audioClip, bool loop, bool playNow, bool destroyAfterFinished);
  /// Lets only what lies above `freq` hertz through, with a peak of `level` (the filter's Q) at `freq`. Takes null.
  static void NewHighPassFilter(AudioSource* source, float freq, float level);
};

}  // namespace tavix
