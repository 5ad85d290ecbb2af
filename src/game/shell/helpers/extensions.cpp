#include "game/shell/helpers/extensions.h"

#include "platform/ui/controls.h"

namespace tavix {

std::string ToKFormat(int value) {
  struct Scale {
    int from;
    int unit;
    int steps;  ///< To a unit: 10 keeps one decimal, 100 two.
    char suffix;
  };
  static constexpr Scale Scales[] = {{1'000'000'000, 1'000'000'000, 100, 'b'},
                                     {100'000'000, 1'000'000, 10, 'm'},
                                     {1'000'000, 1'000'000, 100, 'm'},
                                     {100'000, 1'000, 10, 'k'},
                                     {10'000, 1'000, 100, 'k'}};
  for (const Scale& scale : Scales) {
    if (value < scale.from) continue;
    const double steps = std::round(static_cast<double>(value) / (scale.unit / scale.steps));
    return fmt::format("{:g}{}", steps / scale.steps, scale.suffix);
  }
  return std::to_string(value);
}

void SetSliderLimit(Slider& slider, Limit limit) { slider.SetRange(limit.min, limit.max); }

}  // namespace tavix
