/*
 * Keeps a running average of the frame time and writes it to a text on each update.
 */
#include "game/garage/display/fps_garage.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/time.h"
#include "platform/ui/text.h"

namespace tavix {

std::string fpsGarage::Reading(float deltaTime) {
  // Both numbers round their halves away from zero.
  const double milliseconds = std::round(deltaTime * 10000.0) / 10;
  const double perSecond = deltaTime > 0 ? std::round(1.0 / deltaTime) : 0;
  return fmt::format("{:.1f} ms ({:.0f} fps)", milliseconds, perSecond);
}

void fpsGarage::OnUpdate() {
  // Each update closes a tenth of the gap: from 0, steady frames of 20 ms read 2 ms, then 3.8 ms.
  deltaTime += (Time::Delta() - deltaTime) * 0.1f;
  if (txt) txt->text = Reading(deltaTime);
}

}  // namespace tavix
