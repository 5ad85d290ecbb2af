/*
 * Advances the game one frame at a time and answers Time's questions from the shared frameClock.
 * RunFrame moves the clock first, then takes systems, stage and scheduler through their phases in
 * a fixed order, with as many physics steps in between as game time has room for. During a step
 * Time reports the step's length and moment instead of the frame's.
 */
#include "engine/scene/loop.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/frame_clock.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/stage.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace tavix {
namespace engine {
namespace {

/// After a longer frame the game slows down rather than chase the lost time with ever more physics steps.
constexpr float LongestFrame = 0.2f;

void BeginFrame(float realSeconds) {
  FrameClock& clock = frameClock;
  ++clock.frame;
  clock.realDelta = realSeconds;
  clock.realNow += realSeconds;
  // The limit applies before the scale: a frame of 0.5 s advances the game by 0.2 s, or by 0.4 s
  // at scale 2, while realNow still gains 0.5 s.
  clock.delta = clock.held ? 0 : std::min(realSeconds, LongestFrame) * clock.scale;
  clock.now += clock.delta;
  AdvancePinnedClock(realSeconds);
}

}  // namespace

Loop::Loop() { frameClock = {}; }

// Nodes go first, while the systems they may call still exist. The systems are then popped from
// the back, since a vector's destructor promises no order.
Loop::~Loop() {
  Stage::Get().Clear();
  Stage::Get().FreeDestroyed();
  ResetScenes();
  Resources::ReleaseUnused();
  while (!systems_.empty()) systems_.pop_back();
}

template <class... Args>
void Loop::Each(void (System::*phase)(Args...), Args... args) {
  // No system may be added during a phase, as growing the vector would invalidate this loop.
  for (const auto& system : systems_) Guarded([&] { (*system.*phase)(args...); });
}

void Loop::RunFrame(float realSeconds, bool draw) {
  Stage& stage = Stage::Get();
  Scheduler& scheduler = Scheduler::Get();
  BeginFrame(realSeconds);
  // Admitted before any game code of this frame runs, so a tween made later in the frame waits for
  // the next one.
  scheduler.AdmitNewTweens();
  AdvanceSceneLoads();

  Each(&System::ReadInput);
  Each(&System::DeliverEvents);
  RunPhysicsSteps();
  stage.RunUpdate();
  scheduler.ResumeRoutines(Scheduler::Moment::Update);
  scheduler.StepTweens();
  stage.RunLateUpdate();
  stage.DestroyDoomed();
  Each(&System::EndFrame);
  if (draw) Draw();
  scheduler.ResumeRoutines(Scheduler::Moment::EndOfFrame);
  // Freed last, so that nodes destroyed during the frame keep their memory through drawing and the
  // end-of-frame routines.
  stage.FreeDestroyed();
}

void Loop::RunPhysicsSteps() {
  FrameClock& clock = frameClock;
  // With a step of 0.02 s and frames of 1/30 s, the first frame takes one step and the second
  // takes two, to 0.06 s of 0.0667 s, which leaves a blend of about 0.33.
  while (clock.stepped + Time::Step <= clock.now + TimeTolerance) {
    Stage::Get().RunStarts();
    clock.stepped += Time::Step;
    clock.inStep = true;
    Each(&System::BeginStep);
    Stage::Get().RunPhysicsStep();
    Each(&System::Step);
    Scheduler::Get().ResumeRoutines(Scheduler::Moment::PhysicsStep);
    clock.inStep = false;
  }
  // The tolerance can let a step end a hair after the present; the clamp then makes the blend 0
  // rather than negative.
  Each(&System::Interpolate, Clamp01(static_cast<float>(clock.now - clock.stepped) / Time::Step));
}

void Loop::Draw() { Each(&System::Draw); }

}  // namespace engine

using engine::frameClock;

float Time::Delta() { return frameClock.inStep ? Step : frameClock.delta; }
float Time::RealDelta() { return frameClock.realDelta; }
float Time::Now() { return static_cast<float>(frameClock.inStep ? frameClock.stepped : frameClock.now); }
float Time::RealNow() { return static_cast<float>(frameClock.realNow); }
float Time::SinceSceneLoad() { return static_cast<float>(frameClock.now - frameClock.sceneLoadedAt); }
std::int64_t Time::Frame() { return frameClock.frame; }
float Time::Scale() { return frameClock.scale; }
// A negative scale counts as 0, so game time can stand still but not run backwards.
void Time::SetScale(float scale) { frameClock.scale = std::max(0.f, scale); }

void Time::SetStep(float seconds) {
  // A step of no length would never catch up with the clock.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Warning("A physics step of {} s is no step: it stays {} s", seconds, step_);
    return;
  }
  step_ = seconds;
}

}  // namespace tavix
