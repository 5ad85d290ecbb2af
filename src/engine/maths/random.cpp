/*
 * Produces pseudo-random numbers and lattice noise. The ranged and shaped draws go through Next,
 * which advances state_, so results depend on the seed and on the order of calls. Random shares
 * one clock-seeded generator, while Noise seeds a fresh one for each corner and so repeats itself.
 */
#include "platform/random.h"

#include "platform/time.h"

namespace tavix {

// SplitMix64.
std::uint64_t RandomGenerator::Next() {
  std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

int RandomGenerator::Range(int low, int high) {
  // An empty or reversed range gives low without a draw; otherwise high is left out, so Range(0,
  // 3) gives 0, 1 or 2.
  if (high <= low) return low;
  return static_cast<int>(low + static_cast<std::int64_t>(Next() % (std::int64_t{high} - low)));
}

float RandomGenerator::Range(float low, float high) {
  // 24 bits fit a float exactly, and this divisor lets high itself come up.
  constexpr float Largest = (1 << 24) - 1;
  return low + (high - low) * (static_cast<float>(Next() >> 40) / Largest);
}

Vec2 RandomGenerator::InUnitCircle() {
  for (;;) {
    const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (Dot(point, point) <= 1) return point;
  }
}

Vec3 RandomGenerator::InUnitSphere() {
  for (;;) {
    const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (Dot(point, point) <= 1) return point;
  }
}

RandomGenerator& Random() {
  static RandomGenerator generator(Clock::Seed());
  return generator;
}

float Noise(float x, float y) {
  const Vec2 cell(std::floor(x), std::floor(y)), inside = Vec2(x, y) - cell;
  const auto slope = [&](Vec2 corner) {
    // Going through 32 bits keeps a negative cell's sign out of the other half of the seed.
    const auto bits = [](float whole) -> std::uint64_t { return static_cast<std::uint32_t>(Truncate(whole)); };
    RandomGenerator lattice(bits(cell.x + corner.x) << 32 | bits(cell.y + corner.y));
    return Dot(Vec2{lattice.Range(-1.f, 1.f), lattice.Range(-1.f, 1.f)}, inside - corner);
  };
  const float across = SmoothStep(0, 1, inside.x), along = SmoothStep(0, 1, inside.y);
  return Clamp01(0.5f + 0.8f * Lerp(Lerp(slope({0, 0}), slope({1, 0}), across),
                                    Lerp(slope({0, 1}), slope({1, 1}), across), along));
}

}  // namespace tavix
