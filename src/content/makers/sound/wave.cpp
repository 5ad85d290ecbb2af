/*
 * Generates mono sounds sample by sample and shapes them in place. Cycle drives the oscillators,
 * Run drives the filters, echoes and all-passes, and both treat a looping span specially so that
 * its end meets its start. Operations that change a wave return it, so calls chain and their order
 * matters; Reverberation works on copies and returns a new wave. Noise, plucked and struck sounds
 * are put together from these same pieces.
 */
#include "content/makers/sound/wave.h"

#include <algorithm>
#include <utility>

#include "platform/random.h"

namespace tavix::content {
namespace {

constexpr float Rate = AudioClip::SampleRate;
constexpr std::size_t SamplesPerControl = 16;  ///< How often a filter reads its contour.
constexpr float WarmUpSeconds = 3;

std::size_t Count(float seconds) { return static_cast<std::size_t>(std::lround(seconds * Rate)); }
float TimeOf(std::size_t index) { return static_cast<float>(index) / Rate; }

/// Replaces each sample with `process(index, sample)`. A loop's end is run through first, to leave its state behind.
template <class Process>
Wave& Run(Wave& wave, Process process) {
  // The first pass over a loop's last 3 s throws its results away and leaves the samples as they
  // were; only the state inside `process` moves on. The second pass then begins as if the end had
  // just played.
  auto& samples = wave.samples;
  const std::size_t warmUp = wave.span.loops ? std::min(samples.size(), Count(WarmUpSeconds)) : 0;
  for (std::size_t i = samples.size() - warmUp; i < samples.size(); ++i) process(i, samples[i]);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = process(i, samples[i]);
  return wave;
}

/// Feedback that decays into denormal numbers gets very slow.
float Flushed(float value) { return std::abs(value) < 1e-15f ? 0 : value; }

class DelayLine {
 public:
  explicit DelayLine(float seconds) : line_(std::max<std::size_t>(Count(seconds), 1)) {}

  float Oldest() const { return line_[next_]; }
  void Push(float sample) {
    line_[next_] = Flushed(sample);
    if (++next_ == line_.size()) next_ = 0;
  }

