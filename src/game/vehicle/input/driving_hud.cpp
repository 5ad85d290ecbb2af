/*
 * Shows the car's speed, gear and nitro on the driving controls each frame, and turns presses on
 * the gear and camera buttons into calls on the car and the camera. Each widget may be left unset,
 * and without a car nothing is refreshed or shifted.
 */
#include "game/vehicle/input/driving_hud.h"

#include <fmt/format.h>

#include "game/playscene/camera/vehicle_camera_controller.h"

namespace tavix {

std::string DrivingHud::GearText(const VKT_CarControllerV3& car) {
  if (car.changingGear) return "N";
  if (car.direction == -1) return "R";
  return fmt::format("{}", car.currentGear + 1);
}

void DrivingHud::OnStart() {
  if (shiftUp) shiftUp->onPress.Subscribe(this, [this](const Pointer&) { Shift(1); });
  if (shiftDown) shiftDown->onPress.Subscribe(this, [this](const Pointer&) { Shift(-1); });
  if (changeCamera) {
    changeCamera->onPress.Subscribe(this, [this](const Pointer&) {
      if (camera) camera->NextCameraMode();
    });
  }
}

void DrivingHud::Shift(int step) {
  if (!car || car->changingGear || !car->canControl) return;
  VKT_CarControllerV3& controller = *car;
  // Below first gear lies reverse, and above reverse first.
  const int from = controller.direction == -1 ? -1 : controller.currentGear;
  // From gear index 2 a press up asks for 3, and from reverse (-1) for 0, which is first. At
  // either end the clamp gives back the same number, so no shift starts.
  const int to = std::clamp(from + step, -1, controller.totalGears - 1);
  if (to != from) controller.StartRoutine(controller.ChangingGear(to, false));
}

void DrivingHud::OnUpdate() {
  if (!car) return;
  const VKT_CarControllerV3& controller = *car;
  if (speedLabel) speedLabel->text = fmt::format("{:.0f}", controller.speed);
  if (gearLabel) gearLabel->text = GearText(controller);
  if (speedDial) speedDial->fillAmount = Clamp01(controller.speed / std::max(controller.maxspeed, 1.f));
  if (nitroBar) nitroBar->fillAmount = Clamp01(controller.NoS / std::max(controller.nitrosCapacity, 1.f));
}

}  // namespace tavix
