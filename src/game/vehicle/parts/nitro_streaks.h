// The blue streaks that the tail lamps draw behind a car while its nitro burns at speed.
#pragma once

#include <vector>

#include "platform/object.h"

namespace tavix {

class Trail;
class VKT_CarControllerV3;

/// The streaks of the tail lamps on `car`'s chassis; none for a car without lamps.
std::vector<Ref<Trail>> NitroStreaksOf(const VKT_CarControllerV3& car);

/// Draws the streaks at full length while the car goes forward above 50 km/h with more than 5 of nitro and a boost
/// input above `boostAbove`; otherwise they fade over about a quarter second.
void UpdateNitroStreaks(const std::vector<Ref<Trail>>& streaks, const VKT_CarControllerV3& car, float boostAbove);

}  // namespace tavix
