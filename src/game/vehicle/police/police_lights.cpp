/*
 * Derives the turn from the clock, so no state is kept: at 0.6 s the count is 2, red.
 */
#include "game/vehicle/police/police_lights.h"

#include <cmath>

#include "platform/time.h"

namespace tavix {

void PoliceLights::OnUpdate() {
  const bool redTurn = static_cast<long>(std::floor(Time::Now() / Period)) % 2 == 0;
  if (red && red->IsActiveSelf() != redTurn) red->SetActive(redTurn);
  if (blue && blue->IsActiveSelf() == redTurn) blue->SetActive(!redTurn);
}

}  // namespace tavix
