// Random numbers that are the same on every machine for the same seed.
#pragma once

#include <cstdint>
#include <iterator>

#include "platform/math.h"

namespace tavix {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  /// From `low` up to, but not including, `high`; `low` when the range is empty.
  int Range(int low, int high);
  /// From `low` to `high`, both included.
  float Range(float low, float high);
  float Value() { return Range(0.f, 1.f); }
  bool Chance(float probability) { return Value() < probability; }
  Vec2 InUnitCircle();
  Vec3 InUnitSphere();

  /// One element of a list that is not empty.
  template <class List>
  decltype(auto) Pick(List&& list) {
    return list[Range(0, static_cast<int>(std::size(list)))];
  }

 private:
  std::uint64_t state_;
};

/// The game's own generator, seeded from Clock::Seed().
RandomGenerator& Random();

/// Smooth gradient noise in 0..1, with features about one unit across.
float Noise(float x, float y);

}  // namespace tavix
