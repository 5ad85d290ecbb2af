// The synthesis kit: mono sound at AudioClip::SampleRate, and what can be done to it. Times are seconds, pitches hertz.
//
//   Hiss(Once(0.3f)).BandPass(Glide(4000, 900, 0.3f), 2).Decay(0.08f)
//
// A wave made over a Loop is seamless by construction: its oscillators fit whole cycles, its filters start with the
// state they end in, and whatever is added past its end wraps round.
#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "platform/audio.h"

namespace tavix::content {

struct Span {
  float seconds;
  bool loops;
};
constexpr Span Once(float seconds) { return {seconds, false}; }
constexpr Span Loop(float seconds) { return {seconds, true}; }

/// A value over time: a constant, or a function of the seconds since the start.
class Contour {
 public:
  Contour(float value) : at_([value](float) { return value; }) {}
  template <std::invocable<float> Function>
  Contour(Function function) : at_(std::move(function)) {}

  float operator()(float time) const { return at_(time); }

 private:
  std::function<float(float)> at_;
};

/// From one pitch to another by equal intervals, and then level.
Contour Glide(float from, float to, float seconds);
/// `centre`, give or take the share `depth` of it.
Contour Wobble(float centre, float depth, float hertz);
/// Straight lines through (time, value) points.
Contour Through(std::initializer_list<Vec2> points);

class Wave {
 public:
  /// Silence.
  explicit Wave(Span span);

  std::vector<float> samples;
  Span span;

  Wave& Add(const Wave& other, float gain = 1, float at = 0);
  Wave& Scale(const Contour& gain);
  /// Multiplies by 1 + depth x `other`, which is as long.
  Wave& Modulate(const Wave& other, float depth);
  /// Rises over `attack`, then falls to a third with each `seconds`.
  Wave& Decay(float seconds, float attack = 0.001f);
  Wave& Fade(float in, float out);

  Wave& LowPass(const Contour& cutoff, float resonance = 0.7f) { return Filter(cutoff, resonance, {1, 0, 0}); }
  Wave& BandPass(const Contour& centre, float sharpness) { return Filter(centre, sharpness, {0, 1 / sharpness, 0}); }
  Wave& HighPass(const Contour& cutoff) { return Filter(cutoff, 0.7f, {0, 0, 1}); }
  /// Feeds the sound back after a delay: a pipe when that is short, an echo when it is long.
  Wave& Echo(float delay, float feedback);
  /// Only the room's answer. Another `spread` gives an unrelated one, for the other ear.
  Wave Reverberation(float decaySeconds, float spread = 1) const;
  Wave& Reverb(float decaySeconds, float share) { return Add(Reverberation(decaySeconds), share); }

  /// Brings the peak to `peak`.
  Wave& Level(float peak = 1);
  /// Soft clipping, from a peak of `amount`.
  Wave& Overdrive(float amount);
  /// Ready to be played: no offset, no step at the ends, and that peak.
  Wave& Finish(float peak);

 private:
  Wave& Filter(const Contour& frequency, float resonance, Vec3 lowBandHigh);
};

/// One cycle of a shape, for a phase in 0..1.
using Shape = std::function<float(float phase)>;

Wave Oscillate(Span span, const Contour& pitch, const Shape& shape);
Wave Sine(Span span, const Contour& pitch);
Wave Saw(Span span, const Contour& pitch);
Wave Square(Span span, const Contour& pitch);
/// White noise.
Wave Hiss(Span span, int seed = 0);
/// A slow random wander within -1..1.
Wave Drift(Span span, float hertz, int seed = 0);
/// Sparse random ticks: gravel, drops, debris.
Wave Crackle(Span span, const Contour& ticksPerSecond, int seed = 0);
/// A plucked string. `brightness` is 0..1.
Wave Pluck(Span span, float pitch, float ringSeconds, float brightness);
/// Something struck: partials at these multiples of the pitch, of which the higher are weaker and die sooner.
Wave Ring(Span span, float pitch, float decaySeconds, std::initializer_list<float> partials);

}  // namespace tavix::content
