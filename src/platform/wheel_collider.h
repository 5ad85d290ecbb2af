// A wheel on a sprung arm. It hangs below its node, which marks the top of the suspension's travel, and pushes the
// Rigidbody above it. The node's forward is the way it rolls when not steered.
//
// Units: m, kg, N, N·m, degrees; rpm in turns a minute, positive when rolling forward.
// Each physics step, after every component of a lower StepOrder:
// - A ray runs down from the node for suspensionDistance + radius, past its own body and past triggers.
// - Load = max(0, the wheel's share of the body's weight + spring x (rest length - length) + damper x closing speed),
//   with rest length = suspensionDistance x (1 - targetPosition), plus a stiff stop at the top of travel. The body's
//   weight is shared equally between its running wheels.
// - Tyre force = curve(slip) x stiffness x load, acting above the contact by forceAppPointDistance.
// - The forward force is solved together with the wheel's spin. No force is greater than what stops the slide within
//   the step, and a brake holds the wheel at rest but never turns it back.
// - On a kinematic body, or one frozen along all three axes, the tyre does not hold the wheel back, so it spins under
//   its motor and slips.
#pragma once

#include "platform/physics.h"

namespace tavix {

/// The grip of a tyre against its slip. It rises as value x t (2 - t), t = slip / extremum slip, to the extremum,
/// then falls to the asymptote and stays there. An extremum past the asymptote falls to the asymptote value at once.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  /// The friction coefficient that scales the whole curve: 5 grips with five times the load.
  float stiffness = 1;

  /// For a slip of either sign; never negative.
  float Evaluate(float slip) const;
};

struct JointSpring {
  float spring = 35000;         ///< N/m.
  float damper = 4500;          ///< N·s/m.
  float targetPosition = 0.5f;  ///< Where the wheel rests, 0 at the bottom of travel and 1 at the top.
};

/// The wheel's contact with the ground. All zero, with no collider, while the wheel is in the air.
struct WheelHit {
  Vec3 point;  ///< In the world, where the tyre touches.
  Vec3 normal;
  Vec3 forwardDir, sidewaysDir;  ///< The way the tyre rolls and its right, along the ground.
  float force = 0;               ///< The load, N.
  /// (rim speed - ground speed) / the larger of the two, at least 1 m/s. Positive while the wheel spins up.
  float forwardSlip = 0;
  /// Sideways speed / (|forward speed| + 1 m/s), positive while the patch slides to the wheel's right.
  float sidewaysSlip = 0;
  Ref<Collider> collider;
};

class WheelCollider final : public Component {
 public:
  /// Components that steer, drive or brake the wheels come first with an order below this.
  static constexpr int StepOrder = 1000;

  float radius = 0.5f;             ///< May change at any time.
  float mass = 20;                 ///< Of the wheel alone: its spin's inertia is mass x radius² / 2.
  float wheelDampingRate = 0.25f;  ///< N·m·s, against the spin.
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  float forceAppPointDistance = 0;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};

  float motorTorque = 0;  ///< N·m; negative drives backwards.
  float brakeTorque = 0;  ///< N·m, never negative.
  float steerAngle = 0;   ///< Degrees about the node's up; positive turns right.

  bool IsGrounded() const { return hit_.collider.Id().IsAlive(); }
  WheelHit GroundHit() const { return IsGrounded() ? hit_ : WheelHit{}; }
  float Rpm() const;
  /// The length of the suspension from the node to the wheel's centre: suspensionDistance in the air.
  float SuspensionLength() const;
  /// Where the wheel's centre is, and how it is turned by steering and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;

 private:
  int Order() const override { return StepOrder; }
  void OnPhysicsStep() override;
  void OnDisable() override;

  WheelHit hit_;
  float spin_ = 0;           ///< rad/s.
  float angle_ = 0;          ///< Degrees turned, for GetWorldPose.
  float length_ = Infinity;  ///< In the air.
  float standing_ = 0;       ///< Seconds that its car has stood undriven.
};

}  // namespace tavix
