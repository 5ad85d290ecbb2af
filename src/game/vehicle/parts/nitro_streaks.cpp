/*
 * Gathers the trails from the chassis's lamps, leaving out absent ones, and then sets their length
 * through `time`.
 */
#include "game/vehicle/parts/nitro_streaks.h"

#include <algorithm>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/parts/car_light.h"
#include "platform/time.h"
#include "platform/trail.h"

namespace tavix {

std::vector<Ref<Trail>> NitroStreaksOf(const VKT_CarControllerV3& car) {
  std::vector<Ref<Trail>> streaks;
  if (const Ref<CarLight> light = car.chassis ? car.chassis->Find<CarLight>() : nullptr) {
    for (const Ref<Node>& streak : light->NOSTrails) {
      if (const Ref<Trail> trail = streak ? streak->Find<Trail>() : nullptr) streaks.push_back(trail);
    }
  }
  return streaks;
}

void UpdateNitroStreaks(const std::vector<Ref<Trail>>& streaks, const VKT_CarControllerV3& car, float boostAbove) {
  // In reverse the trails are left as they stand, neither lit nor faded.
  if (car.direction == -1) return;
  const bool burning = car.boostInput > boostAbove && car.NoS > 5 && car.speed > 50;
  for (const Ref<Trail>& trail : streaks) {
    if (!trail) continue;
    if (burning) {
      trail->node.SetActive(true);
      trail->time = 0.1f;
    } else {
      // At 60 frames a second each step takes off 0.00625, so 0.1 reaches 0 in 16 frames.
      trail->time = std::clamp(trail->time - 0.375f * Time::Delta(), 0.f, 0.1f);
    }
  }
}

}  // namespace tavix
