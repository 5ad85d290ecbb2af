// A roadside prop that a car knocks over: a cone, a sign, a post. It rests as a kinematic trigger, so a car that
// drives into it at speed sends it flying with part of the car's momentum, and a slow car is stopped by it as by a
// fixed post. Thirty seconds later, once no camera sees it, it is back in its place. Units: km/h, seconds.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class Collider;
class MeshRenderer;
class Rigidbody;

class Destructable : public Component {
 public:
  static constexpr const char* PropTag = "OW_Props";
  /// A knocked prop flies on this layer until it is put back.
  static constexpr int KnockedLayer = 15;
  static constexpr float KnockSpeed = 30;  ///< km/h: slower cars bump into the prop and it stands.
  static constexpr float ResetDelay = 30;

  /// Divides the car's horizontal velocity into the knock's impulse.
  float multiplier = 2;
  bool broken = false;
  /// What the authoring tools put in place of, or on, each pole.
  Template newPole;

  /// The knock's impulse from a car's velocity (m/s): its horizontal part, divided by `multiplier`.
  static Vec3 KnockImpulse(Vec3 velocity, float multiplier);

  // Authoring tools for laying props out.
  /// Moves the prop down by its pole's buried length while its direct children keep their places.
  void PositionCollider();
  /// Replaces every node tagged "Poles" with a copy of `newPole` at the same place and under the same parent.
  void ReplacePoles();
  /// Puts a copy of `newPole` on every node tagged "Poles".
  void AddPoleLights();
  void SetTriggers() { SetTrigger(true); }
  void RemoveTriggers() { SetTrigger(false); }
  static Vec3 productV3(Vec3 a, Vec3 b) { return a * b; }

 private:
  void OnWake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  void SetTrigger(bool trigger);
  Ref<MeshRenderer> Renderer() const;
  bool Unseen() const;
  Routine KnockDownReset();
  Routine SolidReset();

  Vec3 startPosition_;
  Quat startRotation_;
  Ref<Rigidbody> body_;
  Ref<Collider> collider_;
  bool trigger_ = false;  ///< Whether the collider started as a trigger.
};

}  // namespace tavix
