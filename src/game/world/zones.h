// Trigger volumes of the open-world maps: burnout zones, where a car may do burnouts, and out-of-bounds zones
// (`Destroyer`), which send what enters them back into the playable world. Also the speed cameras' reading.
#pragma once

#include "platform/node.h"

namespace tavix {

/// The zone's side of the car's count of the burnout zones that it is in. The networked car holds one, so that
/// overlapping zones keep the flag until the car has left them all.
struct BurnoutZoneCount {
  int triggerCounter = 0;
  bool inBurnOutArea = false;

  /// The car came into a zone. Returns whether the HUD's burnout icon is to be shown: only for a player's car.
  bool Enter(bool ai);
  /// It left one. Returns whether the icon is to be hidden: once it has left the last.
  bool Leave();
};

/// What an out-of-bounds zone does with what enters it.
enum class OutOfBoundsAction {
  Ignore,
  FadeToSpawnPoint,  ///< With a fade, to the zone's spawn point.
  JumpToSpawnPoint,  ///< At once, without a fade: a computer car.
  ResetThroughHud,   ///< The HUD's reset: no spawn point of the zone's own.
};
/// For a car.
OutOfBoundsAction CarLeavesBounds(bool hasSpawnPoint, bool ai, bool localOrAi);

class BurnOutAreaTrigger final : public Component {
 public:
  bool Destroyer = false;
  Ref<Node> spawnPoint;
};

/// A roadside camera that measures the cars that pass it.
class SpeedCam final : public Component {
 public:
  Ref<Node> flash;
  int speed = 0;  ///< km/h, the last measured.

  /// Notes a passing car's speed, truncated to whole km/h.
  void Measure(float kilometresPerHour);

 private:
  void OnStart() override;
};

}  // namespace tavix
