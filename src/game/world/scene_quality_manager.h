// The scene's haze, by time of day and detail level: none at all at Low.
#pragma once

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class SceneQualityManager final : public Component {
 public:
  Color dayFogColor = Color::Hex(0xC4DAEC);
  float dayFogDensity = 0.001f;
  bool useDayNight = false;
  Color nightFogColor = Color::Hex(0x101826);
  float nightFogDensity = 0.001f;
  /// In rain, by day and by night.
  Color rainFogColor = Color::Hex(0x9CA6B0), rainNightFogColor = Color::Hex(0x1C2334);
  float rainFogDensity = 0.0035f;

  void SetFogSettings(bool high);

 private:
  void OnStart() override;
};

}  // namespace tavix
