/*
 * Casts a ray from the character each update and climbs from the collider it meets to a car
 * controller, then to the networked car above it. The result decides both whether the HUD button
 * shows and which car receives GetIn with this node.
 */
#include "game/vehicle/networked/vkt_enter_exit_player.h"

#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace tavix {

void VKTEnterExitPlayer::ShowButton(bool shown) const {
  if (carDashboard && carDashboard->EnterCarBttn) carDashboard->EnterCarBttn->SetActive(shown);
}

void VKTEnterExitPlayer::OnUpdate() {
  if (!isMine || !carDashboard) return;
  const std::optional<RaycastHit> hit =
      Physics::Raycast(node.Position() + RayCastOffset, node.Forward(), maxRayDistance);
  const Ref<VKT_CarControllerV3> car =
      hit && hit->collider ? hit->collider->node.FindInParents<VKT_CarControllerV3>() : nullptr;
  // A police car has no way out, so there is no way in.
  const Ref<NetworkedCar> networked = car ? car->node.FindInParents<NetworkedCar>() : nullptr;
  if (!car || (networked && networked->isAI)) {
    ShowButton(false);
    return;
  }
  ShowButton(true);
  if (Input::WasPressed(Key::E) || Input::WasButtonPressed(EnterButton)) {
    if (networked) networked->GetIn(node);
  }
}

void VKTEnterExitPlayer::OnDisable() {
  // No update runs while disabled, so the button would stay on screen; another player's character
  // must leave the local HUD alone.
  if (isMine) ShowButton(false);
}

}  // namespace tavix
