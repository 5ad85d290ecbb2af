#include "game/vehicle/camera/vkt_res_camera.h"

#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/lane/dr_car.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/scene.h"

namespace tavix {

using Mode = VehicleCameraController::Mode;

void VKT_RES_camera::OnWake() {
  vktCamera = Scene::Find<VehicleCameraController>(Search::All);
  if (vktCamera) {
    vktCarCamera = vktCamera->node;
  } else if (const Ref<VKT_Camera> follow = Scene::Find<VKT_Camera>(Search::All)) {
    // The controller's own follow camera films (the lane race): the own car still brings its ears, but the sound
    // sets stay as built, for that camera has no modes of the rig's.
    vktCarCamera = follow->node;
  } else {
    // Nothing films this car (a showroom): its sounds stay as built, heard by whoever listens there.
    Destroy();
    return;
  }
  stockAudioListener = vktCarCamera->FindInChildren<AudioListener>(Search::All);
  StartRoutine(Register());
}

Routine VKT_RES_camera::Register() {
  // The camera's ears hear until the own car takes over: other players', computer and police cars leave them be.
  co_await Until(
      [this] { return FindInParents<NetworkedCar>() || FindInParents<Networked_DRCar>() || FindInParents<DR_Car>(); });
  if (const Ref<NetworkedCar> car = FindInParents<NetworkedCar>()) {
    isMine = car->isMine;
    car->RES_Camera = this;
  } else if (const Ref<Networked_DRCar> drag = FindInParents<Networked_DRCar>()) {
    isMine = drag->IsMine;
  } else {
    // The lane race's computer drivers are this client's too, but the player drives only one car.
    const Ref<PlayerCar> player = FindInParents<PlayerCar>();
    isMine = player && player->mine();
  }
  if (!isMine) co_return;
  ownListener_ = node.FindOrAdd<AudioListener>();
  ToggleStockAudioListener(false);
}

std::optional<int> VKT_RES_camera::SoundSetOf(Mode mode) {
  switch (mode) {
    case Mode::Interior:
      return 1;
    case Mode::SmoothFollow:
      return 2;
    case Mode::LookAt:
      return 3;
    case Mode::FixedCam:
      return 4;
    case Mode::MouseOrbit:
      return 5;
    default:
      return std::nullopt;
  }
}

void VKT_RES_camera::OnLateUpdate() {
  if (!isMine || !ownListener_ || !vktCamera || !vktCarCamera) return;
  const Mode mode = vktCamera->mode;
  if (lastMode_ == mode) return;
  lastMode_ = mode;
  if (const std::optional<int> set = SoundSetOf(mode)) Choose(*set);
}

void VKT_RES_camera::Choose(int set) {
  currentCamera = set;
  const bool inside = set == 1, roadside = set == 4;
  if (exteriorSounds) exteriorSounds->SetActive(!inside);
  if (interiorSounds) interiorSounds->SetActive(inside);
  // Out of the own car, or riding in another, the ears stay where getting out or in put them.
  if (const Ref<NetworkedCar> car = FindInParents<NetworkedCar>(); car && !car->isDriverIn) return;
  ownListener_->SetEnabled(!roadside);
  ToggleStockAudioListener(roadside);
}

void VKT_RES_camera::ToggleStockAudioListener(bool enabled) {
  if (stockAudioListener) stockAudioListener->SetEnabled(enabled);
}

}  // namespace tavix
