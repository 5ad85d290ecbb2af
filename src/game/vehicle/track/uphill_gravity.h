// Track gravity for walls and loops: markers along the track say which way is down at their place, and the car's
// gravity blends the markers near it, or holds the car to the surface under it in sticky mode.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class Rigidbody;

/// On a marker of the track, with a box trigger and the tag "GravityDir".
class UphillGravityPointer : public Component {
 public:
  Vec3 gravityDir{0, -1, 0};
  Vec3 gravityRot{};
  /// How much of plain world down is mixed into the marker's own, 0 to 1.
  float originalGravityBlend = 0;
  float distance = 0;  ///< Metres from the marker to the own car.
  bool sticky = false;

  void CalcGravityDir();

 private:
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Under the car: blends the markers within 50 m into the way it falls.
class UphillCarGravity : public Component {
 public:
  static constexpr float GRAVITY_ACC = 9.81f;
  static constexpr float Reach = 50;

  Vec3 gravityDir{0, -1, 0};
  std::vector<Ref<UphillGravityPointer>> gravityPointers;
  bool sticky = false;
  Ref<Rigidbody> rigid;

 private:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tavix
