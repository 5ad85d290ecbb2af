/*
 * Runs a chase from the chased car: three child zones are switched on with it, and on each physics
 * step of a chase the bust timer and then the escape timer is advanced and passed to a setter that
 * shows progress or ends the chase. Ending goes through SetIsBeingChased(false), which repairs the
 * chasers, sends them back to patrol and switches the zones off. The zones are built in OnWake, so
 * the chase can only be set after that.
 */
#include "game/vehicle/police/police_chase.h"

#include <cmath>

#include "game/playscene/hud/chase_panels.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace tavix {

// Bust zone

void AI_BustZone::OnStart() { owner = FindInParents<PoliceChase>(); }

void AI_BustZone::OnDisable() { Timer = 0; }

void AI_BustZone::OnPhysicsStep() {
  if (!owner) return;
  for (const Ref<Collider>& collider : Physics::OverlapSphere(node.Position(), RADIUS)) {
    if (!collider) continue;
    const Ref<VKT_AICarController> police = collider->node.FindInParents<VKT_AICarController>();
    if (!police || !police->IsChasing() || police->_AIType != VKT_AICarController::AIType::ChaseTarget ||
        police->node.tag != "Police") {
      continue;
    }
    isBusting = owner->Speed() < BUST_MAX_SPEED;
    return;
  }
}

float AI_BustZone::GetTimer() {
  if (!owner) return Timer = 0;
  isBusting = isBusting && owner->Speed() < BUST_MAX_SPEED;
  // Time gained drains 2.5 times as fast as it fills: 10 s of bust time is gone after 4 s.
  Timer += (isBusting ? 1.f : -2.5f) * Time::Step * Time::Scale();
  Timer = Clamp(Timer, 0, MAX_TIME);
  // The flag lasts for one reading; OnPhysicsStep must find a chaser near again before the timer
  // can grow further.
  isBusting = false;
  return Timer;
}

// Escape zone

void AI_EscapeZone::OnStart() { owner = FindInParents<PoliceChase>(); }

void AI_EscapeZone::OnDisable() { Timer = 0; }

float AI_EscapeZone::GetTimer(float bustTimer) {
  // Bust progress above 0.1, more than 1.5 of the 15 s, sets escape back to zero, as does a chaser
  // in reach.
  if (!owner || bustTimer > 0.1f) return Timer = 0;
  const Vec3 at = node.Position();
  for (const Ref<VKT_AICarController>& car : owner->ChasingCars) {
    if (!car) continue;
    const Vec3 d = car->node.Position() - at;
    if (Length(Vec2{d.x, d.z}) < MAX_DISTANCE && std::abs(d.y) < MAX_Y_DIFFERENCE) return Timer = 0;
  }
  Timer = Clamp(Timer + Time::Step * Time::Scale(), 0, MAX_TIME);
  return Timer;
}

// The chase

void PoliceChase::OnWake() {
  controller_ = Find<VKT_CarControllerV3>();
  Node& brake = node.AddChild("Brake-Zone");
  brakeZone = brake.Add<VKT_AIBrakeZone>();
  Node& escape = node.AddChild("Escape-Zone");
  escapeZone = escape.Add<AI_EscapeZone>();
  Node& bust = node.AddChild("Bust-Zone");
  bustZone = bust.Add<AI_BustZone>();
  for (Node* zone : {&brake, &escape, &bust}) zone->SetActive(false);
}

VKT_CarControllerV3* PoliceChase::Controller() const { return controller_.Get(); }

float PoliceChase::Speed() const { return controller_ ? controller_->speed : 0; }

float PoliceChase::BrakeZoneSpeed(float speed, float gas) {
  // At 50 km/h with half gas this gives 75 * 0.5 = 37.5; without gas a car at 10 or slower gives
  // 10 * 0.2 = 2.
  const float t = speed <= 10 ? speed : speed < 75 ? speed * 1.5f : speed * 2.5f;
  return Clamp(t, 10, 1000) * Clamp(gas, 0.2f, 1);
}

void PoliceChase::SetChasingCarsCount(int value) {
  if (ChasePanels::Instance) ChasePanels::Instance->SetChasingCarsCount(value);
  chasingCarsCount_ = value;
}

void PoliceChase::SetIsBeingChased(bool value) {
  if (isBeingChased_ && !value) {
    // The list is emptied before the loop, so handlers that run inside ChangeAIType can't disturb
    // the iteration.
    const auto chasers = std::move(ChasingCars);
    ChasingCars.clear();
    for (const Ref<VKT_AICarController>& car : chasers) {
      if (!car) continue;
      car->SetHealth(VKT_AICarController::MAX_HEALTH);
      car->ChangeAIType(VKT_AICarController::AIType::FollowWaypoints, nullptr);
    }
    SetChasingCarsCount(0);
  }
  for (Node* zone : {&brakeZone->node, &bustZone->node, &escapeZone->node}) zone->SetActive(value);
  isBeingChased_ = value;
  if (ChasePanels::Instance) ChasePanels::Instance->SetIsBeingChased(value);
}

void PoliceChase::SetBustTimer(float seconds) {
  if (seconds >= AI_BustZone::MAX_TIME) {
    if (ChasePanels::Instance) ChasePanels::Instance->SetIsBusted(true);
    SetIsBeingChased(false);
    return;
  }
  bustTimer_ = seconds / AI_BustZone::MAX_TIME;
  if (ChasePanels::Instance) ChasePanels::Instance->ShowBustProgress(bustTimer_);
}

void PoliceChase::SetEscapeTimer(float seconds) {
  if (seconds >= AI_EscapeZone::MAX_TIME) {
    if (ChasePanels::Instance) ChasePanels::Instance->SetIsBusted(false);
    SetIsBeingChased(false);
    return;
  }
  escapeTimer_ = seconds / AI_EscapeZone::MAX_TIME;
  if (ChasePanels::Instance) ChasePanels::Instance->ShowEscapeProgress(escapeTimer_);
}

void PoliceChase::OnPhysicsStep() {
  if (!isBeingChased_) return;
  SetBustTimer(bustZone->GetTimer());
  // The bust timer may just have ended the chase, and the escape timer then has nothing left to
  // count.
  if (!isBeingChased_) return;
  SetEscapeTimer(escapeZone->GetTimer(bustTimer_));
}

void PoliceChase::OnUpdate() {
  if (!controller_ || !brakeZone || !brakeZone->node.IsActive()) return;
  brakeZone->targetSpeed = BrakeZoneSpeed(controller_->speed, controller_->gasInput);
}

}  // namespace tavix
