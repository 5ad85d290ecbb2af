#include "platform/joint.h"
#include "platform/physics.h"

namespace tavix {
namespace {

/// Three g, m/s², and a sudden change of turning, rad/s².
constexpr float MostAcceleration = 29.43f, MostAngularAcceleration = 30;

/// The rotation of `angles` radians about x, y and z at once.
Quat Turned(Vec3 angles) {
  const float angle = Length(angles);
  return angle > 0 ? AngleAxis(Degrees(angle), angles / angle) : Quat{};
}

struct Hinge {
  JointMotion motion;
  float low, high;  ///< Radians.
  const JointDrive& drive;
};

}  // namespace

Vec3 ConfigurableJoint::Angles() const { return {Degrees(turn_.x), Degrees(turn_.y), Degrees(turn_.z)}; }

void ConfigurableJoint::OnEnable() {
  turn_ = spin_ = {};
  measured_ = false;
  if (resting_ && connectedBody) node.SetRotation(connectedBody->node.Rotation() * rest_);
}

void ConfigurableJoint::OnDisable() { OnEnable(); }

void ConfigurableJoint::OnPhysicsStep() {
  Rigidbody* body = connectedBody && connectedBody->IsRunning() ? connectedBody.Get() : nullptr;
  if (!body) return;
  const float step = Time::Step;
  if (!resting_) {
    rest_ = Inverse(body->node.Rotation()) * node.Rotation();
    resting_ = true;
  }
  const Vec3 point = node.Position();
  const Vec3 velocity = body->GetPointVelocity(point), bodySpin = body->angularVelocity;
  Vec3 acceleration, angularAcceleration;
  if (measured_) {
    acceleration = ClampLength((velocity - lastVelocity_) / step, MostAcceleration);
    angularAcceleration = ClampLength((bodySpin - lastSpin_) / step, MostAngularAcceleration);
  }
  lastVelocity_ = velocity;
  lastSpin_ = bodySpin;
  measured_ = true;

  // In the frame of the joint at rest, which turns with the other body.
  const Quat frame = body->node.Rotation() * rest_;
  const Quat toJoint = Inverse(frame);
  const Vec3 gravity = body->useGravity ? Physics::Gravity() : Vec3{};
  const Vec3 felt = mass * (gravity - acceleration);
  const Vec3 arm = Turned(turn_) * centerOfMass;
  const Vec3 hanging = Cross(arm, toJoint * felt);
  const Vec3 turning = toJoint * angularAcceleration;
  const Vec3 carried = toJoint * bodySpin;
  const float perDegree = Radians(1);
  const Hinge axes[3] = {
      {angularXMotion, lowAngularXLimit * perDegree, highAngularXLimit * perDegree, angularXDrive},
      {angularYMotion, -angularYLimit * perDegree, angularYLimit * perDegree, angularYZDrive},
      {angularZMotion, -angularZLimit * perDegree, angularZLimit * perDegree, angularYZDrive},
  };
  Vec3 pushBack;  // the turning that the joint takes from the hung body, which the other body takes in its place
  for (int i = 0; i < 3; ++i) {
    const Hinge& axis = axes[i];
    const float around = std::max(inertia + mass * (LengthSquared(arm) - arm[i] * arm[i]), 1e-4f);
    // Gravity and the other body's acceleration on the centre, and the hung body dragged round as the other turns.
    const float outside = hanging[i] - around * turning[i];
    if (axis.motion == JointMotion::Locked) {
      turn_[i] = spin_[i] = 0;
      pushBack[i] = outside;
      continue;
    }
    const float k = axis.drive.positionSpring, c = axis.drive.positionDamper;
    // Implicit in the drive, so that a stiff spring on a light body keeps still.
    float spin =
        (spin_[i] + step / around * (outside - k * turn_[i])) / (1 + step * c / around + step * step * k / around);
    float drive = -k * (turn_[i] + spin * step) - c * spin;
    if (std::abs(drive) > axis.drive.maximumForce) {
      drive = Clamp(drive, -axis.drive.maximumForce, axis.drive.maximumForce);
      spin = spin_[i] + step / around * (outside + drive);
    }
    // Drag on the hung body's own turning in the world.
    spin = (spin - carried[i] * angularDrag * step) / (1 + angularDrag * step);
    float angle = turn_[i] + spin * step;
    if (axis.motion == JointMotion::Limited && (angle < axis.low || angle > axis.high)) {
      angle = Clamp(angle, axis.low, axis.high);
      spin = 0;
    }
    turn_[i] = angle;
    spin_[i] = spin;
    pushBack[i] = -drive;
  }
  node.SetRotation(frame * Turned(turn_));
  // The other body carries the hung body's weight and its inertia at the point, and the drives' turning.
  body->AddForceAtPosition(felt, point);
  body->AddTorque(frame * pushBack);
}

}  // namespace tavix
