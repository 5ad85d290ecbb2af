// One frame: input, service events, physics steps, update, routines and tweens, late update, removals, drawing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace tavix::engine {

/// A part of the engine that has work to do in a frame. Within a phase, systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;

  virtual void ReadInput() {}
  virtual void DeliverEvents() {}
  /// Before the components get a physics step.
  virtual void BeginStep() {}
  /// After they have: solve, then report contacts.
  virtual void Step() {}
  /// After the frame's last step. `blend` is how far game time has run into the next one, 0..1.
  virtual void Interpolate(float /*blend*/) {}
  /// After late update and removals, whether or not the frame is drawn.
  virtual void EndFrame() {}
  virtual void Draw() {}
};

/// Runs the scene tree. There is one at a time; destroying it destroys every node.
class Loop {
 public:
  static constexpr float FixedFrame = 1.f / 30;

  Loop();
  Loop(const Loop&) = delete;
  ~Loop();

  /// Systems outlive every node, and are destroyed last first.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(*systems_.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  void RunFrame(float realSeconds = FixedFrame, bool draw = false);
  /// Draws the present state again without advancing it.
  void Draw();

 private:
  void RunPhysicsSteps();
  template <class... Args>
  void Each(void (System::*phase)(Args...), Args... args);

  std::vector<std::unique_ptr<System>> systems_;
};

}  // namespace tavix::engine
