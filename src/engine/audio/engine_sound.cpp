/*
 * Blends looping recordings of an engine at several speeds, each with an on-load and an off-load
 * version, into one sound that follows revs and throttle. The loops are created on waking, one
 * pair per layer in the same order, and their level, pitch and filter are set anew every frame. A
 * separate loop whines in reverse.
 */
#include "platform/engine_sound.h"

#include <algorithm>

namespace tavix {
namespace {

constexpr float LoadPerSecond = 9;
constexpr float RevsFollowPerSecond = 25;
constexpr float StalledRpm = 150, RunningRpm = 600;
constexpr float IdleLevel = 0.5f;  ///< Of the level at the limiter.
constexpr float OffLoadLevel = 0.6f;
constexpr float LimiterFrom = 0.985f, LimiterCutsPerSecond = 7.5f, LimiterDip = 0.55f;
constexpr float BulkheadCutoff = 2200;
constexpr float ReverseShareOfTopSpeed = 0.25f, WhineLevel = 0.5f;

/// Two unrelated loops keep their joint loudness when each has the square root of its share.
float EqualPower(float share) { return std::sqrt(share); }

}  // namespace

void EngineSound::OnWake() {
  for (const Layer& layer : layers) sources_.push_back({AddLoop(layer.onLoad), AddLoop(layer.offLoad)});
  reverse_ = AddLoop(reverseClip);
}

void EngineSound::OnDisable() {
  const auto stop = [](Ref<AudioSource> source) {
    if (source) source->Stop();
  };
  for (const LayerSources& layer : sources_) stop(layer.onLoad), stop(layer.offLoad);
  stop(reverse_);
}

void EngineSound::OnLateUpdate() {
  // A full swing of the throttle takes 1/9 of a second, and a gear change counts as lifting off.
  load_ = MoveTowards(load_, gasPressed && !shifting ? 1 : 0, LoadPerSecond * Time::Delta());
  // A rpm that is not finite is passed over, since once blended in it would stay in heardRpm_ for
  // good.
  if (std::isfinite(rpm)) heardRpm_ = Lerp(heardRpm_, rpm, RevsFollowPerSecond * Time::Delta());

  // With a limit of 6000, 3000 revs give 0.75 of the volume; at 375, halfway from stalled to
  // running, the first factor halves the level.
  const float level = volume * InverseLerp(StalledRpm, RunningRpm, heardRpm_) *
                      Lerp(IdleLevel, 1, InverseLerp(0, rpmLimit, heardRpm_)) * LimiterStutter();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const float layerLevel = level * EqualPower(LayerShare(i));
    const float pitch = heardRpm_ / layers[i].rpm;
    Drive(*sources_[i].onLoad, layerLevel * EqualPower(load_), pitch);
    Drive(*sources_[i].offLoad, layerLevel * EqualPower(1 - load_) * OffLoadLevel, pitch);
  }

  // With a top speed of 40, reversing at 5 gives a whine of 0.5: a quarter of the volume at pitch
  // 0.75.
  const float whine = reversing && allowsReverse ? InverseLerp(0, topSpeed * ReverseShareOfTopSpeed, speed) : 0;
  Drive(*reverse_, volume * WhineLevel * whine, Lerp(0.3f, 1.2f, whine));
}

AudioSource& EngineSound::AddLoop(Clip clip) {
  auto& source = node.AddChild("Engine Layer").Add<AudioSource>();
  source.SetClip(std::move(clip));
  source.loop = source.spatial = true;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  return source;
}

void EngineSound::Drive(AudioSource& source, float level, float pitch) const {
  source.volume = level;
  source.pitch = pitch;
  source.lowPassCutoff = interior ? BulkheadCutoff : AudioSource::OpenCutoff;
  // Also restarts the loops after OnDisable has stopped them. A loop at level 0 keeps playing but
  // takes no voice, as AudioSystem skips it.
  if (!source.IsPlaying()) source.Play();
}

/// 1 at the layer's own speed, falling to 0 at its neighbours'.
float EngineSound::LayerShare(std::size_t index) const {
  const float own = layers[index].rpm;
  if (heardRpm_ < own) return index == 0 ? 1 : InverseLerp(layers[index - 1].rpm, own, heardRpm_);
  return index + 1 == layers.size() ? 1 : InverseLerp(layers[index + 1].rpm, own, heardRpm_);
}

float EngineSound::LimiterStutter() const {
  const bool limited = gasPressed && rpm >= rpmLimit * LimiterFrom;
  // 7.5 cuts a second make a cycle of 0.13 seconds, the first half of it dipped.
  return limited && Repeat(Time::Now() * LimiterCutsPerSecond, 1) < 0.5f ? LimiterDip : 1;
}

}  // namespace tavix
