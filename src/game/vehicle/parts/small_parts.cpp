/*
 * Moves the small pieces of a car by reading its controller or wheel colliders each frame or
 * physics step. The arm and the driver figure turn their nodes from a stored rest rotation, so
 * angles do not add up over time. The trailer acts on its own body and wheels. Getting in or out
 * sets a flag from which the car's `canControl` is written each frame, and the mirror in turn
 * follows that.
 */
#include "game/vehicle/parts/small_parts.h"

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/input/vkt_dashboard.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/wheel_collider.h"

namespace tavix {

void VKT_ShadowRotConst::OnLateUpdate() {
  const Ref<VKT_CarControllerV3> car = FindInParents<VKT_CarControllerV3>();
  // A shadow with no car above it takes its yaw from the topmost node.
  const float yaw = car ? car->node.EulerAngles().y : node.Root().EulerAngles().y;
  node.SetRotation(Euler(90, yaw, 0));
}

float VKT_SuspensionArm::Travel(float suspensionDistance, float distance) {
  // With 0.2 of suspension and the wheel hanging 0.05 below the top, the travel is 0.15, which
  // turns the arm 6 degrees at a factor of 40.
  return Clamp(suspensionDistance - distance, 0, suspensionDistance);
}

void VKT_SuspensionArm::OnPhysicsStep() {
  if (!wheel) return;
  float travel = 0;
  if (wheel->IsGrounded()) {
    // Centre to contact less the radius: how far the wheel hangs below its collider's node. In the
    // air `travel` stays 0, full droop.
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

int VKT_TruckTrailer::Order() const { return VKT_CarControllerV3::StepOrder + 1; }

void VKT_TruckTrailer::OnStart() {
  body_ = Find<Rigidbody>();
  if (!truck) truck = FindInParents<VKT_CarControllerV3>();
  // One filled side is enough to keep the lists as they were set.
  if (!leftWheels.empty() || !rightWheels.empty()) return;
  // Gathered by side from the trailer's own wheels.
  for (const Ref<WheelCollider>& wheel : node.FindAllInChildren<WheelCollider>()) {
    (node.PointToLocal(wheel->node.Position()).x < 0 ? leftWheels : rightWheels).push_back(wheel);
  }
}

void VKT_TruckTrailer::OnPhysicsStep() {
  const float gas = truck ? truck->gasInput : 0;
  const float torque = truck ? truck->engineTorque / 10 : 0;
  // Left and right wheels of the same index are treated as a pair; a wheel without a partner gets
  // no anti-roll force but is still driven.
  for (std::size_t i = 0; i < leftWheels.size() && i < rightWheels.size(); ++i) {
    const Ref<WheelCollider>& left = leftWheels[i];
    const Ref<WheelCollider>& right = rightWheels[i];
    if (!left || !right || !body_) continue;
    // 0 is fully compressed, 1 full droop or airborne; the floor of 0.01 keeps a zero suspension
    // distance from dividing by zero.
    const auto travel = [](const WheelCollider& wheel) {
      if (!wheel.IsGrounded()) return 1.f;
      return Clamp01((Length(wheel.node.Position() - wheel.GroundHit().point) - wheel.radius) /
                     std::max(wheel.suspensionDistance, 0.01f));
    };
    // At 0.25 left and 0.75 right the force is -2500: the left side is pushed up by 2500 and the
    // right side down, against the roll.
    const float force = (travel(*left) - travel(*right)) * antiRoll;
    if (left->IsGrounded()) body_->AddForceAtPosition(left->node.Up() * -force, left->node.Position());
    if (right->IsGrounded()) body_->AddForceAtPosition(right->node.Up() * force, right->node.Position());
  }
  for (const auto* side : {&leftWheels, &rightWheels}) {
    for (const Ref<WheelCollider>& wheel : *side) {
      if (wheel) wheel->motorTorque = gas * torque;
    }
  }
}

float VKT_CharacterController::Parameter(std::string_view name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second;
}

void VKT_CharacterController::OnStart() {
  car_ = FindInParents<VKT_CarControllerV3>();
  if (car_) car_->onCollisionEnter.Subscribe(this, [this] { danger_ = 1; });
  const auto rest = [](const Ref<Node>& limb) { return limb ? limb->LocalRotation() : Quat(); };
  leftRest_ = rest(leftArm);
  rightRest_ = rest(rightArm);
  headRest_ = rest(head);
  torsoRest_ = rest(torso);
}

void VKT_CharacterController::OnUpdate() {
  if (!car_) return;
  const float dt = Time::Delta();
  steer_ = Lerp(steer_, Clamp(car_->steerInput, -1, 1), 5 * dt);
  // A crash sets 1, which is gone after half a second.
  danger_ = Clamp01(danger_ - 2 * dt);
  const float shifting = car_->changingGear ? 1.f : 0.f;
  const float reversing = car_->direction < 0 ? 1.f : 0.f;
  lever_ = Lerp(lever_, shifting, 10 * dt);
  look_ = Lerp(look_, reversing, 4 * dt);
  // The animation gets shifting and reversing as plain 0 or 1; the eased `lever_` and `look_`
  // serve the pose alone.
  parameters_[driverSteeringParameter] = steer_;
  parameters_[driverShiftingGearParameter] = shifting;
  parameters_[driverDangerParameter] = danger_;
  parameters_[driverReversingParameter] = reversing;
  Pose();
}

void VKT_CharacterController::Pose() {
  // The hands keep their grip as the wheel turns; the right one lets go for the lever.
  if (leftArm) leftArm->SetLocalRotation(leftRest_ * Euler(0, 0, -steer_ * armTurn));
  if (rightArm) {
    // Halfway to the lever at full lock, the arm has 17.5 degrees of lever turn and 45 of
    // steering.
    rightArm->SetLocalRotation(rightRest_ * Euler(lever_ * leverTurn, 0, -steer_ * armTurn * (1 - lever_)));
  }
  if (head) head->SetLocalRotation(headRest_ * Euler(0, look_ * lookBack, 0));
  if (torso) torso->SetLocalRotation(torsoRest_ * Euler(-danger_ * brace, 0, 0));
}

void VKTEnterExitCar::OnWake() {
  car_ = Find<VKT_CarControllerV3>();
  getOut_ = node.FindChild("Get Out Position");
  // Made 2.5 metres to the left, so `GetOut` can count on a place.
  if (!getOut_) getOut_ = node.AddChild("Get Out Position", {-2.5f, 0, 0});
}

void VKTEnterExitCar::GetIn() {
  if (inside || !player) return;
  inside = true;
  player->SetParent(node, Keep::LocalPose);
  player->SetLocalPosition({});
  player->SetActive(false);
  if (carCamera) carCamera->SetActive(true);
  if (const Ref<VKT_DashboardInputs> dashboard = Scene::Find<VKT_DashboardInputs>(Search::All)) {
    dashboard->car = car_;
    dashboard->node.SetActive(true);
  }
  if (car_) car_->EnsureEngineRunning();
}

void VKTEnterExitCar::GetOut() {
  if (!inside || !player) return;
  inside = false;
  player->SetParent(nullptr);
  player->SetPose(getOut_->Position(), getOut_->Rotation());
  player->SetActive(true);
  if (carCamera) carCamera->SetActive(false);
  if (const Ref<VKT_DashboardInputs> dashboard = Scene::Find<VKT_DashboardInputs>(Search::All)) {
    dashboard->node.SetActive(false);
  }
}

void VKTEnterExitCar::OnUpdate() {
  if (Input::WasPressed(Key::E)) {
    if (inside) {
      GetOut();
    } else if (player && Length(player->Position() - node.Position()) < 4) {
      GetIn();
    }
  }
  // Written each frame, so a value set elsewhere lasts only until the next update.
  if (car_) car_->canControl = inside;
}

void VKTResetScene::OnUpdate() {
  if (Input::WasReleased(Key::R)) Scene::Load(Scene::Name());
}

}  // namespace tavix
