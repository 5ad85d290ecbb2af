/*
 * Binding a car reads its distances, anchors and body, then starts in the chase view. OnUpdate
 * smooths the forward speed, and OnLateUpdate uses it to place the camera in the chase; the orbit
 * is placed from the mouse, and the roadside mode hands the car to fixedCam. Cockpit and wheel
 * views need no step of their own, since ResetCamera hangs the camera on their anchors. Changes of
 * mode pass through ChangeCamera(mode), which stores the mode before ResetCamera acts on it.
 */
#include "game/vehicle/camera/vkt_camera.h"

#include <algorithm>
#include <cmath>

#include "game/shell/game_instance.h"
#include "game/vehicle/camera/camera_config.h"
#include "game/vehicle/camera/fixed_cameras.h"
#include "game/vehicle/parts/interiors.h"
#include "game/world/detail/detail_effects.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {

void VKT_Camera::OnWake() {
  if (!cam) cam = node.FindInChildren<Camera>(Search::All);
}

void VKT_Camera::SetPlayerCar(Node& car) {
  playerCar = car;
  GetPlayerCar();
}

void VKT_Camera::GetPlayerCar() {
  if (!playerCar) return;
  if (const Ref<VKT_CameraConfig> config = playerCar->Find<VKT_CameraConfig>()) {
    TPSDistance = config->distance;
    TPSHeight = config->height;
  }
  ChangeCamera(CameraMode::TPS);
  playerRigid = playerCar->Find<Rigidbody>();
  fixedCam = Scene::Find<VKT_MainFixedCamera>();
  // Cleared first, so that a car without Interiors doesn't keep the anchors of the one before.
  hoodCam = wheelCam = nullptr;
  if (const Ref<Interiors> inside = playerCar->FindInChildren<Interiors>(Search::All)) {
    if (inside->settings) hoodCam = inside->settings->interiorCamera;
    wheelCam = inside->wheelCam;
  }
  // Yaw and height start at their goals, so the chase doesn't swing or climb in from the last
  // car's values.
  yaw_ = playerCar->EulerAngles().y;
  height_ = playerCar->Position().y + TPSHeight;
  if (cam) cam->node.SetPose(playerCar->Position(), playerCar->Rotation() * Euler(10, 0, 0));
}

void VKT_Camera::OnUpdate() {
  if (!playerCar || !playerRigid) return;
  // Only the part of the velocity along the car's nose counts, so speed is negative in reverse,
  // which Chase relies on.
  const float forward = glm::dot(playerRigid->velocity, playerCar->Forward()) * 3.6f;
  speed = std::lerp(speed, forward, std::clamp(3 * Time::Delta(), 0.f, 1.f));
}

void VKT_Camera::OnLateUpdate() {
  if (!playerCar || !playerRigid || StartingRaceCam || !playerCar->IsActive()) return;
  if (Input::WasPressed(Key::C)) ChangeCamera();
  switch (cameraMode) {
    case CameraMode::TPS:
      Chase();
      break;
    case CameraMode::ORBIT:
      Orbit();
      break;
    case CameraMode::FIXED:
      if (cam) cam->node.SetParent(nullptr);
      if (fixedCam) {
        fixedCam->canTrackNow = true;
        fixedCam->player = playerCar;
      }
      break;
    default:
      break;  // The cockpit and the wheel ride their anchors.
  }
}

void VKT_Camera::Chase() {
  if (!cam) return;
  const float dt = Time::Delta();
  const Vec3 local = playerCar->DirectionToLocal(playerRigid->velocity);
  // Truncation leaves -1, 0 or 1: below 1 m/s of sideways speed there is no roll at all. At 10 m/s
  // to the right, side is -1 and the share 10 / 50, so a maximumTilt of 15 gives -3 degrees.
  const float side = std::trunc(std::clamp(-local.x, -1.f, 1.f));
  tiltAngle = std::lerp(0.f, maximumTilt * side, std::clamp(std::abs(local.x) / 50, 0.f, 1.f));
  // Overwritten each frame from the speed: 20 km/h gives 2.5 and a standstill 0, so the camera
  // doesn't swing round a parked car.
  TPSRotationDamping = std::lerp(0.f, 5.f, std::clamp(std::abs(speed) / 40, 0.f, 1.f));
  // Reversing faster than 10 km/h sends the camera round to the nose, to look the way the car is
  // going.
  const float wanted = playerCar->EulerAngles().y + (speed < -10 ? 180.f : 0.f);
  yaw_ = LerpAngle(yaw_, wanted, std::clamp(TPSRotationDamping * dt, 0.f, 1.f));
  height_ = std::lerp(height_, playerCar->Position().y + TPSHeight, std::clamp(TPSHeightDamping * dt, 0.f, 1.f));
  Vec3 position = playerCar->Position() - Euler(0, yaw_, 0) * Axis::Forward * TPSDistance;
  position.y = height_;
  // The offset left by Place loses a share each frame, 3% at 0.02 s, so it fades out without a
  // jump.
  placed_ *= 1 - std::clamp(dt * 1.5f, 0.f, 1.f);
  position += placed_;
  const Vec3 look = playerCar->Position() + Vec3(0, 1, 0) - position;
  // With the camera on the look point there is no direction to face, so the present rotation is
  // kept.
  const Quat facing = glm::length(look) > 1e-4f ? LookRotation(look) : cam->node.Rotation();
  cam->node.SetPose(position, facing * Euler(0, 0, std::clamp(tiltAngle, -10.f, 10.f)));
}

