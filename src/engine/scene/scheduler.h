// Everything that runs later: routines, tweens and delayed calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/routine.h"
#include "platform/tween.h"

namespace tavix::engine {

/// Stopping only marks. Frames and closures are freed in DropEnded(), when none of them can be running.
class Scheduler {
 public:
  enum class Moment { Update, PhysicsStep, EndOfFrame };

  static Scheduler& Get();

  RoutineHandle Start(Owner owner, Routine routine);
  void StopRoutines(Owner owner);
  void ResumeRoutines(Moment moment);

  /// A tween takes its first step in the frame after the one that made it.
  void Start(std::shared_ptr<Tween::Track> track) { newTracks_.push_back(std::move(track)); }
  void StopTweens(const std::function<bool(const Tween::Track&)>& matches);
  void AdmitNewTweens();
  void StepTweens();

  void DropEnded();

 private:
  std::vector<std::shared_ptr<Task>> tasks_;
  std::vector<std::shared_ptr<Tween::Track>> tracks_, newTracks_;
};

/// A started routine and what it is waiting for.
struct Task {
  Task(Owner owner, Routine routine) : owner(owner), routine(std::move(routine)), next(this->routine.frame_) {}

  bool IsDue(Scheduler::Moment moment) const;
  void Resume();
  void Suspend(std::coroutine_handle<> waiting, Wait what);

  Owner owner;
  Routine routine;
  std::coroutine_handle<> next;  ///< The innermost routine, which is the one that waits.
  Wait wait;
  double due = 0;
  std::int64_t suspendedInFrame = 0;
  bool ended = false;
};

}  // namespace tavix::engine
