// Turns a tyre's smoke through the colours of the rainbow while enabled.
#pragma once

#include "platform/particles.h"
#include "platform/routine.h"

namespace tavix {

class RainbowTireColor : public Component {
 public:
  float wait = 0.1f;  ///< Seconds between steps of 18 degrees of hue.

  bool IsEnabled() const { return enabled_; }
  void SetIsEnabled(bool enabled);
  float Hue() const { return a_; }

 private:
  void OnStart() override;
  Routine Cycle();

  Ref<ParticleSystem> particles_;
  bool enabled_ = false, running_ = false;
  float a_ = 0;
};

}  // namespace tavix