void VKT_Camera::Orbit() {
  if (!cam) return;
  const float dt = Time::Delta();
  orbitX += Input::Axis("Mouse X") * orbitXSpeed * 10 * dt;
  orbitY = std::clamp(orbitY - Input::Axis("Mouse Y") * orbitYSpeed * 10 * dt, minOrbitY, maxOrbitY);
  const float follow = useSmoothOrbit ? std::clamp(10 * dt, 0.f, 1.f) : 1.f;
  smoothedOrbitX = std::lerp(smoothedOrbitX, orbitX, follow);
  smoothedOrbitY = std::lerp(smoothedOrbitY, orbitY, follow);
  const Quat rotation = Euler(smoothedOrbitY, playerCar->EulerAngles().y + smoothedOrbitX, 0);
  cam->node.SetPose(playerCar->Position() + rotation * Vec3(0, 0, -TPSDistance), rotation);
}

void VKT_Camera::Place(Vec3 position) {
  if (!playerCar) return;
  Vec3 behind = playerCar->Position() - Euler(0, yaw_, 0) * Axis::Forward * TPSDistance;
  behind.y = height_;
  // Kept as an offset from the chase position, not as a point, so the glide back moves along with
  // the car.
  placed_ = position - behind;
}

void VKT_Camera::ChangeCamera() {
  IsFixedCamModeActive = false;
  if (fixedCam) fixedCam->canTrackNow = false;
  // The count steps through roadside, cockpit and wheel, passing over views that are switched off
  // or have no anchor. From 0 with only a cockpit, 1 is passed over and 2 gives FPS; the next call
  // passes over 3, reaches 4 and returns to TPS.
  for (int tries = 0; tries < 5; ++tries) {
    if (++cameraSwitchCount >= 4) {
      cameraSwitchCount = 0;
      ChangeCamera(CameraMode::TPS);
      return;
    }
    if (cameraSwitchCount == 1 && fixedCam && UseFixedCamera) {
      IsFixedCamModeActive = true;
      ChangeCamera(CameraMode::FIXED);
      return;
    }
    if (cameraSwitchCount == 2 && useHoodCameraMode && hoodCam) {
      ChangeCamera(CameraMode::FPS);
      return;
    }
    if (cameraSwitchCount == 3 && useWheelCameraMode && wheelCam) {
      ChangeCamera(CameraMode::WHEEL);
      return;
    }
  }
}

void VKT_Camera::ChangeCamera(CameraMode mode) {
  if (const Ref<MotionBlur> blur = Find<MotionBlur>()) {
    const bool high = GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::High;
    blur->SetEnabled(mode == CameraMode::TPS && high);
  }
  cameraMode = mode;
  ResetCamera();
}

void VKT_Camera::ResetCamera() {
  tiltAngle = 0;
  if (pivot) {
    pivot->SetLocalPosition(Vec3(0));
    pivot->SetLocalRotation(Quat{});
  }
  if (!cam) return;
  cam->orthographicSize = 0;
  // Hangs the camera on an anchor with a zero local pose; without an anchor it stays where it was.
  const auto ride = [this](const Ref<Node>& anchor) {
    if (!anchor) return;
    cam->node.SetParent(anchor);
    cam->node.SetLocalPosition(Vec3(0));
    cam->node.SetLocalRotation(Quat{});
  };
  switch (cameraMode) {
    case CameraMode::TPS:
      cam->node.SetParent(node);
      break;
    case CameraMode::ORBIT:
      cam->node.SetParent(node);
      orbitX = orbitY = smoothedOrbitX = smoothedOrbitY = 0;
      break;
    case CameraMode::FPS:
      ride(hoodCam);
      break;
    case CameraMode::WHEEL:
      ride(wheelCam);
      break;
    case CameraMode::FIXED:
      break;
  }
}

}  // namespace tavix
