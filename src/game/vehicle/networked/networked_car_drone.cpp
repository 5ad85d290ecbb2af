// The car's copy of its owner's drone, in a room: made when the car wakes, streamed by the owner and flown on every
// other screen from the owner's sticks, with its place eased toward the streamed one.
#include <algorithm>

#include "game/drone/drone_builder.h"
#include "game/drone/drone_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {
namespace {

constexpr float LaunchHeight = 2;
constexpr float DroneFollowRate = 5;  ///< Of the way to the streamed place, a second.

}  // namespace

void NetworkedCar::InstantiateDrone() {
  const Ref<NetworkView> view = View();
  if (!view) return;
  const NetValues& data = view->CreationData();
  const std::optional<std::string> name = data[3].As<std::string>();
  if (!name || name->empty()) return;
  // A name that is no drone of ours gives no drone.
  const Template model = Resources::LoadTemplate("Drones/" + *name);
  if (!model) {
    Log::Warning("There is no drone {}", *name);
    return;
  }
  playerDrone = model.CreateAt(node.Position() + Axis::Up * LaunchHeight, node.Rotation());
  if (!playerDrone) return;
  playerDrone->name = view->OwningPlayer().nickname + "_Drone";
  if (const Ref<DroneBuilder> builder = playerDrone->Find<DroneBuilder>()) {
    builder->SetupDrone(data[4].As<std::string>().value_or(""));
  }
  droneScript = playerDrone->Find<Drone_Controller>();
  playerDrone->SetActive(false);
}

void NetworkedCar::DroneUpdate() {
  if (!playerDrone) return;
  Node& drone = *playerDrone;
  if (isMine) {
    dronePosition = drone.Position();
    droneRotation = drone.Rotation();
    droneActive = drone.IsActiveSelf();
    return;
  }
  drone.SetPosition(Lerp(drone.Position(), dronePosition, std::min(1.f, DroneFollowRate * Time::Delta())));
  drone.SetRotation(droneRotation);
  if (droneScript) {
    // A stick reads -1..1 on its owner's screen; a peer's stream may say anything.
    const auto stick = [](float value) { return Clamp(value, -1.f, 1.f); };
    droneScript->TurnInput(stick(droneRightJoystick.x));
    droneScript->DriveInput(stick(droneRightJoystick.y));
    droneScript->StrafeInput(stick(droneleftJoystick.x));
    droneScript->LiftInput(stick(droneleftJoystick.y));
  }
  if (drone.IsActiveSelf() != droneActive) drone.SetActive(droneActive);
}

void NetworkedCar::SetDroneState(bool active) {
  VKT_CarControllerV3& car = *carScript_;
  if (active) {
    if (car.engineRunning || car.engineStarting) car.KillOrStartEngine();
  } else {
    car.EnsureEngineRunning();
  }
  car.gasInput = car.boostInput = car.brakeInput = car.steerInput = 0;
  if (rigid_) rigid_->velocity = rigid_->angularVelocity = {};
  if (playerDrone) playerDrone->SetActive(active);
}

void NetworkedCar::OnDestroy() {
  if (playerDrone) playerDrone->Destroy();
}

}  // namespace tavix
