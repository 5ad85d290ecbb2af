/*
 * Sleeps until one frame after the last due time; when that has passed, now becomes due, so lost
 * time is not caught up with short frames.
 */
#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/application.h"

namespace tavix::app {

float FramePacer::Wait() {
  using namespace std::chrono;
  const auto due = std::max(last_ + nanoseconds(seconds(1)) / Application::FrameRate(), steady_clock::now());
  std::this_thread::sleep_until(due);
  return duration<float>(due - std::exchange(last_, due)).count();
}

}  // namespace tavix::app
