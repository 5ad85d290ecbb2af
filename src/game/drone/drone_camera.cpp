/*
 * Places the drone camera by one of three paths: OnLateUpdate handles the firm third-person view
 * and the on-board view, OnPhysicsStep the smooth third-person one. Their guards keep the paths
 * exclusive, so a given mode has one writer of the pose. Each path also sets the interpolation of
 * the drone's body and of jitterRigidBodies to suit the callback it runs in. TakePlacement
 * measures the starting offset once there is a target.
 */
#include "game/drone/drone_camera.h"

#include <cmath>

#include "game/drone/drone_controller.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {

void Drone_Camera::ChangeCameraMode() {
  cameraMode = cameraMode == CameraMode::thirdPerson ? CameraMode::firstPerson : CameraMode::thirdPerson;
  if (target) target->ChangeTilts(cameraMode == CameraMode::firstPerson);
}

void Drone_Camera::ChangeFollowMode() {
  followMode = followMode == FollowMode::firm ? FollowMode::smooth : FollowMode::firm;
}

void Drone_Camera::OnEnable() { waiting_ = StartRoutine(TakePlacement()); }

Routine Drone_Camera::TakePlacement() {
  while (!target) co_await NextFrame();
  // Checked after the wait, so whoever sets the target can still turn autoPosition off first, as
  // DroneControl does.
  if (!autoPosition) co_return;
  const Vec3 drone = target->node.Position();
  const Vec3 here = node.Position();
  distance = std::abs(drone.x - here.x);
  height = std::abs(drone.y - here.y);
  angle = node.EulerAngles().x;
}

void Drone_Camera::OnUpdate() {
  scrollForce += Input::Axis("Mouse ScrollWheel") * -10;
  // This also bounds what DroneControl::LeftSliderDrag has written since the last update.
  scrollForce = Clamp(scrollForce, fpsMinAngle, fpsMaxAngle);
}

void Drone_Camera::Interpolate(bool on) {
  const Interpolation mode = on ? Interpolation::Interpolate : Interpolation::None;
  if (target) target->Body().interpolation = mode;
  for (const Ref<Rigidbody>& body : jitterRigidBodies) {
    if (body) body->interpolation = mode;
  }
}

Vec3 Drone_Camera::Behind(float yaw) const {
  // Only the yaw counts, so the camera does not swing when the drone tilts. At yaw 0 with distance
  // 2 and height 1 it stands 2 back along the forward axis and 1 up.
  return target->node.Position() - Euler(0, yaw, 0) * Axis::Forward * distance + Axis::Up * height;
}

void Drone_Camera::OnLateUpdate() {
  if (!target) return;
  if (cameraMode == CameraMode::thirdPerson) {
    if (followMode != FollowMode::firm) return;
    Interpolate(true);
    const float yaw = target->node.EulerAngles().y;
    node.SetPose(Behind(yaw), Euler(angle, yaw, 0));
    return;
  }
  if (!fpsPosition) return;
  Interpolate(true);
  const Vec3 drone = target->node.EulerAngles();
  const Vec3 mount = fpsPosition->EulerAngles();
  const Quat look = gyroscopeEnabled ? Euler(scrollForce, mount.y, 0) : Euler(drone.x + scrollForce, mount.y, mount.z);
  node.SetPose(fpsPosition->Position(), look);
  fpsPosition->SetRotation(Euler(node.EulerAngles().x, drone.y, drone.z));
}

void Drone_Camera::OnPhysicsStep() {
  if (!target || cameraMode != CameraMode::thirdPerson || followMode != FollowMode::smooth) return;
  Interpolate(false);
  const float smoothTime = followSmoothing * Time::Step * 60;
  // From 350 degrees to a goal of 10, DeltaAngle gives 20, so the damping aims for 370 and does
  // not turn back through 340 degrees.
  const float current = node.EulerAngles().y;
  const float goalYaw = target->node.EulerAngles().y;
  // Angle-aware: the way round that is shorter.
  const float yaw = SmoothDamp(current, current + DeltaAngle(current, goalYaw), angleV, smoothTime, Time::Step);
  node.SetPosition(SmoothDamp(node.Position(), Behind(yaw), distV, smoothTime, Time::Step));
  // With the default 0.1 and a step of 0.02 s this is 0.9 * 1.2 = 1.08, clamped to 1, so the
  // rotation reaches its goal at once; with 0.5 it is 0.6.
  const float share = Clamp01((1 - followSmoothing) * Time::Step * 60);
  node.SetRotation(Slerp(node.Rotation(), Euler(angle, goalYaw, 0), share));
}

}  // namespace tavix
