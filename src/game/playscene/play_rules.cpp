/*
 * Computes the numbers behind a play from the arguments alone, without touching a node. Most
 * functions return a fresh value. The exceptions are `BankPlayTotals`, which writes into the
 * player's record, `PickSpawnPoint`, which draws from the caller's generator, and
 * `PedalTilt::Step`, which clears its own `moving` flag on arrival.
 */
#include "game/playscene/play_rules.h"

#include <fmt/format.h>

#include <cmath>

#include "game/shell/loading/tips.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/random.h"

namespace tavix {

PlayTotals::PlayTotals() : coins(Encryption::EncryptInt(0)), eventCollectibles(Encryption::EncryptInt(0)) {}

void BankPlayTotals(PlayerStats& stats, const PlayTotals& totals) {
  AddScrambled(stats.coins, Encryption::DecryptInt(totals.coins));
  stats.flips += totals.flips;
  stats.driftPoints += totals.driftPoints;

  // Read before the new collectibles are added, because the award below needs the count as it
  // stood before this play.
  const std::int64_t lifetime = Encryption::DecryptInt(stats.eventCollectibleCount);
  const std::int64_t collected = Encryption::DecryptInt(totals.eventCollectibles);
  AddScrambled(stats.eventCollectibleCount, collected);
  AddScrambled(stats.coins, collected * PlayerStats::EventCollectibleCountCoinValue);
  const std::int64_t per = PlayerStats::EventCollectibleToGetPremiumCoin;
  if (per > 0) {
    // With 10 per award, a lifetime of 27 and 15 collected, (7 + 15) / 10 gives 2, for passing 30
    // and 40.
    const std::int64_t awards = (lifetime % per + collected) / per;
    AddScrambled(stats.premiumCoins, awards * PlayerStats::EventCollectiblePremiumCoinValue);
  }
}

std::string ChaseTime(float seconds) {
  const int whole = static_cast<int>(seconds);
  // Cut off, not rounded: 75.25 seconds leaves 250 milliseconds and so 25, after 01:15.
  const int hundredths = static_cast<int>(std::fmod(seconds * 1000, 1000.f)) / 10;
  return fmt::format("{:02}:{:02}<size=14>:{:02}</size>", whole / 60 % 60, whole % 60, hundredths);
}

int NextSlowMotionFactor(int factor) { return factor >= 8 ? 1 : factor * 2; }

// The 3 is the number of modes and must grow with the enum.
WheelsMode NextWheelsMode(WheelsMode mode) { return static_cast<WheelsMode>((static_cast<int>(mode) + 1) % 3); }

std::optional<std::size_t> PickSpawnPoint(std::size_t count, RandomGenerator& random) {
  if (count == 0) return std::nullopt;
  return static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
}

std::optional<std::size_t> KingSpawnPoint(int playerIndex, std::size_t count) {
  if (count == 0) return std::nullopt;
  const auto n = static_cast<long long>(count);
  // A C++ remainder keeps the sign, hence the second step: index -1 of 4 gives -1, then 3. `n` is
  // signed so that a negative index is not converted to a huge unsigned one.
  return static_cast<std::size_t>(((playerIndex % n) + n) % n);
}

std::optional<int> NextHint(const std::vector<InGameHint>& hints, int hintIndex, int tafjeerIndex, bool inRoom) {
  const int n = static_cast<int>(hints.size());
  if (n == 0) return std::nullopt;
  if (hintIndex >= n || hintIndex < 0) hintIndex = 0;
  if (hintIndex == tafjeerIndex) {
    ++hintIndex;
  } else if (inRoom && hints[hintIndex].hintType == Hint_Type::SlowMo) {
    ++hintIndex;
  }
  // Wraps after the skip, since skipping the last hint leads one past the end.
  if (hintIndex >= n) hintIndex = 0;
  return hintIndex;
}

Vec3 BlendGravity(std::span<const GravityMarker> markers) {
  Vec3 down{0, -1, 0};
  float sum = 0;
  for (const auto& marker : markers) sum += marker.distance;
  float total = 0;
  for (const auto& marker : markers) total += sum / marker.distance;
  // Distances of 10 and 30 give shares of 0.75 and 0.25. Each share is applied to the blend so
  // far, so the order matters; a single marker has share 1 and sets the direction alone. Distances
  // must be above 0, being divisors.
  for (const auto& marker : markers) down = Lerp(down, marker.down, sum / marker.distance / total);
  return down;
}

Vec3 PedalTilt::Step(Vec3 current) {
  if (!moving) return current;
  const Vec3 next = Lerp(current, target, 0.7f);
  const Vec3 gap = glm::abs(next - target);
  // Each step leaves 30 % of the gap, so blending alone would only creep closer. From 15 degrees
  // the gap runs 4.5, 1.35, 0.405, 0.12, and the fourth step snaps to the target.
  if (gap.x <= 0.2f && gap.y <= 0.2f && gap.z <= 0.2f) {
    moving = false;
    return target;
  }
  return next;
}

NeedlePose RpmNeedlePose(float rpm, float maxRpm, float halfWidth, Vec2 leftEnd, float leftAngle, float topY) {
  if (maxRpm <= 0) return {leftEnd, leftAngle};
  const float r = rpm / (maxRpm * 1.1f);
  const float l = Clamp(2 * r, 0.f, 2.f);
  // Read back in 0..360, a tilt to the right comes as its complement.
  const float tilt = leftAngle > 180 ? leftAngle - 360 : leftAngle;
  const float y = Lerp(leftEnd.y, topY, Clamp01(std::sin(r * Pi)));
  // `l - 1` runs from -1 through 0 to 1. A left angle of 300 is a tilt of -60, so the needle turns
  // from -60 through upright to 60.
  return {{(l - 1) * halfWidth - leftEnd.x, y}, -(l - 1) * tilt};
}

float NitroGlowAlpha(float boostInput, float nitro) { return nitro > 5 ? Clamp01(boostInput - 1) : 0; }

float NitroNeedleRotation(float nitro) { return nitro / 100 * 270; }

}  // namespace tavix
