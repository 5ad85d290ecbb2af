// A body hung on another at one point, as a car's chassis sways on its frame. The hung body is the joint's own: a
// mass with its centre and inertia, and no shape, so it meets nothing. It carries the nodes below the joint's node.
// Its point of hanging, the joint's node, stays where it is on the other body; about that point it may turn about the
// three axes the node had when the joint was switched on (x pitch, y yaw, z roll), each locked, limited or free, and
// drives pull it back to how it hung then. Switched off and on again, it hangs straight and still.
//
// Units: kg, m, degrees for limits; a drive's spring in N·m a radian, its damper in N·m·s a radian.
// Each physics step, before the solver, after every component of a lower StepOrder:
// - Gravity and the other body's acceleration at the point pull at the centre of mass; the other body's angular
//   acceleration drags the hung body round with it. Above three g, or 30 rad/s², the hung body feels three g: a
//   velocity written outright, as a reset or a network copy does, or a crash, kicks it without turning it over.
// - Angular drag slows the hung body's own turning, as `Rigidbody::angularDrag` does.
// - The hung body's weight, its inertia and the drives' torque push back on the other body.
#pragma once

#include "platform/rigidbody.h"

namespace tavix {

enum class JointMotion { Locked, Limited, Free };

struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = Infinity;  ///< N·m: the most that the drive turns with.
};

class ConfigurableJoint final : public Component {
 public:
  /// After whatever steers, drives and brakes the body it hangs on.
  static constexpr int StepOrder = 1100;

  Ref<Rigidbody> connectedBody;
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  /// Degrees, for a limited motion.
  float lowAngularXLimit = 0, highAngularXLimit = 0, angularYLimit = 0, angularZLimit = 0;
  JointDrive angularXDrive;   ///< About x.
  JointDrive angularYZDrive;  ///< About y and z.

  // The hung body.
  float mass = 1;
  Vec3 centerOfMass;          ///< In the node's own frame.
  float inertia = 0.1f;       ///< kg·m² about the centre of mass, along each axis.
  float angularDrag = 0.05f;  ///< Each step its own turning is multiplied by 1 - angularDrag x step.

  /// Degrees it has turned from how it hung when switched on, about its x, y and z.
  Vec3 Angles() const;

 private:
  int Order() const override { return StepOrder; }
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

  Quat rest_;                     ///< How the node hangs in the other body's frame, unturned.
  bool resting_ = false;          ///< `rest_` is set: it is taken once, the first time the joint is switched on.
  Vec3 turn_;                     ///< Radians about each axis, from rest.
  Vec3 spin_;                     ///< rad/s about each axis, against the other body.
  Vec3 lastVelocity_, lastSpin_;  ///< The other body's, at the point and in the world, a step ago.
  bool measured_ = false;
};

}  // namespace tavix
