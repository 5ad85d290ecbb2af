#include "game/world/zones.h"

#include <cmath>

namespace tavix {

bool BurnoutZoneCount::Enter(bool ai) {
  ++triggerCounter;
  if (ai) return false;
  inBurnOutArea = true;
  return true;
}

bool BurnoutZoneCount::Leave() {
  if (--triggerCounter != 0) return false;
  inBurnOutArea = false;
  return true;
}

OutOfBoundsAction CarLeavesBounds(bool hasSpawnPoint, bool ai, bool localOrAi) {
  if (!localOrAi) return OutOfBoundsAction::Ignore;
  if (hasSpawnPoint) return ai ? OutOfBoundsAction::JumpToSpawnPoint : OutOfBoundsAction::FadeToSpawnPoint;
  return ai ? OutOfBoundsAction::Ignore : OutOfBoundsAction::ResetThroughHud;
}

void SpeedCam::OnStart() {
  if (flash) flash->SetActive(false);
}

void SpeedCam::Measure(float kilometresPerHour) { speed = static_cast<int>(std::trunc(kilometresPerHour)); }

}  // namespace tavix
