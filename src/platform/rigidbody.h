// A body that the solver moves. Every collider on its node and below, down to another body, is part of its shape.
//
// Units: kg, m/s, rad/s (positive about an axis turns the way a positive angle of Euler() does), N and N·m.
// Writes of `velocity`, `angularVelocity` and of the node's pose act at once, and moving the node keeps the velocity.
// Forces, impulses and velocity changes are queued: the solver adds them at the end of the step, after whatever the
// components wrote to the velocity during that step. A body never sleeps.
#pragma once

#include <cstdint>

#include "platform/listed.h"
#include "platform/physics.h"

namespace tavix {

enum class ForceMode {
  Force,           ///< N, spread over the step.
  Acceleration,    ///< m/s², spread over the step, whatever the mass.
  Impulse,         ///< N·s, at once.
  VelocityChange,  ///< m/s, at once, whatever the mass.
};

/// What the solver may not change, along or about the world's axes. Flags to combine with |.
enum Freeze : std::uint8_t {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// How the node is drawn between two steps.
enum class Interpolation { None, Interpolate, Extrapolate };

class Rigidbody final : public Listed<Rigidbody> {
 public:
  float mass = 1;
  /// Each step the velocity is multiplied by 1 - drag x step, and the spin likewise by angularDrag.
  float drag = 0;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7;  ///< rad/s.
  bool useGravity = true;
  /// Moved only by writing the node's pose; forces and velocities do nothing to it, and it pushes others aside.
  /// Its velocity reads zero, and it starts from rest when it stops being kinematic.
  bool isKinematic = false;
  Interpolation interpolation = Interpolation::None;
  std::uint8_t constraints = FreezeNone;  ///< Freeze flags.

  Vec3 velocity;         ///< Of the centre of mass, in the world.
  Vec3 angularVelocity;  ///< In the world.

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// In the node's own axes.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Pushes at a point in the world, which turns the body too.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  /// About the world's axes; N·m, or rad/s² and rad/s for the modes that ignore mass.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// In the node's own frame. Unless set, the centre of the colliders' volumes.
  Vec3 CenterOfMass() const;
  /// Setting it again to where it is costs nothing, and changing it leaves the motion of every point as it was.
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const { return node.PointToWorld(CenterOfMass()); }
  /// The velocity of a point in the world that moves with the body.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

 private:
  friend class engine::PhysicsWorld;

  struct Queued {
    Vec3 impulse, velocityChange;                ///< Linear: N·s and m/s.
    Vec3 angularImpulse, angularVelocityChange;  ///< About the world's axes: N·m·s and rad/s.
  };

  void OnEnable() override;
  void OnDisable() override;

  Queued queued_;
  Vec3 centerOfMass_;
  bool centerOfMassSet_ = false;
  Vec3 automaticCenterOfMass_;  ///< Kept by the physics world.
};

}  // namespace tavix
