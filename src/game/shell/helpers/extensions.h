// Small conversions that many screens share.
#pragma once

#include <string>

namespace tavix {

class Slider;

/// The range of a tuning slider.
struct Limit {
  float min = 0, max = 0;
};

/// A short form of a large amount: 9999, 12.35k, 150k, 2.5m, 1b.
std::string ToKFormat(int value);

void SetSliderLimit(Slider& slider, Limit limit);

}  // namespace tavix
