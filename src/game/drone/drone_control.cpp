/*
 * Switches the player between the car and a drone and relays the touch controls to the drone.
 * Enabling the panel runs the launch: car control and car UI go off, a drone is adopted,
 * reactivated or created, it is placed above the car, and SwitchCamera hands over the view.
 * DisableDrone runs this back and keeps the drone, so that the next launch can reuse it. Once a
 * room's car has been adopted, playerCar carries the drone state and the stick values; while it is
 * null, this class shows and hides the drone node itself.
 */
#include "game/drone/drone_control.h"

#include "game/drone/drone_builder.h"
#include "game/drone/drone_camera.h"
#include "game/drone/drone_controller.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/world/start_weather.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_controls.h"

namespace tavix {
namespace {

constexpr float LaunchHeight = 2;
constexpr const char* DronePathPrefix = "Drones/";

void TurnNeedle(const Ref<UiRect>& needle, float degrees) {
  if (needle) needle->node.SetLocalRotation(Euler(0, 0, degrees));
}

void Square(const Ref<UiRect>& image, float side) {
  if (image) image->size = Vec2(side);
}

}  // namespace

Drone_Camera* DroneControl::CameraScript() const {
  return droneCamera ? droneCamera->node.Find<Drone_Camera>().Get() : nullptr;
}

// Null until OnEnable has filled the players, and also when the first entry has no transform.
Ref<VKT_CarControllerV3> DroneControl::LocalController() const {
  if (players.empty() || !players.front().transform) return nullptr;
  return players.front().transform->FindInChildren<VKT_CarControllerV3>();
}

void DroneControl::OnEnable() {
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  if (!hud) return;
  players = GameManager::Instance ? GameManager::Instance->playersInfo : std::vector<PlayerInfo>{};
  if (players.empty() || !players.front().transform) return;
  Node& car = *players.front().transform;
  if (const Ref<VKT_CarControllerV3> controller = LocalController()) controller->canControl = false;
  // Detached so that no parent's movement adds to the pose that the camera script sets.
  if (droneCamera) droneCamera->node.SetParent(nullptr);
  if (carTouchpad) carTouchpad->SetActive(false);
  if (carUI) carUI->SetActive(false);
  // Already flying: the launch button has nothing more to do until the car is back.
  if (hud->droneButton) hud->droneButton->node.SetActive(false);
  if (hud->CarCamera) mainCam = hud->CarCamera->node;

  const Ref<NetworkedCar> networked = hud->PlayerCar ? hud->PlayerCar->Find<NetworkedCar>() : nullptr;
  if (Rooms::InRoom() && networked && networked->playerDrone) {
    // The car's copy is adopted once; a later launch keeps it and just switches the state.
    if (!playerCar) {
      playerCar = networked;
      drone = networked->playerDrone;
      droneScript = drone->Find<Drone_Controller>();
      droneScript->motorOn = true;
      ConnectJoysticks();
    }
    playerCar->SetDroneState(true);
  } else if (drone) {
    droneScript->motorOn = true;
    drone->SetActive(true);
  } else {
    CreateDrone(car);
  }
  if (!drone) return;
  drone->SetPose(car.Position() + Axis::Up * LaunchHeight, car.Rotation());
  // A reused drone may still carry speed from its last flight, so both velocities are cleared
  // before it starts again.
  if (const Ref<Rigidbody> body = drone->Find<Rigidbody>()) body->velocity = body->angularVelocity = {};
  SwitchCamera(true);
}

void DroneControl::CreateDrone(Node& car) {
  const std::optional<DroneSaveData> selected =
      GameInstance::playerStats ? GameInstance::playerStats->GetSelectedDrone() : std::nullopt;
  // Without player stats or a selection the first drone is flown, with its default record.
  const std::string name = selected ? selected->name : DroneSaveData::FirstDrone;
  const Template model = Resources::LoadTemplate(DronePathPrefix + name);
  if (!model) {
    Log::Warning("There is no drone {}", name);
    return;
  }
  drone = model.CreateAt(car.Position() + Axis::Up * LaunchHeight, car.Rotation());
  if (!drone) return;
  const DroneSaveData record = selected ? *selected : DroneSaveData::GetDefaultDrone(name);
  if (const Ref<DroneBuilder> builder = drone->Find<DroneBuilder>()) builder->SetupDrone(record.ToJson());
  droneScript = drone->Find<Drone_Controller>();
  droneScript->motorOn = true;
  ConnectJoysticks();
}

void DroneControl::ConnectJoysticks() {
  // An offline launch and a later one in a room can both get here, and a second subscription would
  // handle each stick move twice.
  if (connected_) return;
  connected_ = true;
  if (rightJoystick) rightJoystick->onMove.Subscribe(this, [this](Vec2 value) { RightStick(value.x, value.y); });
  if (leftJoystick) leftJoystick->onMove.Subscribe(this, [this](Vec2 value) { LeftStick(value.x, value.y); });
}

void DroneControl::RightStick(float x, float y) {
  // The car gets the value even when there is no drone script; offline playerCar is null and the
  // drone alone is steered.
  if (playerCar) playerCar->droneRightJoystick = {x, y};
  if (!droneScript) return;
  droneScript->TurnInput(x);
  droneScript->DriveInput(y);
}

void DroneControl::LeftStick(float x, float y) {
  if (playerCar) playerCar->droneleftJoystick = {x, y};
  if (!droneScript) return;
  droneScript->StrafeInput(x);
  droneScript->LiftInput(y);
}

void DroneControl::SwitchCamera(bool droneOn) {
  Drone_Camera* camera = CameraScript();
  if (droneOn && camera) {
    // Has to be off before the target is set: Drone_Camera::TakePlacement waits for a target and
    // then reads this flag, and with it on would overwrite the angle, height and distance given
    // here.
    camera->autoPosition = false;
    camera->angle = 20;
    camera->height = 1;
    camera->distance = 2;
    camera->target = droneScript;
    camera->fpsPosition = droneScript ? droneScript->FPSTransform : nullptr;
  }
  if (droneCamera) droneCamera->node.SetActive(droneOn);
  // The two cameras are switched as a pair, so that the car's view does not render alongside the
  // drone's.
  if (mainCam) mainCam->SetActive(!droneOn);
  // The rain falls in front of whichever camera looks.
  if (const Ref<StartWeather> weather = Scene::Find<StartWeather>(Search::All); weather && weather->rainEnabled) {
    weather->SwitchParent(droneOn && droneCamera ? droneCamera->node : weather->node, false, 10);
  }
  if (!trafficSpawnner) return;
  // The spawner goes with the camera that now films. If that camera is missing, it stays with its
  // former parent.
  const Ref<Node> holder = droneOn ? (droneCamera ? &droneCamera->node : nullptr) : mainCam;
  if (holder) {
    trafficSpawnner->SetParent(holder, Keep::LocalPose);
    trafficSpawnner->SetLocalPosition({});
  }
}

void DroneControl::DisableDrone() {
  if (carTouchpad) carTouchpad->SetActive(true);
  if (carUI) {
    carUI->SetActive(true);
    // Hiding the panel is what lets the next launch come through OnEnable again.
    node.SetActive(false);
  }
  if (const Ref<VKT_CarControllerV3> controller = LocalController()) controller->canControl = true;
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  if (hud && hud->droneButton) hud->droneButton->node.SetActive(true);
  SwitchCamera(false);
  // In a room the networked car is told and handles the drone's state; otherwise the node is
  // hidden here and kept for reuse.
  if (playerCar) {
    playerCar->SetDroneState(false);
  } else if (drone) {
    drone->SetActive(false);
  }
}

void DroneControl::ShowHideFPSuI(bool isFPS) {
  if (isFPS) {
    // The overlay opens in a neutral state: no pitch offset and a field of view of 60 degrees, the
    // wide end of the zoom, so needles, image and text are set to match.
    if (Drone_Camera* camera = CameraScript()) camera->scrollForce = 0;
    if (droneCamera) droneCamera->fieldOfView = 60;
    TurnNeedle(rightSlider, rightSliderLimits.min);
    TurnNeedle(leftSlider, leftSliderLimits.min);
    Square(zoomImage, zoomImageLimits.max);
    if (zoomText) zoomText->text = TimesText("1.0");
  }
  if (fpsUI) fpsUI->SetActive(isFPS);
}

void DroneControl::RightSliderDrag(float d) {
  if (!droneCamera) return;
  // From 60 degrees a drag of 5 takes the camera to 55, while t = (55 - 5 - 10) / 50 = 0.8 and the
  // text shows 1 + 0.2 * 4 = 1.8. A t of 1 stands for 1x and a t of 0 for 5x.
  const float fov = Clamp(droneCamera->fieldOfView - d, 10.f, 60.f);
  droneCamera->fieldOfView = fov;
  // The shown zoom runs one drag step ahead of the camera; players know it so.
  const float t = Clamp01((fov - d - 10) / 50);
  TurnNeedle(rightSlider, Lerp(rightSliderLimits.max, rightSliderLimits.min, t));
  Square(zoomImage, Lerp(zoomImageLimits.min, zoomImageLimits.max, t));
  if (zoomText) zoomText->text = TimesText(FormatDecimal(1 + (1 - t) * 4, 1, 1));
}

void DroneControl::LeftSliderDrag(float d) {
  Drone_Camera* camera = CameraScript();
  if (!camera) return;
  // With an offset of 20, a drag of 5 and a maximum of 70, t is 15 / 70, about 0.21. Offsets below
  // 0 leave the needle at its minimum, and the test for 0 avoids a division by zero.
  const float s = camera->scrollForce;
  const float t = camera->fpsMaxAngle != 0 ? Clamp01((s - d) / camera->fpsMaxAngle) : 0;
  TurnNeedle(leftSlider, Lerp(leftSliderLimits.min, leftSliderLimits.max, t));
  // Stored without a clamp; Drone_Camera::OnUpdate brings it back within its limits the next time
  // it runs.
  camera->scrollForce = s - d;
}

}  // namespace tavix
