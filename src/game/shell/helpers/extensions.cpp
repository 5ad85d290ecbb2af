#include "game/shell/helpers/extensions.h"

#include <cmath>
#include <optional>
#include <utility>

#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "platform/ui/controls.h"

namespace tavix {
namespace {

enum class Scale { Thousands, Millions, Billions };

// The amount over the unit it is counted in, and that unit; nullopt below 10,000, which is written in full.
std::optional<std::pair<double, Scale>> Shortened(int value) {
  struct Step {
    int from;
    int unit;
    int steps;  ///< To a unit: 10 keeps one decimal, 100 two.
    Scale scale;
  };
  static constexpr Step Steps[] = {{1'000'000'000, 1'000'000'000, 100, Scale::Billions},
                                   {100'000'000, 1'000'000, 10, Scale::Millions},
                                   {1'000'000, 1'000'000, 100, Scale::Millions},
                                   {100'000, 1'000, 10, Scale::Thousands},
                                   {10'000, 1'000, 100, Scale::Thousands}};
  for (const Step& step : Steps) {
    if (value < step.from) continue;
    const double steps = std::round(static_cast<double>(value) / (step.unit / step.steps));
    return std::pair{steps / step.steps, step.scale};
  }
  return std::nullopt;
}

}  // namespace

std::string ToKFormat(int value) {
  static constexpr char Suffixes[] = {'k', 'm', 'b'};
  const auto shortened = Shortened(value);
  if (!shortened) return std::to_string(value);
  return fmt::format("{:g}{}", shortened->first, Suffixes[static_cast<int>(shortened->second)]);
}

std::string ArabicKFormat(int value) {
  // Arabic writes the word for the scale, as a Latin letter would keep the digits before it Latin.
  static constexpr std::string_view Words[] = {"ألف", "مليون", "مليار"};
  const auto shortened = Shortened(value);
  if (!shortened) return std::to_string(value);
  return fmt::format("{:g} {}", shortened->first, Words[static_cast<int>(shortened->second)]);
}

std::string ShownKFormat(int value) {
  return IsArabic() ? StringExtension::FixRtlLetters(ArabicKFormat(value)) : ToKFormat(value);
}

void SetSliderLimit(Slider& slider, Limit limit) { slider.SetRange(limit.min, limit.max); }

}  // namespace tavix
