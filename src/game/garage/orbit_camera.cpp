#include "game/garage/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"

namespace tavix {

void ZentraOrbitCamera::OnStart() {
  home_ = pivot_ = target ? target->Position() : Vec3(0, 0.7f, 0);
  homeDistance_ = targetDistance_ = distance;
  homeYaw_ = yaw;
  homePitch_ = pitch;
}

void ZentraOrbitCamera::Default() {
  pivot_ = home_;
  targetDistance_ = homeDistance_;
  yaw = homeYaw_;
  pitch = homePitch_;
  yawLimit_ = 0;
  focused = false;
  autoRotate = true;
}

void ZentraOrbitCamera::FocusWheel(const Node& wheel, Vec3 carCentre) {
  pivot_ = wheel.Position();
  targetDistance_ = minDistance * 0.6f;
  // Look at the wheel from its own side of the car.
  const Vec3 out = wheel.Position() - carCentre;
  yawCentre_ = yaw = Degrees(std::atan2(-out.x, -out.z));
  pitch = yMinLimit + 3;
  yawLimit_ = 35;
  focused = true;
  autoRotate = false;
}

void ZentraOrbitCamera::FocusPoint(Vec3 point, float distance, Quat facing) {
  pivot_ = point;
  targetDistance_ = distance;
  // From in front: looking back along the way it faces.
  const Vec3 look = -(facing * Axis::Forward);
  yawCentre_ = yaw = Degrees(std::atan2(look.x, look.z));
  pitch = std::clamp(8.f, yMinLimit, yMaxLimit);
  yawLimit_ = 40;
  focused = true;
  autoRotate = false;
  velocity_ = Vec2(0);
}

void ZentraOrbitCamera::MatchDecalRotation(Quat rotation) {
  const Vec3 look = Normalized(rotation * Vec3(0, -1, 0));
  if (LengthSquared(look) == 0) return;
  yaw = Degrees(std::atan2(look.x, look.z));
  pitch = std::clamp(Degrees(std::asin(std::clamp(-look.y, -1.f, 1.f))), yMinLimit, yMaxLimit);
  velocity_ = Vec2(0);
  idle_ = 0;
}

void ZentraOrbitCamera::ResetFocus() {
  pivot_ = home_;
  targetDistance_ = homeDistance_;
  yawLimit_ = 0;
  autoRotate = !IsDecalMode;
}

void ZentraOrbitCamera::Turn(Vec2 pixels) {
  velocity_ = {pixels.x * xSpeed, -pixels.y * ySpeed};
  idle_ = 0;
}

void ZentraOrbitCamera::Zoom(float notches) {
  const float least = focused ? minDistance * 0.4f : minDistance;
  targetDistance_ = std::clamp(targetDistance_ - notches * zoomSpeed, least, maxDistance);
}

void ZentraOrbitCamera::OnLateUpdate() {
  const auto& touches = Input::Touches();
  if (touches.size() == 1) {
    const Touch& touch = touches.front();
    // A drag that begins on the menus belongs to them.
    if (touch.phase == Touch::Phase::Began) dragging_ = !IsOverUi(touch.position);
    if (dragging_ && touch.phase == Touch::Phase::Moved) Turn(touch.delta);
    if (touch.phase == Touch::Phase::Ended) dragging_ = false;
  } else if (touches.empty()) {
    dragging_ = false;
  }
  if (const float pinch = Input::Pinch(); pinch != 0 && !IsPointerOverUi()) Zoom(pinch);

  const float dt = Time::Delta();
  idle_ += dt;
  if (autoRotate && !IsDecalMode && idle_ > 3) velocity_.x += autoRotateSpeed * dt * (1 - dampening);
  yaw += velocity_.x;
  pitch = std::clamp(pitch + velocity_.y, yMinLimit, yMaxLimit);
  if (yawLimit_ > 0) yaw = std::clamp(yaw, yawCentre_ - yawLimit_, yawCentre_ + yawLimit_);
  velocity_ *= dampening;
  distance += (targetDistance_ - distance) * 0.15f;

  const Quat turn = Euler(pitch, yaw, 0);
  node.SetPosition(pivot_ + turn * Vec3(0, 0, -distance));
  node.LookAt(pivot_);
}

}  // namespace tavix
