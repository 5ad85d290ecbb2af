/*
 * Shows the fix-tyres button while the HUD's player car has a CarBurnout whose needFix is set, and
 * turns a click into RequestFix on it.
 */
#include "game/vehicle/network/fix_tires_button.h"

#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/network/car_burnout.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

Ref<CarBurnout> OwnBurnout() {
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  return hud && hud->PlayerCar ? hud->PlayerCar->Find<CarBurnout>() : nullptr;
}

}  // namespace

void FixTiresButton::OnStart() {
  if (!button) return;
  button->onClick.Subscribe(this, [] {
    if (const Ref<CarBurnout> burnout = OwnBurnout()) burnout->RequestFix();
  });
  button->node.SetActive(false);
}

void FixTiresButton::OnUpdate() {
  if (!button) return;
  // Looked up afresh each frame, so a change of player car is picked up.
  const Ref<CarBurnout> burnout = OwnBurnout();
  const bool show = burnout && burnout->needFix;
  if (button->node.IsActiveSelf() != show) button->node.SetActive(show);
}

}  // namespace tavix
