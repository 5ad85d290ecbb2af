/*
 * Reacts to player cars crossing a ramp's trigger, using the rigid body above the collider to
 * reach the car's components. Entering may give one push along the car's own forward; leaving
 * changes its scoring and downforce.
 */
#include "game/vehicle/track/ramp_boost.h"

#include "game/online/online_manager.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace tavix {

void RampBoostScript::OnTriggerEnter(Collider& other) {
  if (other.node.Root().tag != "Player" && other.node.tag != "Player") return;
  OnlineManager::LogEvent("Jumped_off_Ramp");
  rb = other.node.FindInParents<Rigidbody>();
  if (!rb) return;
  auto car = rb->node.Find<VKT_CarControllerV3>();
  // The comparison is strict, so a car at exactly minimumSpeed gets no push.
  if (car && car->speed > minimumSpeed) rb->AddForce(rb->node.Forward() * force, ForceMode::Impulse);
}

void RampBoostScript::OnTriggerExit(Collider& other) {
  if (other.node.Root().tag != "Player" && other.node.tag != "Player") return;
  // The car that left, not the last one that came in: two cars may share a ramp.
  Ref<Rigidbody> leaving = other.node.FindInParents<Rigidbody>();
  if (!leaving) return;
  // Scoring may sit anywhere below the body, the controller on the body's own node; either can be
  // absent without stopping the other.
  if (auto scoring = leaving->node.FindInChildren<CarScoring>()) scoring->UseAirControl = true;
  if (auto car = leaving->node.Find<VKT_CarControllerV3>()) car->downForce = 0.5f;
}

}  // namespace tavix
