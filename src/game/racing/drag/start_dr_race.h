// The start lights: the gauges come up as the scene opens; each start runs red, yellow and green a second apart, and
// a second after green the race is on.
#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class StartDRRace : public Component {
 public:
  Ref<Image> blackStrip, red, yellow, green;
  Ref<CanvasGroup> speedometer, controls;
  Ref<Text> nitro, speed, kmh, gear;

  /// One run of the lights; runs started together end together.
  void StartGame();

 private:
  void OnStart() override;
  Routine ShowGauges();
  Routine Lights();
};

}  // namespace tavix
