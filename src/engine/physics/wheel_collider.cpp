#include "platform/wheel_collider.h"

#include <algorithm>

#include "engine/physics/world.h"
#include "platform/rigidbody.h"

namespace tavix {
namespace {

constexpr int SolveSteps = 24;
/// Slips are measured against at least this speed, m/s.
constexpr float SlowestSlip = 1;
/// m/s: up to the first the springs' lean gives no push along the way the tyre rolls, from the second all of it.
constexpr float Crawling = 0.3f, Walking = 0.8f;
/// Seconds that a car stands undriven before it counts as left standing.
constexpr float StandingFor = 1;
/// Of the load, against the way a tyre rolls, on a car left standing.
constexpr float RollingResistance = 0.015f;

float RadiansPerSecondToRpm(float spin) { return spin * 60 / (2 * Pi); }

/// The spin at which `excess(spin)` changes sign between `low` and `high`, where it is negative at `low`.
template <class Excess>
float Bisect(float low, float high, const Excess& excess) {
  for (int i = 0; i < SolveSteps; ++i) {
    const float middle = (low + high) / 2;
    (excess(middle) < 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  const float amount = std::abs(slip);
  if (extremumSlip <= 0) return std::max(asymptoteValue, 0.f);
  if (amount <= extremumSlip) {
    const float t = amount / extremumSlip;
    return std::max(extremumValue * t * (2 - t), 0.f);
  }
  if (asymptoteSlip <= extremumSlip || amount >= asymptoteSlip) return std::max(asymptoteValue, 0.f);
  return std::max(Lerp(extremumValue, asymptoteValue, SmoothStep(extremumSlip, asymptoteSlip, amount)), 0.f);
}

float WheelCollider::Rpm() const { return RadiansPerSecondToRpm(spin_); }

float WheelCollider::SuspensionLength() const {
  return length_ == Infinity || !IsGrounded() ? suspensionDistance : Clamp(length_, 0, suspensionDistance);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  position = node.Position() - node.Up() * SuspensionLength();
  rotation = node.Rotation() * Euler(0, steerAngle, 0) * Euler(angle_, 0, 0);
}

void WheelCollider::OnDisable() {
  hit_ = {};
  length_ = Infinity;
  standing_ = 0;
}

void WheelCollider::OnPhysicsStep() {
  const float step = Time::Step;
  const Ref<Rigidbody> found = FindInParents<Rigidbody>();
  Rigidbody* body = found && found->IsRunning() ? found.Get() : nullptr;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Active();
  const float wheelRadius = std::max(radius, 1e-3f);
  const float inertia = std::max(mass, 1e-3f) * wheelRadius * wheelRadius / 2;
  const float brake = std::max(brakeTorque, 0.f);

  const Vec3 up = node.Up();
  std::optional<RaycastHit> ground;
  if (body && world) {
    ground = world->Raycast(node.Position(), -up, suspensionDistance + wheelRadius,
                            {Physics::DefaultCasts, Triggers::Ignore, true, body});
  }
  if (!ground) {
    // In the air the wheel turns under its motor, brake and bearing alone.
    hit_ = {};
    length_ = Infinity;
    standing_ = 0;
    const float free = spin_ + step / inertia * (motorTorque - wheelDampingRate * spin_);
    const float stop = brake * step / inertia;
    spin_ = std::abs(free) <= stop ? 0 : free - stop * Sign(free);
    angle_ = Repeat(angle_ + Degrees(spin_) * step, 360);
    return;
  }

  // Suspension.
  const float length = ground->distance - wheelRadius;
  const float closing = length_ == Infinity ? 0 : (length_ - length) / step;
  length_ = length;
  int wheels = 0;
  bool driven = false;
  for (const Ref<WheelCollider>& wheel : body->node.FindAllInChildren<WheelCollider>()) {
    if (!wheel->IsRunning() || wheel->FindInParents<Rigidbody>() != body) continue;
    ++wheels;
    driven |= wheel->motorTorque != 0;
  }
  const float sprungMass = body->mass / std::max(wheels, 1);
  const float weight = body->useGravity ? sprungMass * Length(Physics::Gravity()) : 0;
  const float rest = suspensionDistance * (1 - Clamp01(suspensionSpring.targetPosition));
  float load = weight + suspensionSpring.spring * (rest - length) + suspensionSpring.damper * closing;
  // The bump stop: no closing that would carry the wheel past the top of travel within the step, and half of any
  // overlap pushed out.
  const float allowed = length > 0 ? length / step : length * 0.5f / step;
  if (closing > allowed) load += sprungMass * (closing - allowed) / step;
  load = std::max(load, 0.f);

  // The tyre's frame on the ground.
  const Vec3 normal = ground->normal;
  const Vec3 heading = node.Rotation() * Euler(0, steerAngle, 0) * Axis::Forward;
  Vec3 forward = Normalized(ProjectOnPlane(heading, normal));
  if (forward == Vec3{}) forward = Normalized(ProjectOnPlane(node.Forward(), normal));
  const Vec3 sideways = Normalized(Cross(normal, forward));
  const Vec3 point = ground->point;
  Vec3 velocity = body->GetPointVelocity(point);
  Rigidbody* other = ground->rigidbody.Get();
  if (other) velocity -= other->GetPointVelocity(point);
  const float forwardSpeed = Dot(velocity, forward);
  const float sidewaysSpeed = Dot(velocity, sideways);

  // A body that cannot move gives the tyre nothing to push against: the wheel spins freely.
  const bool held = body->isKinematic || (body->constraints & FreezePosition) == FreezePosition;
  const float grip = forwardFriction.stiffness * load;
  const auto slipAt = [&](float spin) {
    const float rim = spin * wheelRadius;
    return (rim - forwardSpeed) / std::max({std::abs(rim), std::abs(forwardSpeed), SlowestSlip});
  };
  // Never more than stops the slide within the step.
  const float slideLimit = sprungMass / step;
  const auto forceAt = [&](float spin) {
    if (held) return 0.f;
    const float slip = slipAt(spin);
    const float limit = slideLimit * std::abs(spin * wheelRadius - forwardSpeed);
    return Clamp(Sign(slip) * forwardFriction.Evaluate(slip) * grip, -limit, limit);
  };
  // Torque left over at a spin, before the brake: positive when the wheel would have to slow down to reach it.
  const auto excess = [&](float spin) {
    return inertia * (spin - spin_) / step - motorTorque + wheelDampingRate * spin + forceAt(spin) * wheelRadius;
  };
  const float mostGrip = std::abs(grip) * std::max(forwardFriction.extremumValue, forwardFriction.asymptoteValue);
  const float widest = std::abs(spin_) + step / inertia * (std::abs(motorTorque) + mostGrip * wheelRadius + brake) + 1;
  const float atRest = excess(0);
  if (std::abs(atRest) <= brake) {
    spin_ = 0;
  } else if (atRest < -brake) {
    spin_ = Bisect(0, widest, [&](float spin) { return excess(spin) + brake; });
  } else {
    spin_ = Bisect(-widest, 0, [&](float spin) { return excess(spin) - brake; });
  }
  angle_ = Repeat(angle_ + Degrees(spin_) * step, 360);

  const float forwardForce = forceAt(spin_);
  const float sidewaysSlip = sidewaysSpeed / (std::abs(forwardSpeed) + SlowestSlip);
  float sidewaysForce =
      -Sign(sidewaysSlip) * sidewaysFriction.Evaluate(sidewaysSlip) * sidewaysFriction.stiffness * load;
  sidewaysForce = Clamp(sidewaysForce, -slideLimit * std::abs(sidewaysSpeed), slideLimit * std::abs(sidewaysSpeed));

  hit_.point = point;
  hit_.normal = normal;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.force = load;
  hit_.forwardSlip = slipAt(spin_);
  hit_.sidewaysSlip = sidewaysSlip;
  hit_.collider = ground->collider;

  // The spring pushes along the body's up. A car left standing that leans a little on its springs, nose-high or
  // nose-down, would push itself along the way the tyre rolls, where a rolling wheel holds nothing, and creep away:
  // once it has stood undriven for a while, at a crawl, that share goes. A driven car, one on the move and one that
  // has only just come to rest keep the whole push.
  const Vec3 strut = up * load;
  standing_ = driven || std::abs(forwardSpeed) >= Walking ? 0 : standing_ + step;
  const float crawl = standing_ < StandingFor ? 0 : Clamp01((Walking - std::abs(forwardSpeed)) / (Walking - Crawling));
  const Vec3 suspension = strut - forward * (Dot(strut, forward) * crawl);
  // And such a car rolls to rest: the tyre's rolling resistance, never more than stops it within the step.
  const float rolling =
      crawl > 0 ? -Sign(forwardSpeed) * std::min(RollingResistance * load * crawl, slideLimit * std::abs(forwardSpeed))
                : 0.f;
  const Vec3 tyre = held ? Vec3{} : forward * (forwardForce + rolling) + sideways * sidewaysForce;
  const Vec3 tyrePoint = point + up * forceAppPointDistance;
  body->AddForceAtPosition(suspension, point);
  body->AddForceAtPosition(tyre, tyrePoint);
  if (other && !other->isKinematic) other->AddForceAtPosition(-(suspension + tyre), point);
}

}  // namespace tavix
