// A road reflector that lights up in the own car's headlights: large straight ahead and close, gone beyond about
// 60 degrees off the car's heading or when too far for its glare to reach a unit. Metres.
#pragma once

#include "platform/node.h"

namespace tavix {

class MeshRenderer;

class Reflectors : public Component {
 public:
  /// The glare's scale for a reflector `distance` from the car, `facing` the dot of the car's heading with the
  /// direction from the car to the reflector.
  static Vec3 GlareScale(float distance, float facing);

 private:
  void OnStart() override;
  void OnUpdate() override;
  Routine WaitForCar();

  Ref<Node> car_;
  Ref<MeshRenderer> renderer_;
};

}  // namespace tavix
