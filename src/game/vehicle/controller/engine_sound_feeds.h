// The made engine note of a car, fed from its controller. Where a feed sits, the controller's own recorded loops are
// silenced, so that the car is heard once.
#pragma once

#include "platform/engine_sound.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class VKT_CarControllerV3;

/// What both feeds share. They sit beside the EngineSound they feed.
class EngineSoundFeed : public Component {
 public:
  Ref<VKT_CarControllerV3> vktV3;
  Clip noneClip;  ///< Silence, given to the controller's loops.
  Ref<Node> car;  ///< The car's root.
  /// The controller's loops, once they have been silenced.
  Ref<Node> vktEngineOn, vktEngineOff, vktEngineIdle, vktEngineReverse;

 protected:
  /// Finds the car and takes its loops' clips away before the controller makes them.
  void Connect(EngineSound& synthesis);
  /// Gives silence to the controller's engine and reverse loops.
  void SilenceControllerLoops();
  /// The revs, the speed and the gear change; false while the car has no controller.
  bool Follow(EngineSound& synthesis);
};

/// The full feed.
class SetRPMFromCarVKT_V3 final : public EngineSoundFeed {
 public:
  enum class ReleaseGasPedal { True, False };

  Ref<EngineSound> res;
  float gasPedalSensity = 0.01f;  ///< Less gas than this is no gas.
  /// True: the pedal counts as let off while a gear goes in.
  ReleaseGasPedal releaseGasPedalAtShifting = ReleaseGasPedal::True;

 private:
  void OnWake() override;
  void OnUpdate() override;
  Routine SilenceLater();
};

/// The feed of phones: a coarser pedal.
class Mobile_RPMFromVKT_V3 final : public EngineSoundFeed {
 public:
  static constexpr float GasThreshold = 0.1f;

  Ref<EngineSound> res_mob;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace tavix
