// Wall-clock times of a benchmark's frames, and the figures that the targets name.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tavix::bench {

inline double Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

/// The peak resident memory of this process so far.
inline double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Runs a frame for each of the state's iterations and reports the median and 99th percentile frame times, the frames
/// a second that the median gives, and the peak memory.
inline void TimeFrames(benchmark::State& state, const std::function<void()>& runFrame) {
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runFrame();
    frames.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
  }
  std::ranges::sort(frames);
  const double median = frames[frames.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["fps"] = 1000 / median;
  state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["peak_MB"] = PeakMB();
}

}  // namespace tavix::bench
