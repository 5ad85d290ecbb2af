// The HUD's part in walking: the exit control and the gesture buttons.
#include "game/online/online_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/rooms.h"
#include "platform/widgets.h"

namespace tavix {

// Where the scene has no walking, the exit button is hidden and the method returns before it
// subscribes any gesture button.
void CarDashboard::BindWalking() {
  if (!NetworkedCar::WalkingIn(activeScene)) {
    if (GetOutButton) GetOutButton->node.SetActive(false);
    return;
  }
  if (GetOutButton) GetOutButton->onClick.Subscribe(this, [this] { GetOutOfCar(); });
  for (const GestureButton& gesture : gestureButtons) {
    if (gesture.button)
      gesture.button->onClick.Subscribe(this, [this, name = gesture.GestureName] { PlayGesture(name); });
  }
}

void CarDashboard::GetOutOfCar() {
  if (!InCar) return;
  OnlineManager::LogEvent("Exit_Car");
  // In a room the request goes to `OtherzCar` with the local player's user id, and with no such
  // car nothing more happens. Outside a room the player's own car takes it with an empty id.
  if (Rooms::InRoom()) {
    if (OtherzCar) OtherzCar->GetOut(Rooms::LocalPlayer().userId);
    return;
  }
  if (const Ref<NetworkedCar> own = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr) own->GetOut({});
}

void CarDashboard::PlayGesture(const std::string& gesture) {
  if (const Ref<NetworkedCar> own = PlayerCar ? PlayerCar->Find<NetworkedCar>() : nullptr) own->PlayGesture(gesture);
}

}  // namespace tavix
