// The open world's rules that need no scene: banking a play, the chase clock, slow motion, the drive modes,
// spawn points, the hint rotation and the track's gravity.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tavix {

struct InGameHint;
struct PlayerStats;
class RandomGenerator;

/// What one play has earned so far. Coins and collectibles are held scrambled, like the player's own.
struct PlayTotals {
  int coins;
  int eventCollectibles;
  int flips = 0;
  int driftPoints = 0;

  PlayTotals();
};

/// Adds a play to the record: coins, flips, drift points, collectibles, their coins and the blue coins of every
/// multiple of `EventCollectibleToGetPremiumCoin` the lifetime count passes.
void BankPlayTotals(PlayerStats& stats, const PlayTotals& totals);

/// "mm:ss<size=14>:hh</size>"; the minutes wrap at 60.
std::string ChaseTime(float seconds);

/// 1 -> 2 -> 4 -> 8; past 8 slow motion ends at 1.
int NextSlowMotionFactor(int factor);

enum class WheelsMode { Drift, Drive, TwoWheels };
WheelsMode NextWheelsMode(WheelsMode mode);

/// A random spawn point, or nothing from an empty list.
std::optional<std::size_t> PickSpawnPoint(std::size_t count, RandomGenerator& random);
/// A King's spawn point by the player's index, wrapping either way; nothing from an empty list.
std::optional<std::size_t> KingSpawnPoint(int playerIndex, std::size_t count);

/// The hint the rotation shows next, skipping the burnout arena's own hint or, in a room, a slow-motion hint
/// (one skip a turn). Nothing for an empty list.
std::optional<int> NextHint(const std::vector<InGameHint>& hints, int hintIndex, int tafjeerIndex, bool inRoom);

/// One gravity marker near the car: its down direction and its distance in metres.
struct GravityMarker {
  Vec3 down;
  float distance;
};
/// Markers in the order they came into range, blended by inverse distance one after another. Straight down with none.
Vec3 BlendGravity(std::span<const GravityMarker> markers);

/// A tilt toward the newest target; `Step` is one frame and says whether it has arrived (within 0.2 degrees).
struct PedalTilt {
  Vec3 target{};
  bool moving = false;

  void Aim(Vec3 angles) {
    target = angles;
    moving = true;
  }
  Vec3 Step(Vec3 current);
};

/// Where the rev counter's needle stands along its arch: from the left end at no revs, over the top at 55 % of the
/// maximum, to the right end at 110 %. `leftEnd` is the left end's anchored position and `leftAngle` its tilt in
/// degrees; `topY` the arch's anchored height at the top; `halfWidth` half the width of the track.
struct NeedlePose {
  Vec2 position{0};
  float angle = 0;  ///< Degrees about z, counter-clockwise.
};
NeedlePose RpmNeedlePose(float rpm, float maxRpm, float halfWidth, Vec2 leftEnd, float leftAngle, float topY);

/// The alpha that the nitro glow moves to: as much as the nitro is pressed (`boostInput` 1 to 2), while there is
/// nitro above the reserve of 5.
float NitroGlowAlpha(float boostInput, float nitro);

/// How far the nitro needle has turned, in degrees clockwise from empty: 270 with a full 100.
float NitroNeedleRotation(float nitro);

}  // namespace tavix
