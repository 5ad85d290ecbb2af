// What the open world pays for style: drifts, flips in the air and the two-wheel stunt. Units: points, coins,
// seconds of scene time, degrees of roll, metres of tyre radius.
#pragma once

#include <optional>

#include "platform/math.h"

namespace tavix {

/// Points per second of drifting.
inline constexpr float DriftPointsPerSecond = 25;
/// A drift banks this long after it ends.
inline constexpr float DriftBankDelay = 1.5f;

/// Whole points above 200 multiply by their hundreds (250 -> 2); at or below, by 1.
int DriftMultiplierFor(float points);
/// A tenth of the multiplied points, rounded down.
int DriftCoins(float points, int multiplier);
/// What a banked drift adds to the play's drift total.
int DriftTotal(float points, int multiplier);
/// Coins paid for each flip of a jump of `flips` flips: 50, 150 from 4, 300 from 7.
int FlipCoinRate(int flips);
/// Whole flips in a roll: the first counts at 359 degrees; nothing below 300.
int FlipsInRoll(float degrees);

/// One drift: counts while the car slides and says when it is time to bank.
struct DriftTally {
  float points = 0;
  int multiplier = 1;
  float driftTime = 0;  ///< Scene time of the last counted frame; 0 when idle.
  bool banking = false;

  /// One frame of drifting.
  void Count(float frameTime, float now);
  /// The drift has ended long enough ago: bank it.
  bool DueAfterDrift(float now) const;
  /// A crash banks the drift at once when its text shows two or more characters.
  bool DueOnCrash(int shownCharacters) const { return shownCharacters > 1 && !banking; }
  void Reset();
};

/// Rolls of one jump, from the car's spin in its own axes.
struct FlipTally {
  float leftProgress = 0, rightProgress = 0;  ///< Radians.
  int rightFlips = 0, leftFlips = 0;
  int flips = 0;

  /// One physics step in the air. Gives the new count when it grew.
  std::optional<int> Step(Vec3 localAngularVelocity, float stepTime);
  /// Coins for the jump as it stands: flips times their tier's rate.
  int Coins() const { return flips * FlipCoinRate(flips); }
  void Reset() { *this = {}; }
};

/// The radius a tyre returns to when the car comes down from two wheels: the tyre's own, or its rim when burst.
float GroundedRadius(float radiusOfTire, float rimDiameter, bool burst);

/// Which side a flick lifts: a hard steer one way, then the other within 2 s.
class FlickTally {
 public:
  static constexpr float Window = 2;
  /// A hard right then a hard left grows the left wheels (side 1); left then right, the right ones (side 0).
  std::optional<int> HardSteer(bool right, float now);

 private:
  float rightUntil_ = -1, leftUntil_ = -1;
};

}  // namespace tavix
