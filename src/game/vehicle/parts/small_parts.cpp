#include "game/vehicle/parts/small_parts.h"

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/wheel_collider.h"

namespace tavix {

void VKT_ShadowRotConst::OnLateUpdate() {
  const Ref<VKT_CarControllerV3> car = FindInParents<VKT_CarControllerV3>();
  const float yaw = car ? car->node.EulerAngles().y : node.Root().EulerAngles().y;
  node.SetRotation(Euler(90, yaw, 0));
}

float VKT_SuspensionArm::Travel(float suspensionDistance, float distance) {
  return Clamp(suspensionDistance - distance, 0, suspensionDistance);
}

void VKT_SuspensionArm::OnPhysicsStep() {
  if (!wheel) return;
  float travel = 0;
  if (wheel->IsGrounded()) {
    const float below = Length(wheel->node.Position() - wheel->GroundHit().point) - wheel->radius;
    travel = Travel(wheel->suspensionDistance, below);
  }
  node.SetLocalRotation(rest_ * Euler(offset + travel * angleFactor, 0, 0));
}

void VKT_Mirror::OnStart() {
  car_ = FindInParents<VKT_CarControllerV3>();
  if (!mirrorCamera) mirrorCamera = FindInChildren<Camera>(Search::All);
}

void VKT_Mirror::OnUpdate() {
  if (mirrorCamera && car_) mirrorCamera->SetEnabled(car_->canControl);
}

void VKTResetScene::OnUpdate() {
  if (Input::WasReleased(Key::R)) Scene::Load(Scene::Name());
}

}  // namespace tavix