 private:
  std::vector<float> line_;
  std::size_t next_ = 0;
};

/// Rounds off a shape's jump at phase 0, which would otherwise alias.
float Smoothing(float phase, float step) {
  // With a step of 0.01, phase 0.995 gives 0.25 and phase 0.005 gives -0.25, so the saw goes from
  // 0.74 to -0.74 and crosses 0 at the jump itself.
  if (phase < step) return -std::pow(1 - phase / step, 2.f);
  return phase > 1 - step ? std::pow(1 - (1 - phase) / step, 2.f) : 0;
}

float SawAt(float phase, float step) { return 2 * phase - 1 - Smoothing(phase, step); }

template <class Form>
Wave Cycle(Span span, const Contour& pitch, Form form) {
  Wave wave(span);
  double cycles = 0;
  // The samples first hold each step in cycles, so that the pitch is asked for once. A 2 s loop at
  // 100.3 Hz adds up to 200.6 cycles, and `fit` stretches each step by 201 / 200.6 to end on a
  // whole one.
  for (std::size_t i = 0; i < wave.samples.size(); ++i) cycles += wave.samples[i] = pitch(TimeOf(i)) / Rate;
  const double fit = span.loops ? std::max(1.0, std::round(cycles)) / cycles : 1;
  double phase = 0;
  for (float& sample : wave.samples) {
    const float step = std::exchange(sample, 0);
    sample = form(static_cast<float>(phase), step);
    phase += step * fit;
    phase -= std::floor(phase);
  }
  return wave;
}

}  // namespace

Contour Glide(float from, float to, float seconds) {
  return [=](float time) { return time < seconds ? from * std::pow(to / from, time / seconds) : to; };
}

Contour Wobble(float centre, float depth, float hertz) {
  return [=](float time) { return centre * (1 + depth * std::sin(2 * Pi * hertz * time)); };
}

Contour Through(std::initializer_list<Vec2> points) { return Curve::Linear(points); }

Wave::Wave(Span span) : samples(Count(span.seconds)), span(span) {}

Wave& Wave::Add(const Wave& other, float gain, float at) {
  std::size_t place = Count(at);
  for (const float sample : other.samples) {
    // `at` itself may lie past the end. In a 2 s loop, a sound of 0.3 s placed at 1.9 s puts its
    // last 0.2 s on the start; without a loop that part is cut.
    if (place >= samples.size()) {
      if (!span.loops) break;
      place %= samples.size();
    }
    samples[place++] += sample * gain;
  }
  return *this;
}

Wave& Wave::Scale(const Contour& gain) {
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gain(TimeOf(i));
  return *this;
}

Wave& Wave::Modulate(const Wave& other, float depth) {
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= 1 + depth * other.samples.at(i);
  return *this;
}

Wave& Wave::Decay(float seconds, float attack) {
  const float fall = std::exp(-1 / (seconds * Rate));
  float level = 1;
  for (float& sample : samples) sample *= level = Flushed(level * fall);
  return Fade(attack, span.seconds / 8);
}

Wave& Wave::Fade(float in, float out) {
  const std::size_t rise = std::min(Count(in), samples.size()), fall = std::min(Count(out), samples.size());
  for (std::size_t i = 0; i < rise; ++i) samples[i] *= SmoothStep(0, in, TimeOf(i));
  for (std::size_t i = 0; i < fall; ++i) samples[samples.size() - 1 - i] *= SmoothStep(0, out, TimeOf(i));
  return *this;
}

/// A state-variable filter with trapezoidal integrators, which stays stable however fast it is swept.
Wave& Wave::Filter(const Contour& frequency, float resonance, Vec3 lowBandHigh) {
  const float damping = 1 / resonance;
  float warp = 0, norm = 0, bandState = 0, lowState = 0;
  return Run(*this, [&](std::size_t index, float input) {
    // `warp` is 0 only before the first sample. A warm-up may start between two control points, so
    // the coefficients are worked out then as well. The clamp keeps the tangent away from its pole
    // at half the sample rate.
    if (index % SamplesPerControl == 0 || warp == 0) {
      warp = std::tan(Pi * Clamp(frequency(TimeOf(index)) / Rate, 1e-6f, 0.45f));
      norm = 1 / (1 + warp * (warp + damping));
      bandState = Flushed(bandState);
      lowState = Flushed(lowState);
    }
    const float band = norm * (bandState + warp * (input - lowState));
    const float low = lowState + warp * band;
    bandState = 2 * band - bandState;
    lowState = 2 * low - lowState;
    return Dot(lowBandHigh, {low, band, input - damping * band - low});
  });
}

Wave& Wave::Echo(float delay, float feedback) {
  DelayLine line(delay);
  return Run(*this, [&](std::size_t, float input) {
    const float output = input + feedback * line.Oldest();
    line.Push(output);
    return output;
  });
}

/// Parallel echoes of unrelated lengths, thickened by all-pass filters.
Wave Wave::Reverberation(float decaySeconds, float spread) const {
  Wave room(span);
  // The feedback leaves a thousandth after `decaySeconds`: for 1.6 s and a delay of 0.0297 s it is
  // 0.88 a round. Each echo gets its own copy, since Echo changes the wave it is called on.
  for (const float delay : {0.0297f, 0.0331f, 0.0371f, 0.0411f, 0.0437f}) {
    room.Add(Wave(*this).Echo(delay * spread, std::pow(0.001f, delay * spread / decaySeconds)), 0.2f);
  }
  for (const float delay : {0.0126f, 0.005f, 0.0017f}) {
    DelayLine line(delay * spread);
    Run(room, [&](std::size_t, float input) {
      const float output = line.Oldest() - 0.6f * input;
      line.Push(input + 0.6f * output);
      return output;
    });
  }
  return room.LowPass(4500);
}

Wave& Wave::Level(float peak) {
  float highest = 0;
  for (const float sample : samples) highest = std::max(highest, std::abs(sample));
  for (float& sample : samples) sample *= highest > 0 ? peak / highest : 0;
  return *this;
}

Wave& Wave::Overdrive(float amount) {
  // Levelling first makes `amount` the drive: 3 brings the peak to 0.95 and squashes it, while 0.5
  // brings it to 0.45 and hardly bends it.
  for (float& sample : Level(amount).samples) sample /= std::sqrt(1 + sample * sample);
  return *this;
}

Wave& Wave::Finish(float peak) {
  // Level comes last because the filter and the fade both change the peak. A loop is not faded, as
  // that would leave a dip at its seam.
  HighPass(22);
  if (!span.loops) Fade(0.0005f, std::min(span.seconds / 5, 0.08f));
  return Level(peak);
}

Wave Oscillate(Span span, const Contour& pitch, const Shape& shape) {
  return Cycle(span, pitch, [&](float phase, float) { return shape(phase); });
}

Wave Sine(Span span, const Contour& pitch) {
  return Cycle(span, pitch, [](float phase, float) { return std::sin(2 * Pi * phase); });
}

Wave Saw(Span span, const Contour& pitch) { return Cycle(span, pitch, SawAt); }

Wave Square(Span span, const Contour& pitch) {
  return Cycle(span, pitch, [](float phase, float step) {
    return SawAt(phase, step) - SawAt(phase < 0.5f ? phase + 0.5f : phase - 0.5f, step);
  });
}

Wave Hiss(Span span, int seed) {
  RandomGenerator random(seed);
  Wave wave(span);
  for (float& sample : wave.samples) sample = random.Range(-1.f, 1.f);
  return wave;
}

Wave Drift(Span span, float hertz, int seed) { return Hiss(span, ~seed).LowPass(hertz).Level(); }

Wave Crackle(Span span, const Contour& ticksPerSecond, int seed) {
  RandomGenerator random(seed);
  Wave wave(span);
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    if (random.Chance(ticksPerSecond(TimeOf(i)) / Rate)) wave.samples[i] = random.Range(-1.f, 1.f) * random.Value();
  }
  return wave;
}

