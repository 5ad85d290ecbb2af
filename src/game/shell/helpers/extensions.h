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
/// The same in Arabic, as typed: "12.35 ألف", "150 ألف", "2.5 مليون", "1 مليار".
std::string ArabicKFormat(int value);
/// The short form in the present language, ready to show.
std::string ShownKFormat(int value);

void SetSliderLimit(Slider& slider, Limit limit);

}  // namespace tavix
