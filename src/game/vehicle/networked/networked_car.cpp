#include "game/vehicle/networked/networked_car.h"

#include "game/shell/game_instance.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/network_view.h"
#include "platform/scene.h"

namespace tavix {

using WheelType = VKT_CarControllerV3::WheelType;

void NetworkedCar::OnWake() {
  carScript_ = Find<VKT_CarControllerV3>();
  rigid_ = Find<Rigidbody>();
  VKT_CarControllerV3& car = *carScript_;
  isAI = car.AIController;
  if (isAI) {
    isMine = false;
    car.canControl = true;
    for (const auto& wheel : car.allWheelColliders) wheel->useSkidMarks = wheel->UseParticle = false;
  } else if (const Ref<NetworkView> view = Find<NetworkView>();
             view && !view->IsMine() && !(GameInstance::Instance && GameInstance::Instance->Offline)) {
    // Another player's car in a room: its owner drives it, and its state arrives over the room.
    isMine = false;
    car.canControl = false;
  } else {
    isMine = true;
    car.canControl = true;
    car.listensToDriveDriftKey = true;
    if (const Ref<VKT_MobileButtons> buttons = Scene::Find<VKT_MobileButtons>(Search::All)) buttons->PlayerCar = this;
  }
  car.automaticGear = true;
  if (isAI) return;
  // Unless it already runs or is starting: a second toggle here would stop it again.
  car.EnsureEngineRunning();
}

void NetworkedCar::OnStart() {
  VKT_CarControllerV3& car = *carScript_;
  burnoutWheelType = car._wheelTypeChoise;
  car._wheelTypeChoise = WheelType::RWD;
  oldDrag_ = rigid_->drag;
  if (!isAI) UseParticlesLOD(WheelType::BIASED);
}

void NetworkedCar::UseParticlesLOD(WheelType wheelType) {
  VKT_CarControllerV3& car = *carScript_;
  if (wheelType == WheelType::BIASED) wheelType = car._wheelTypeChoise;
  if (GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::Low && !isMine) {
    for (const auto& wheel : car.allWheelColliders) wheel->UseParticle = false;
    return;
  }
  const auto set = [](const Ref<VKT_WheelCollider>& wheel, bool on) {
    if (wheel) wheel->UseParticle = on;
  };
  const bool front = wheelType == WheelType::FWD || wheelType == WheelType::AWD;
  const bool rear = wheelType == WheelType::RWD || wheelType == WheelType::AWD;
  if (wheelType == WheelType::BIASED) return;
  set(car.FrontLeftWheelCollider, front);
  set(car.FrontRightWheelCollider, front);
  set(car.RearLeftWheelCollider, rear);
  set(car.RearRightWheelCollider, rear);
  for (const auto& wheel : car.ExtraRearWheelsCollider) set(wheel, false);
}

void NetworkedCar::OnUpdate() {
  if (isAI || !isMine) return;
  // A burnout lets the wheels go, to spin on the spot.
  carScript_->handbrakeInput = carScript_->burningRubber ? 0 : handbrakeInput;
  rigid_->drag = brakeInput > 0 || handbrakeInput > 0 ? oldDrag_ * 10 : oldDrag_;
}

}  // namespace tavix
