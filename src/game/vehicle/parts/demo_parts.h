// The vehicle kit's own demo: a panel that picks a car from a list and a handling preset, puts the car at its spawn
// point, restarts the scene and quits; and a drop-down that shows which control scheme or preset is in force.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/resources.h"

namespace tavix {

class Dropdown;

class VKT_Demo : public Component {
 public:
  /// Car templates by path, such as "Cars/NAME".
  std::vector<std::string> selectableVehicles;
  int selectedVehicleIndex = 0;
  /// The shared handling preset, as `VKT_Settings::BehaviorType` counts them.
  int selectedBehaviorIndex = 0;
  /// Where a car comes; without one, where the last car stood, else at the demo's own node.
  Ref<Node> spawnPoint;

  void SelectVehicle(int index);
  void SelectBehavior(int index);
  /// Puts the chosen car in place of the last one, with the chosen preset. Returns it; none for a path that is not a
  /// template.
  Ref<Node> Spawn();
  void RestartScene();
  void Quit();
  const Ref<Node>& Spawned() const { return spawned_; }

 private:
  Ref<Node> spawned_;
};

/// Shows in its drop-down the control scheme in force (0 buttons, 1 tilt, 2 steering wheel) or the handling preset.
class VKT_Useless : public Component {
 public:
  enum class Useless { Controller, Behavior };
  Useless useless = Useless::Controller;
  Ref<Dropdown> dropdown;

  /// The scheme from the shared settings: tilt and the steering wheel each take over from the buttons.
  static int ControllerIndex();

 private:
  void OnStart() override;
};

}  // namespace tavix
