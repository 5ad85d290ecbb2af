/*
 * Plays tweens: each track collects frame time, waits out its delay, and then applies an eased
 * fraction of its current leg until its loops are done. The scheduler owns the tracks, while a
 * Tween is a weak handle whose calls do nothing once the track is gone. Stopping merely marks a
 * track as ended; DropEnded removes it later, so a tween may be stopped from inside a callback of
 * StepTweens.
 */
#include "platform/tween.h"

#include "engine/scene/frame_clock.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/stage.h"

namespace tavix {
namespace {

using Track = Tween::Track;

bool IsLive(const Track& track) { return !track.ended && track.starter.IsAlive() && track.holder.IsAlive(); }

void Show(Track& track, std::int64_t leg, float fraction) {
  // Begin() is put off until the first Apply(), which comes after the delay.
  if (!std::exchange(track.begun, true)) track.Begin();
  // Odd legs of a yoyo run backwards: fraction 0.25 is shown as 0.75.
  const bool returning = track.loopMode == LoopMode::Yoyo && leg % 2 == 1;
  track.Apply(Eased(track.ease, returning ? 1 - fraction : fraction));
}

void Finish(Track& track) {
  // Set before any callback, so that a Complete() from inside one cannot finish the track twice.
  track.ended = true;
  // Lands exactly on the end of the last leg. A yoyo of 2 loops ends on leg 1, which is a
  // returning one, and so back at its start.
  Show(track, std::max(track.loops, 1) - 1, 1);
  if (track.then && track.starter.IsAlive()) track.then();
}

void Step(Track& track) {
  track.elapsed += track.realTime ? engine::frameClock.realDelta : engine::frameClock.delta;
  const double played = track.elapsed - track.delay;
  if (played < -engine::TimeTolerance) return;

  const bool endless = track.loops == Forever && track.duration > 0;
  // A duration of 0 finishes here even when looping forever, so the division below does not meet a
  // zero.
  if (!endless && played >= double{track.duration} * track.loops - engine::TimeTolerance) return Finish(track);
  // With a duration of 2, 5 seconds played are 2.5 legs: leg 2, half done.
  const double legs = std::max(played, 0.0) / track.duration;
  Show(track, static_cast<std::int64_t>(legs), static_cast<float>(legs - std::floor(legs)));
}

}  // namespace

namespace engine {

void Scheduler::StopTweens(const std::function<bool(const Track&)>& matches) {
  // A tween that was just started may still wait in newTracks_.
  for (const auto* list : {&tracks_, &newTracks_}) {
    for (const auto& track : *list) track->ended |= matches(*track);
  }
}

void Scheduler::AdmitNewTweens() {
  // Must not run during StepTweens(), as growing tracks_ would break its loop.
  std::ranges::move(newTracks_, std::back_inserter(tracks_));
  newTracks_.clear();
}

void Scheduler::StepTweens() {
  for (const auto& track : tracks_) {
    try {
      if (IsLive(*track)) Step(*track);
    } catch (...) {
      // One tween that throws is ended, and the others go on.
      track->ended = true;
      Log::CurrentException();
    }
  }
}

void Scheduler::DropEnded() {
  std::erase_if(tasks_, [](const auto& task) { return task->ended; });
  for (auto* list : {&tracks_, &newTracks_}) std::erase_if(*list, [](const auto& track) { return !IsLive(*track); });
}

}  // namespace engine

Tween::Tween(std::shared_ptr<Track> track) : track_(track) { engine::Scheduler::Get().Start(std::move(track)); }

Tween Tween::With(Ease ease) const {
  if (const auto track = track_.lock()) track->ease = ease;
  return *this;
}

Tween Tween::After(float delay) const {
  if (const auto track = track_.lock()) track->delay = delay;
  return *this;
}

Tween Tween::Loop(int times, LoopMode mode) const {
  if (const auto track = track_.lock()) track->loops = times, track->loopMode = mode;
  return *this;
}

Tween Tween::InRealTime() const {
  if (const auto track = track_.lock()) track->realTime = true;
  return *this;
}

Tween Tween::Then(std::function<void()> action) const {
  if (const auto track = track_.lock()) track->then = std::move(action);
  return *this;
}

bool Tween::IsRunning() const {
  const auto track = track_.lock();
  return track && IsLive(*track);
}

void Tween::Stop() const {
  if (const auto track = track_.lock()) track->ended = true;
}

void Tween::Complete() const {
  // Unlike Stop(), this shows the final value and runs the Then() action. The locked pointer lives
  // until Finish() returns, so the track outlasts its own callbacks.
  if (IsRunning()) Finish(*track_.lock());
}

Owner HolderOf(const void* field, Owner fallback) {
  const Component* holder = engine::Stage::Get().HolderOf(field);
  return holder ? holder : fallback;
}

void StopAnimating(const void* field) {
  engine::Scheduler::Get().StopTweens([field](const Track& track) { return track.field == field; });
}

}  // namespace tavix
