// What stands behind Time.
#pragma once

#include <cstdint>

namespace tavix::engine {

struct FrameClock {
  std::int64_t frame = 0;
  double now = 0, realNow = 0;
  double stepped = 0;  ///< How far physics has got; never ahead of `now`.
  double sceneLoadedAt = 0;
  float delta = 0, realDelta = 0;
  float scale = 1;
  bool held = false;  ///< Game time stands still, whatever scale the game sets.
  bool inStep = false;
};

inline FrameClock frameClock;

/// Frame lengths are floats, so thirty of them miss one second by about this much.
inline constexpr double TimeTolerance = 1e-5;

}  // namespace tavix::engine
