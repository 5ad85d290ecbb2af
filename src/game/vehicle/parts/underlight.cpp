/*
 * Animates the colour from one shared sine wave, then pushes it to the lamp and glow.
 */
#include "game/vehicle/parts/underlight.h"

#include <cmath>

#include "platform/time.h"

namespace tavix {

void Underlight::Redraw() {
  if (lamp) {
    lamp->color = color.WithAlpha(1);
    lamp->intensity = intensity * color.a;
    lamp->SetEnabled(color.a > 0);
  }
  if (glow) {
    glow->OwnMaterial()->color = color;
    glow->SetEnabled(color.a > 0);
  }
}

void Underlight::OnUpdate() {
  const float wave = std::sin(Time::Now() * speed);
  if (pulsing) {
    // The sine's -1 to 1 becomes alpha 0 to 0.65625, so dark at each trough.
    color.a = wave * 0.328125f + 0.328125f;
    Redraw();
  }
  if (police) {
    color = Lerp(sirenBlue, sirenRed, wave * 0.5f + 0.5f);
    Redraw();
  }
}

}  // namespace tavix