/// A burst of noise goes round a delay of one period and loses a little of its treble each time.
Wave Pluck(Span span, float pitch, float ringSeconds, float brightness) {
  Wave string(span);
  string.Add(Hiss(Once(1 / pitch)).LowPass(Lerp(1200, 9000, brightness)).Level(0.5f))
      .Add(Sine(Once(1 / pitch), pitch), 0.5f);
  const float period = Rate / pitch - 0.5f;  // The averaging adds half a sample.
  // If the rate were 48000, 440 Hz would give 108.59 samples: 108 whole and 0.59 of the way
  // between two neighbours. Without that part, high strings would be out of tune.
  const auto whole = static_cast<std::size_t>(period);
  const float part = period - static_cast<float>(whole), keep = std::exp(-1 / (pitch * ringSeconds));
  auto& samples = string.samples;
  float previous = 0;
  // Starts where the oldest sample read is number 0. Adding to the sample keeps the opening burst,
  // and since the samples behind are already finished, each round feeds the next.
  for (std::size_t i = whole + 1; i < samples.size(); ++i) {
    const float delayed = Lerp(samples[i - whole], samples[i - whole - 1], part);
    samples[i] += keep * (delayed + std::exchange(previous, delayed)) / 2;
  }
  return string.HighPass(pitch / 2);
}

Wave Ring(Span span, float pitch, float decaySeconds, std::initializer_list<float> partials) {
  Wave body(span);
  for (const float multiple : partials) {
    // A partial at 4 times the pitch sounds a quarter as loud and dies in half the time.
    body.Add(Sine(span, pitch * multiple).Decay(decaySeconds / std::sqrt(multiple)), 1 / multiple);
  }
  return body;
}

}  // namespace tavix::content
