/*
 * Steps the smoke's hue in a routine that ends itself at its first wake after disabling;
 * `running_` keeps a second from starting beside it.
 */
#include "game/vehicle/parts/rainbow_tire_color.h"

namespace tavix {

void RainbowTireColor::OnStart() {
  particles_ = node.Find<ParticleSystem>();
  if (enabled_ && !running_) StartRoutine(Cycle());
}

void RainbowTireColor::SetIsEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    a_ = 1;
  } else if (!running_ && IsRunning()) {
    StartRoutine(Cycle());
  }
}

Routine RainbowTireColor::Cycle() {
  running_ = true;
  while (true) {
    co_await Seconds(wait);
    if (!enabled_) break;
    // From 342 it goes to 360, shown as hue 0, then to 0, so red lasts two steps.
    a_ = a_ >= 360 ? 0 : a_ + 18;
    const float hue = a_ >= 360 ? 0 : a_ / 360;
    if (particles_) particles_->startColor = Color::FromHsv({hue, 1, 1});
  }
  running_ = false;
}

}  // namespace tavix
