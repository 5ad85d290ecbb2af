// Timed behaviour as coroutines. A routine is a member function that takes its arguments by value:
//
//   Routine Door::Open(float delay) { co_await Seconds(delay); ... }
//
// It runs to its first wait inside Component::StartRoutine, and dies when its node is deactivated or its component is
// destroyed. It may `co_await` the waits below, another Routine, a RoutineHandle or a Tween.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tavix {

namespace engine {
struct Task;
}

/// What a suspended routine is waiting for.
struct Wait {
  enum class Kind { Frames, Seconds, RealSeconds, Condition, PhysicsStep, EndOfFrame };

  Kind kind = Kind::Frames;
  double amount = 1;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const noexcept {}
};

inline Wait Frames(int count) { return {Wait::Kind::Frames, static_cast<double>(count)}; }
inline Wait NextFrame() { return Frames(1); }
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Resumes after the next physics step's contacts.
inline Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep}; }
/// Resumes after this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Tested once a frame, from the next frame on.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

class [[nodiscard("a routine does nothing until it is started or awaited")]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr failure;

    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Frame frame) const noexcept { return frame.promise().caller; }
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  Frame await_suspend(std::coroutine_handle<> caller) noexcept {
    frame_.promise().caller = caller;
    return frame_;
  }
  void await_resume() const {
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
  }

 private:
  friend struct engine::Task;
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

/// A started routine. Safe to keep and to use after the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<engine::Task> task) : task_(std::move(task)) {}

  bool IsRunning() const;
  /// A routine that stops itself runs on to its next wait.
  void Stop();

  Wait operator co_await() const {
    return Until([*this] { return !IsRunning(); });
  }

 private:
  std::weak_ptr<engine::Task> task_;
};

}  // namespace tavix
