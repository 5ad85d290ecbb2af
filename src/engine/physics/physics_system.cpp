/*
 * Hands the loop's calls on to one PhysicsWorld, solving before reporting, and makes the newest
 * system built the active one.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/world.h"

namespace tavix::engine {
namespace {

PhysicsSystem* active = nullptr;

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) { active = this; }

PhysicsSystem::~PhysicsSystem() {
  // A newer system may have taken the place already, and must keep it.
  if (active == this) active = nullptr;
}

PhysicsSystem* PhysicsSystem::Active() { return active; }

void PhysicsSystem::BeginStep() { world_->BeginStep(); }

void PhysicsSystem::Step() {
  world_->Solve(Time::Step);
  world_->Report();
}

void PhysicsSystem::Interpolate(float blend) { world_->Interpolate(blend); }

}  // namespace tavix::engine
