// Rain splashes at a car's wheels: a spawner that a car in rain carries for a moment puts one splasher at each wheel,
// whose sprays rise and fall with the car's speed while the wheel touches the ground. km/h.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class VKT_CarControllerV3;
class WheelCollider;

class SplasherSpawner : public Component {
 public:
  static constexpr const char* TemplatePath = "Car Basic/Splasher";
  Ref<VKT_CarControllerV3> carScript;

 private:
  void OnStart() override;
};

class Splasher : public Component {
 public:
  float speed = 10;
  std::vector<Ref<Node>> splashes;
  Ref<WheelCollider> wheelCollider;
  float t = 0;
  Ref<VKT_CarControllerV3> carScript;

  /// The height and depth of splash `i` of `count` at phase `t` and the car's speed.
  static float SplashSize(float t, int i, int count, float carSpeed);

 private:
  void OnWake() override;
  void OnUpdate() override;
};

}  // namespace tavix
