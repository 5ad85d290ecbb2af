#pragma once

#include <chrono>

namespace tavix::app {

/// Holds frames to Application::FrameRate().
class FramePacer {
 public:
  /// Sleeps until the next frame is due. Returns the seconds since the last one was: exactly a frame, unless it is
  /// late.
  float Wait();

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace tavix::app
