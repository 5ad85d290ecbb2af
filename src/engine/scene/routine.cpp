/*
 * Runs coroutines as tasks. Scheduler::Start runs a new one up to its first wait, where
 * Wait::await_suspend finds the task through runningTask and records what it waits for.
 * ResumeRoutines then asks each task at each moment of the frame whether it is due. Stopping sets
 * a mark, and a marked task is not resumed again.
 */
#include "platform/routine.h"

#include "engine/scene/frame_clock.h"
#include "engine/scene/scheduler.h"
#include "platform/log.h"

namespace tavix {
namespace engine {
namespace {
Task* runningTask = nullptr;
}

Scheduler& Scheduler::Get() {
  // Never deleted, so destructors that run at program exit can still reach it.
  static Scheduler& scheduler = *new Scheduler;
  return scheduler;
}

RoutineHandle Scheduler::Start(Owner owner, Routine routine) {
  // A copy of the pointer, not a reference into tasks_: the routine may start others, and the
  // vector may then move its elements.
  const auto task = tasks_.emplace_back(std::make_shared<Task>(owner, std::move(routine)));
  task->Resume();
  return RoutineHandle(task);
}

void Scheduler::StopRoutines(Owner owner) {
  for (const auto& task : tasks_) task->ended |= task->owner == owner;
}

void Scheduler::ResumeRoutines(Moment moment) {
  // Routines started on the way have already run to their first wait.
  for (std::size_t i = 0, count = tasks_.size(); i < count; ++i) {
    // Refers to the task itself, which stays put if tasks_ grows during Resume().
    Task& task = *tasks_[i];
    try {
      if (!task.ended && task.IsDue(moment)) task.Resume();
    } catch (...) {
      task.ended = true;
      Log::CurrentException();
    }
  }
}

bool Task::IsDue(Scheduler::Moment moment) const {
  using enum Wait::Kind;
  if (wait.kind == PhysicsStep) return moment == Scheduler::Moment::PhysicsStep;
  if (wait.kind == EndOfFrame) return moment == Scheduler::Moment::EndOfFrame;
  // A wait begun in this frame cannot end in the same one, so even a wait of 0 seconds gives up a
  // frame.
  if (moment != Scheduler::Moment::Update || frameClock.frame == suspendedInFrame) return false;
  // The condition is game code and may stop this very routine, hence the second look at `ended`.
  if (wait.kind == Condition) return wait.condition() && !ended;
  // A wait of 2 frames begun in frame 10 is over in frame 12.
  if (wait.kind == Frames) return frameClock.frame - suspendedInFrame >= wait.amount;
  return (wait.kind == Seconds ? frameClock.now : frameClock.realNow) >= due - TimeTolerance;
}

void Task::Resume() {
  // A routine can start another while it runs. Restoring the outer task afterwards makes its next
  // wait land on itself, not on the one it started.
  Task* const outer = std::exchange(runningTask, this);
  next.resume();
  runningTask = outer;
  // Looks at the outermost routine, so the end of a nested one does not end the task.
  if (!routine.frame_.done()) return;
  ended = true;
  Guarded([&] { routine.await_resume(); });
}

void Task::Suspend(std::coroutine_handle<> waiting, Wait what) {
  next = waiting;
  wait = std::move(what);
  suspendedInFrame = frameClock.frame;
  due = (wait.kind == Wait::Kind::Seconds ? frameClock.now : frameClock.realNow) + wait.amount;
}

}  // namespace engine

void Wait::await_suspend(std::coroutine_handle<> waiting) { engine::runningTask->Suspend(waiting, *this); }

bool RoutineHandle::IsRunning() const {
  const auto task = task_.lock();
  return task && !task->ended;
}

void RoutineHandle::Stop() {
  if (const auto task = task_.lock()) task->ended = true;
}

}  // namespace tavix
