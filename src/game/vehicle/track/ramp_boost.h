// A ramp's trigger: it throws a fast car forward as it enters, and arms the car's air control as it leaves.
#pragma once

#include "platform/node.h"

namespace tavix {

class Rigidbody;

class RampBoostScript : public Component {
 public:
  /// N·s along the car's forward: 20 m/s more for a car of 1500 kg.
  float force = 30000;
  /// km/h above which a car is pushed.
  float minimumSpeed = 45;
  Ref<Rigidbody> rb;  ///< The body of the last car that entered.

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tavix
