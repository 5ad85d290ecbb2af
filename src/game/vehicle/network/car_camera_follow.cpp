/*
 * Sets the distance, height and field of view of the smooth chase camera each frame from the car's
 * speed, nitro and revs. TakeCamera first waits for a rig and for that rig to be ready, then
 * stores its distance as the base. OnUpdate does nothing until that base is above zero, and Follow
 * then blends away from it, so the offsets do not add up from frame to frame.
 */
#include "game/vehicle/network/car_camera_follow.h"

#include <cmath>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/scene.h"

namespace tavix {
namespace {

bool DriveLike(const VKT_CarControllerV3& car) { return car.straight || Scene::Name() == "Tafjeer"; }

}  // namespace

void CarCameraFollow::Follow(VehicleCameraController& rig, const VKT_CarControllerV3& car, float originalDistance,
                             bool driveMode, float& boostTime, float dt) {
  const float s = car.speed / 100;  // Unclamped: each Lerp clamps.
  float h = 1.6f;
  if (driveMode) {
    const bool boosting = car.boostInput > 1.5f && car.NoS > 5;
    // The nitro ramps in at 1 per second and out at half that, so a full pull-back takes 1 s to
    // build and 2 s to fade; the sine eases its end.
    boostTime = Clamp01(boostTime + (boosting ? 1 : -0.5f) * dt);
    const float k = std::sin(boostTime * Pi / 2);
    rig.smoothFollow.distance = Lerp(originalDistance, Lerp(8.f, 10.f, k), s);
    h = Lerp(1.55f, 1.4f, k);
  } else {
    rig.smoothFollow.distance = Lerp(originalDistance, originalDistance - 0.5f, s);
  }
  rig.smoothFollow.height = Lerp(1.7f, h, s);
  // The smooth chase widens with the revs in drive mode, with the speed in drift mode.
  const Ref<Camera> camera = rig.node.FindInChildren<Camera>();
  if (!camera) return;
  if (rig.mode != VehicleCameraController::Mode::SmoothFollow) {
    camera->fieldOfView = 60;
    return;
  }
  // 0 at half the maximum revs, 1 at 95 percent: with a maximum of 8000, 4000 gives 0 and 7600
  // gives 3600 / 3600 = 1.
  const float revs = car.maxEngineRPM > 0 ? (car.engineRPM - 0.5f * car.maxEngineRPM) /
                                                (0.9f * car.maxEngineRPM - 0.45f * car.maxEngineRPM)
                                          : 0;
  camera->fieldOfView = Lerp(60.f, 65.f, car.straight ? revs : s);
}

void CarCameraFollow::OnStart() {
  car_ = FindInChildren<VKT_CarControllerV3>();
  StartRoutine(TakeCamera());
}

Routine CarCameraFollow::TakeCamera() {
  co_await Until([this] { return vktCam || (CarDashboard::Instance && CarDashboard::Instance->CarCamera); });
  if (!vktCam) vktCam = CarDashboard::Instance->CarCamera;
  // The rig measures the car once it has it.
  co_await Until([this] { return !vktCam || vktCam->IsReady(); });
  if (!vktCam || !car_) co_return;
  originalCamDistance = vktCam->smoothFollow.distance + (DriveLike(*car_) ? 0.65f : 0);
}

void CarCameraFollow::OnUpdate() {
  if (!vktCam || !car_ || originalCamDistance <= 0) return;
  Follow(*vktCam, *car_, originalCamDistance, DriveLike(*car_), boostTime, Time::Delta());
}

}  // namespace tavix
