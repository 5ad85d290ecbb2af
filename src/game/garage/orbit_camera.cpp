#include "game/garage/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "game/garage/garage.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"

namespace tavix {

void ZentraOrbitCamera::OnStart() {
  home_ = pivot_ = target ? target->Position() : Vec3(0, 0.7f, 0);
  homeDistance_ = targetDistance_ = distance;
  homeYaw_ = yaw;
  homePitch_ = pitch;
  StartScene();
}

void ZentraOrbitCamera::StartScene() {
  Default();
  yaw = homeYaw_ + 30;
  pitch = homePitch_ - 4;
  distance = homeDistance_ * 0.55f;
  intro_ = true;
}

void ZentraOrbitCamera::Default() {
  pivot_ = home_;
  targetDistance_ = homeDistance_;
  yaw = homeYaw_;
  pitch = homePitch_;
  yawLimit_ = 0;
  focused = false;
  autoRotate = true;
  intro_ = false;
}

void ZentraOrbitCamera::Focus(Vec3 pivot, Vec3 out, float distance, float limit) {
  intro_ = false;
  pivot_ = pivot;
  targetDistance_ = distance;
  yawCentre_ = yaw = Degrees(std::atan2(-out.x, -out.z));
  pitch = yMinLimit + 3;
  yawLimit_ = limit;
  focused = true;
  autoRotate = false;
}

void ZentraOrbitCamera::FocusWheel(const Node& wheel, Vec3 carCentre) {
  Focus(wheel.Position(), wheel.Position() - carCentre, minDistance * 0.6f, 35);
}

namespace {

const CarModificationBuilder* StandBuilder() {
  return Garage::Instance ? Garage::Instance->carModificationBuilder.Get() : nullptr;
}

}  // namespace

void ZentraOrbitCamera::FrontWheel() {
  const CarModificationBuilder* car = StandBuilder();
  if (car && car->frontLeftWheelSpawnPoint) FocusWheel(*car->frontLeftWheelSpawnPoint, car->node.Position());
}

void ZentraOrbitCamera::BackWheel() {
  const CarModificationBuilder* car = StandBuilder();
  if (car && car->rearLeftWheelSpawnPoint) FocusWheel(*car->rearLeftWheelSpawnPoint, car->node.Position());
}

void ZentraOrbitCamera::Wheels() {
  const CarModificationBuilder* car = StandBuilder();
  if (!car || !car->frontLeftWheelSpawnPoint || !car->rearLeftWheelSpawnPoint) return;
  const Vec3 front = car->frontLeftWheelSpawnPoint->Position(), rear = car->rearLeftWheelSpawnPoint->Position();
  const Vec3 centre = car->node.Position();
  // Square to the car's left side, low, with both wheels in the picture.
  const Vec3 middle = (front + rear) * 0.5f;
  Focus(Vec3(centre.x, middle.y, centre.z), Vec3(middle.x - centre.x, 0, middle.z - centre.z), maxDistance, 45);
}

void ZentraOrbitCamera::Smoke() {
  const CarModificationBuilder* car = StandBuilder();
  if (!car || !car->carController) return;
  const auto type = car->carController->_wheelTypeChoise;
  using Type = VKT_CarControllerV3::WheelType;
  if (type == Type::BIASED) return;
  const Ref<Node>& wheel = type == Type::RWD ? car->rearLeftWheelSpawnPoint : car->frontLeftWheelSpawnPoint;
  if (!wheel) return;
  // From the wheel's side, turned towards the tail, where the smoke blows.
  const Vec3 side = wheel->Position() - car->node.Position();
  const Vec3 back = car->node.Rotation() * Vec3(0, 0, -1);
  const Vec3 out = Normalized(Vec3(side.x, 0, side.z)) + back * 0.5f;
  Focus(wheel->Position(), out, minDistance, 30);
}

void ZentraOrbitCamera::FocusDrone(const Node& stand) {
  pivot_ = stand.Position() + Vec3(0, 0.3f, 0);
  targetDistance_ = 1.7f;
  yawCentre_ = yaw = stand.EulerAngles().y + 170;
  pitch = 8;
  yawLimit_ = 30;
  focused = false;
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
    // A finger on the car takes over from the entrance.
    if (dragging_) intro_ = false;
    if (dragging_ && touch.phase == Touch::Phase::Moved) Turn(touch.delta);
    if (touch.phase == Touch::Phase::Ended) dragging_ = false;
  } else if (touches.empty()) {
    dragging_ = false;
  }
  if (const float pinch = Input::Pinch(); pinch != 0 && !IsPointerOverUi()) Zoom(pinch);

  const float dt = Time::Delta();
  idle_ += dt;
  if (autoRotate && !IsDecalMode && idle_ > 3) velocity_.x += autoRotateSpeed * dt * (1 - dampening);
  if (intro_) {
    yaw += (homeYaw_ - yaw) * 0.04f;
    pitch += (homePitch_ - pitch) * 0.04f;
    if (std::abs(homeYaw_ - yaw) < 0.01f) intro_ = false;
  }
  yaw += velocity_.x;
  pitch = std::clamp(pitch + velocity_.y, yMinLimit, yMaxLimit);
  if (yawLimit_ > 0) yaw = std::clamp(yaw, yawCentre_ - yawLimit_, yawCentre_ + yawLimit_);
  velocity_ *= dampening;
  distance += (targetDistance_ - distance) * 0.15f;

  const Quat turn = Euler(pitch, yaw, 0);
  // A screen narrower than 16:9 sees less from side to side: the camera stands back so that as much of the car shows.
  const Vec2 screen = Screen::Size();
  const float widen = screen.y > 0 ? std::max(1.f, (16.f / 9) * screen.y / screen.x) : 1.f;
  node.SetPosition(pivot_ + turn * Vec3(0, 0, -distance * widen));
  node.LookAt(pivot_);
}

}  // namespace tavix
