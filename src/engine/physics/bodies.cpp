// The components' side of bodies and colliders: what they queue, and telling the world that something changed.
#include "engine/physics/world.h"

namespace tavix {

using engine::PhysicsWorld;

namespace {

void Touch() {
  if (PhysicsWorld* world = PhysicsWorld::Active()) world->Touched();
}

/// Adds to what the solver will apply at the end of the step: a force is spread over the step, and the two modes that
/// ignore mass change the velocity directly.
void Queue(Vec3& impulse, Vec3& velocityChange, Vec3 amount, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      impulse += amount * Time::Step;
      break;
    case ForceMode::Acceleration:
      velocityChange += amount * Time::Step;
      break;
    case ForceMode::Impulse:
      impulse += amount;
      break;
    case ForceMode::VelocityChange:
      velocityChange += amount;
      break;
  }
}

}  // namespace

void Rigidbody::OnEnable() {
  Listed::OnEnable();
  Touch();
}

void Rigidbody::OnDisable() {
  Listed::OnDisable();
  Touch();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) { Queue(queued_.impulse, queued_.velocityChange, force, mode); }

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(node.DirectionToWorld(force), mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  AddForce(force, mode);
  AddTorque(Cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  Queue(queued_.angularImpulse, queued_.angularVelocityChange, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(node.DirectionToWorld(torque), mode); }

Vec3 Rigidbody::CenterOfMass() const { return centerOfMassSet_ ? centerOfMass_ : automaticCenterOfMass_; }

void Rigidbody::SetCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
}

void Rigidbody::ResetCenterOfMass() { centerOfMassSet_ = false; }

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  return velocity + Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

Ref<Rigidbody> Collider::AttachedRigidbody() const { return FindInParents<Rigidbody>(); }

void Collider::OnEnable() {
  Listed::OnEnable();
  Touch();
}

void Collider::OnDisable() {
  Listed::OnDisable();
  Touch();
}

void Collider::OnRearranged() { Touch(); }

Ref<Node> Collision::OtherNode() const {
  if (rigidbody) return &rigidbody->node;
  if (collider) return &collider->node;
  return nullptr;
}

}  // namespace tavix
