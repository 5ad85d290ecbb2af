// The vehicle kit's mouse orbit: a camera that circles its target at a distance, turned by the "Mouse X" and
// "Mouse Y" axes, its pitch held between two limits. For a scene that carries one.
#pragma once

#include "platform/node.h"

namespace tavix {

class VKT_CameraOrbit : public Component {
 public:
  Ref<Node> target;
  float distance = 10;               ///< Metres.
  float xSpeed = 120, ySpeed = 120;  ///< Degrees per unit of axis, a fiftieth of it each frame.
  float yMinLimit = 0, yMaxLimit = 80;
  float x = 0, y = 0;  ///< Yaw and pitch, degrees.

  /// Up by a turn below -360 and then down by one above 360, then clamped.
  static float ClampAngle(float angle, float min, float max);

 private:
  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace tavix
