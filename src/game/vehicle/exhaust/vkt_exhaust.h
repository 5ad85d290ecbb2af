// A tail pipe: it spits flame on the overrun, at the rev limiter, when the turbo blows off, and blue under nitro,
// with a pop of sound and a flare over the flame.
#pragma once

#include "platform/audio.h"
#include "platform/flare.h"
#include "platform/particles.h"

namespace tavix {

class VKT_CarControllerV3;

class VKT_Exhaust : public Component {
 public:
  /// The look of the flare that a pipe without one of its own makes, in Resources.
  static constexpr const char* FlareLook = "Digital Camera";

  Ref<ParticleSystem> flame;  ///< Its own flame, on a child; made when it is created unless set.
  Color flameColor{1, 0, 0, 1}, boostFlameColor{0, 0, 1, 1};
  bool isMine = false;  ///< The own car, or any car offline: only its nitro flame flares.
  bool useLight = true;
  float flameTime = 0;  ///< Seconds the present flame has burned.

  bool FlameDue() const;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  Routine Ownership();
  void Quench();

  Ref<VKT_CarControllerV3> carController_;
  Ref<ParticleSystem> smoke_;
  Ref<Flare> flameFlare_;
  Ref<AudioSource> flameSource_;
  bool low_ = false;
};

}  // namespace tavix
