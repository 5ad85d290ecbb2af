// The car's readings on screen, for tuning: engine, gearbox, each wheel and the assists, with bars for the effective
// gas, brake and clutch. Shown while the shared settings ask for it and the car obeys its driver.
#pragma once

#include <string>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class VKT_Telemetry : public Component {
 public:
  /// Whether the readings of this car are on screen now.
  bool Shown() const;
  /// The readings as they are drawn, engine and gearbox first, then the wheels and the assists.
  std::string EngineText() const;
  std::string WheelsText() const;
  /// Effective gas, effective brake and clutch, 0..1, as the three bars show them.
  float Bar(int which) const;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void Build();

  Ref<VKT_CarControllerV3> car_;
  Ref<Canvas> canvas_;
  Ref<Text> engine_, wheels_;
  Ref<Image> bars_[3];
};

}  // namespace tavix
