// Gives the device's stand-ins their place in the frame.
#pragma once

#include "engine/scene/frame_clock.h"
#include "engine/scene/loop.h"
#include "services/device/device_state.h"

namespace tavix::app {

class DeviceSystem : public engine::System {
 public:
  explicit DeviceSystem(bool startsPrograms = false) {
    // Cleared before the flag is set, since the reset would wipe it.
    services::TheDevice() = {};
    services::TheDevice().startsPrograms = startsPrograms;
  }
  // The clock is shared and outlives this system, so a hold left by a full-screen sheet is
  // released here.
  ~DeviceSystem() override { engine::frameClock.held = false; }

  void DeliverEvents() override { services::TheDevice().DeliverEvents(engine::frameClock.realDelta); }
  void EndFrame() override { engine::frameClock.held = AdSheet::FullScreen().has_value(); }
};

}  // namespace tavix::app
