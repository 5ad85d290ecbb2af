// Films a car from behind after all movement of the frame: it swings round with the car's heading and trails a little
// through turns and slides, so a drift shows the car sideways. Its modes go from close behind, to far, to the bonnet.
#pragma once

#include "platform/node.h"

namespace tavix {

class ChaseCamera : public Component {
 public:
  enum class Mode { Near, Far, Hood, Count };

  Ref<Node> target;
  Mode mode = Mode::Near;
  float height = 1.9f, distance = 6.2f;  ///< Metres, in the near mode; the far one is half as far again.
  float swing = 4;                       ///< How fast it comes round behind the car, per second.

  void NextCameraMode();

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void Snap();

  float heading_ = 0;  ///< Degrees.
};

}  // namespace tavix
