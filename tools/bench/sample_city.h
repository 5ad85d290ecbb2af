// A load for the renderer that stays the same while the game's maps change: a square kilometre of blocks, palms and
// lamps, with eight cars on its main street. The first of them drifts.
#pragma once

#include <string_view>

#include "platform/camera.h"

namespace tavix::bench {

struct SampleCity {
  /// By night, with lamps and lit windows, for any lighting but "Day".
  explicit SampleCity(std::string_view lighting);

  /// Puts the first car that far along the street, with the others ahead and the camera behind.
  void DriveTo(float metres);

  Ref<Node> car, traffic;
  Ref<Camera> camera;
};

}  // namespace tavix::bench
