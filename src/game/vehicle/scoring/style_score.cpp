/*
 * Holds the arithmetic of style scoring, apart from the HUD and the car: callers pass in times,
 * spins and steering, and the tallies keep the running state between calls until they are reset.
 */
#include "game/vehicle/scoring/style_score.h"

#include <cmath>

namespace tavix {

// The fraction is dropped first, so 200.9 still gives 1, while 201 gives 2 and 300 gives 3.
int DriftMultiplierFor(float points) {
  const int whole = static_cast<int>(points);
  return whole > 200 ? whole / 100 : 1;
}

int DriftCoins(float points, int multiplier) {
  return static_cast<int>(std::floor(points * static_cast<float>(multiplier) * 100 / 1000));
}

int DriftTotal(float points, int multiplier) {
  return static_cast<int>(std::floor(points * static_cast<float>(multiplier)));
}

int FlipCoinRate(int flips) {
  if (flips >= 7) return 300;
  if (flips >= 4) return 150;
  return 50;
}

// From 300 to just under 359 degrees the division still floors to 0; 718 degrees make 2.
int FlipsInRoll(float degrees) { return degrees >= 300 ? static_cast<int>(std::floor(degrees / 359)) : 0; }

void DriftTally::Count(float frameTime, float now) {
  // Taken before this frame's points are added, so the multiplier follows the points one frame
  // behind.
  multiplier = DriftMultiplierFor(points);
  points += DriftPointsPerSecond * frameTime;
  driftTime = now;
}

bool DriftTally::DueAfterDrift(float now) const {
  return driftTime > 0 && now - driftTime > DriftBankDelay && points > 0 && !banking;
}

void DriftTally::Reset() {
  points = 0;
  multiplier = 1;
  driftTime = 0;
  banking = false;
}

std::optional<int> FlipTally::Step(Vec3 localAngularVelocity, float stepTime) {
  const float spin = Length(localAngularVelocity);
  if (spin <= 0) return std::nullopt;
  const Vec3 direction = localAngularVelocity / spin;
  constexpr float Degrees = 57.29578f;
  // 0.8 lets the spin axis lean about 37 degrees from the car's forward axis. Each direction adds
  // up separately, so half a roll one way and half back make no flip.
  if (Dot(direction, Axis::Forward) >= 0.8f) {
    leftProgress += spin * stepTime;
    if (leftProgress * Degrees >= 300) rightFlips = FlipsInRoll(leftProgress * Degrees);
  }
  if (Dot(direction, -Axis::Forward) >= 0.8f) {
    rightProgress += spin * stepTime;
    if (rightProgress * Degrees >= 300) leftFlips = FlipsInRoll(rightProgress * Degrees);
  }
  if (rightFlips + leftFlips <= flips) return std::nullopt;
  flips = rightFlips + leftFlips;
  return flips;
}

float GroundedRadius(float radiusOfTire, float rimDiameter, bool burst) {
  return burst ? rimDiameter / 2 : radiusOfTire;
}

std::optional<int> FlickTally::HardSteer(bool right, float now) {
  float& mine = right ? rightUntil_ : leftUntil_;
  const float other = right ? leftUntil_ : rightUntil_;
  if (now < other) {
    rightUntil_ = leftUntil_ = -1;
    return right ? 0 : 1;
  }
  // Holding the wheel over does not extend an open window: a right at 10 s lasts until 12 s, and a
  // left at 11 s returns side 1.
  if (now >= mine) mine = now + Window;
  return std::nullopt;
}

}  // namespace tavix
