// A second-order filter section, in the form of the audio equaliser cookbook.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavix::engine {

class Biquad {
 public:
  /// Passes what lies above `cutoff` hertz, falling by 12 dB an octave below it; `q` above 0.71 makes a peak of about
  /// `q` times at the cut-off.
  static Biquad HighPass(float cutoff, float q, float sampleRate) {
    const double w = 2 * std::numbers::pi * std::min<double>(cutoff, 0.49 * sampleRate) / sampleRate;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.01f)), cosine = std::cos(w), a0 = 1 + alpha;
    Biquad filter;
    filter.b0_ = filter.b2_ = (1 + cosine) / 2 / a0;
    filter.b1_ = -(1 + cosine) / a0;
    filter.a1_ = -2 * cosine / a0;
    filter.a2_ = (1 - alpha) / a0;
    return filter;
  }

  /// Keeps what it has heard, so that a change of settings does not click.
  void TakeSettings(const Biquad& other) {
    b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
  }

  float operator()(float in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = in, y2_ = y1_, y1_ = out;
    return static_cast<float>(out);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace tavix::engine
