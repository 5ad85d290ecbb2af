/*
 * Passes a component's requests on to the Stage, which owns its life, and to the Scheduler, which
 * runs its routines and tweens under the component as owner.
 */
#include "engine/scene/scheduler.h"
#include "engine/scene/stage.h"
#include "platform/node.h"

namespace tavix {

using engine::Scheduler;
using engine::Stage;

// Takes its node from a static pointer, so a component can be constructed only while that points
// at the node being added to.
Component::Component() : node(*Node::adding_) {}

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) Stage::Get().Refresh(*this);
}

void Component::Destroy() { Stage::Get().DestroyLater(*this); }
void Component::DestroyNow() { Stage::Get().Destroy(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node.IsActive() || dying_) {
    Log::Warning("A routine cannot start on the inactive node \"{}\"", node.name);
    return {};
  }
  hasRoutines_ = true;
  return Scheduler::Get().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
  // The flag spares the scheduler a search when no routine has been started since the last stop.
  if (std::exchange(hasRoutines_, false)) Scheduler::Get().StopRoutines(this);
}

Tween Component::Delay(float seconds, std::function<void()> action) {
  auto track = std::make_shared<Tween::Track>();
  // StopAllTweens() finds tracks by their starter, so a delayed call is cancelled by it too.
  track->starter = track->holder = this;
  return Tween(std::move(track)).After(seconds).Then(std::move(action));
}

void Component::StopAllTweens() {
  Scheduler::Get().StopTweens([this](const Tween::Track& track) { return track.starter == Owner(this); });
}

}  // namespace tavix
