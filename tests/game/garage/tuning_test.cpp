#include "game/garage/tuning.h"

#include <gtest/gtest.h>

#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"

namespace tavix {
namespace {

// Every slider of the tuning panel that measures something says in what, in both languages; traction and sideways
// slip are factors and stay plain numbers.
TEST(TuningReadout, EverySliderWithAMeasureShowsItsUnit) {
  struct Case {
    Tuning tuning;
    float value;
    const char* english;
    const char* arabic;
  };
  const Case cases[] = {
      {Tuning::Suspension, 0.22f, "0.22 m", "0.22 م"},
      {Tuning::TrackWidth, -0.1f, "-0.1 m", "-0.1 م"},
      {Tuning::Stiffness, 31200, "31200 N/m", "31200 نيوتن/م"},
      {Tuning::AntiRoll, 5000, "5000 N/m", "5000 نيوتن/م"},
      {Tuning::Damping, 3380, "3380 N·s/m", "3380 نيوتن·ث/م"},
      {Tuning::Mass, 1300, "1300 kg", "1300 كغ"},
      {Tuning::Traction, 0.5f, "0.5", "0.5"},
      {Tuning::SidewaySlip, 1, "1", "1"},
  };
  for (const Case& c : cases) {
    GameInstance::playerSettings.language = PlayerSettings::Language::English;
    EXPECT_EQ(TuningValueText(c.tuning, c.value), c.english);
    GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
    EXPECT_EQ(TuningValueText(c.tuning, c.value), StringExtension::FixRtlLetters(c.arabic));
  }
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
}

}  // namespace
}  // namespace tavix
