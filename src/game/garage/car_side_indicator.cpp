/*
 * Steps the choice of axle round a ring of three on a button click, then turns the main menu's
 * orbit camera to it, tells the listeners and redraws the marks and the caption. The choice is
 * static, so every indicator shares it.
 */
#include "game/garage/car_side_indicator.h"

#include "game/garage/garage.h"
#include "game/garage/orbit_camera.h"
#include "game/shell/language/translation.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {

// Relies on the three axles being numbered 0 to 2. Left adds 2 instead of taking 1 away, which is
// the same step modulo 3 but never negative: from 0 it gives 2, where -1 % 3 would give -1.
Axle CarSideIndicator::NextSide(Axle side, bool isRight) {
  return static_cast<Axle>((static_cast<int>(side) + (isRight ? 1 : 2)) % 3);
}

void CarSideIndicator::OnWake() {
  if (previous) previous->onClick.Subscribe(this, [this] { ChangeSide(false); });
  if (next) next->onClick.Subscribe(this, [this] { ChangeSide(true); });
}

void CarSideIndicator::ChangeSide(bool isRight) {
  selectedSide = NextSide(selectedSide, isRight);
  // The test drive's camera follows the car, not the chooser.
  if (Scene::Name() == "MainMenu" && Garage::Instance && Garage::Instance->cam) {
    if (const Ref<ZentraOrbitCamera> orbit = Garage::Instance->cam->node.Find<ZentraOrbitCamera>()) {
      switch (selectedSide) {
        case Axle::Both:
          orbit->Wheels();
          break;
        case Axle::Rear:
          orbit->BackWheel();
          break;
        case Axle::Front:
          orbit->FrontWheel();
          break;
      }
    }
  }
  OnSideChanged.Raise();
  UpdateUI();
}

void CarSideIndicator::UpdateUI() {
  if (frontWheel) frontWheel->SetActive(selectedSide != Axle::Rear);
  if (rearWheel) rearWheel->SetActive(selectedSide != Axle::Front);
  const char* key = selectedSide == Axle::Both ? "all" : selectedSide == Axle::Rear ? "rear" : "front";
  if (sideText) sideText->text = Translation::Get(key);
}

}  // namespace tavix
