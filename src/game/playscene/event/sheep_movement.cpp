/*
 * Drives a roaming animal through a cycle of walking, being collected by a car and being recycled.
 * `OnUpdate` steers it and stores a direction that `OnPhysicsStep` moves it along. A touch by a
 * player-tagged collider runs `Collect`, whose routine animates the model away and then calls
 * `DisableObject`; straying too far from the car leads there directly. `Recycle` restores the
 * starting state, asks the spawner for a successor and switches the node off. The flags
 * `collecting_`, `killed` and `recycling_` keep these stages from starting twice or overlapping
 * with walking.
 */
#include "game/playscene/event/sheep_movement.h"

#include <cmath>
#include <limits>

#include "game/playscene/event/event_objects_spawner.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "game/world/tag_of.h"
#include "game/world/world_marks.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {
namespace {

float InQuint(float t) { return t * t * t * t * t; }

}  // namespace

void AnimalGait::OnUpdate() {
  // The phase stops once `Dead` reaches 0.5, and the legs return to straight. Diagonal legs swing
  // together, the two pairs in opposition.
  if (Dead < 0.5f) phase_ += Time::Delta() * stepsPerSecond * 2 * Pi;
  const float swing = Dead < 0.5f ? 28 * std::sin(phase_) : 0;
  const auto turn = [](const Ref<Node>& leg, float pitch) {
    if (leg) leg->SetLocalRotation(Euler(pitch, 0, 0));
  };
  turn(frontLeft, swing);
  turn(backRight, swing);
  turn(frontRight, -swing);
  turn(backLeft, -swing);
  if (head) head->SetLocalRotation(Euler(Dead < 0.5f ? 4 * std::sin(phase_ * 0.5f) : -20, 0, 0));
}

float SheepMovement::TurnAway(float rightDistance, float leftDistance, float degrees) {
  // A side without a hit counts as infinitely far: right 3 m and left infinite gives a negative
  // turn, the reverse a positive one.
  return leftDistance > rightDistance ? -degrees : degrees;
}

void SheepMovement::OnWake() {
  animator_ = FindInChildren<AnimalGait>(Search::All);
  rigid_ = Find<Rigidbody>();
  collider_ = Find<Collider>();
  // Each animal draws its own pace, within 1.5 either side of the configured one.
  speed = Random().Range(speed - 1.5f, speed + 1.5f);
}

void SheepMovement::OnUpdate() {
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  if (!hud || !hud->PlayerCar) return;
  const float inf = std::numeric_limits<float>::infinity();
  const Vec3 right = node.Right() * RRayOffsetAmmount;
  const auto cast = [this](Vec3 from) {
    return Physics::Raycast(from, node.Forward(), static_cast<float>(range), layerMask, Triggers::Ignore);
  };
  const std::optional<RaycastHit> rightHit = cast(node.Position() + right);
  // The left ray is cast only when the right one misses, so at most one distance is finite.
  const std::optional<RaycastHit> leftHit = rightHit ? std::nullopt : cast(node.Position() - right);
  if (rightHit || leftHit) {
    const float dR = rightHit ? Length(rightHit->point - node.Position()) : inf;
    const float dL = leftHit ? Length(leftHit->point - node.Position()) : inf;
    node.Rotate(Euler(0, TurnAway(dR, dL, Time::Delta() * rotationSpeed), 0));
  }
  moveDirection = node.Forward();
  // This holds true on every frame while the animal is far off; `recycling_` lets only the first
  // call start the routine.
  if (Length(hud->PlayerCar->Position() - node.Position()) > RecycleDistance) DisableObject();
}

void SheepMovement::OnPhysicsStep() {
  if (!killed) {
    // Collection stops the walk at once, though `killed` is set only when the animation ends; from
    // then on the model's height is pinned at 2.
    if (!collecting_) node.SetPosition(node.Position() + moveDirection * (speed * Time::Step));
  } else if (SheepModel) {
    Vec3 at = SheepModel->LocalPosition();
    at.y = 2;
    SheepModel->SetLocalPosition(at);
  }
}

void SheepMovement::OnTriggerEnter(Collider& other) { Collect(other); }

void SheepMovement::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Collect(*collision.collider);
}

void SheepMovement::Collect(const Collider& other) {
  // Trigger and collision callbacks both lead here, so the flag is set before anything else to
  // make one animal count once.
  if (collecting_ || TagOf(other) != world::PlayerTag) return;
  collecting_ = true;
  if (rigid_) rigid_->constraints = FreezeAll;
  if (collider_) collider_->SetEnabled(false);
  if (animator_) animator_->Dead = 1;
  if (Glow) Glow->SetActive(true);
  StartRoutine(Collecting());
  // Any car collects it here; only the own car counts it.
  const Ref<NetworkedCar> car = other.node.FindInParents<NetworkedCar>();
  if (car && car->isMine && !car->isAI) {
    if (const Ref<CarScoring> scoring = car->node.FindInChildren<CarScoring>()) scoring->ShowEventCount();
  }
}

Routine SheepMovement::Collecting() {
  // Without a model there is nothing to animate, and recycling is left to the distance check in
  // `OnUpdate`.
  if (!SheepModel) co_return;
  const Vec3 start = SheepModel->LocalPosition();
  const Vec3 startScale = SheepModel->LocalScale();
  float t = 0;
  while (t < 1.5f) {
    co_await NextFrame();
    t += Time::Delta();
    // Shaking that grows toward the end, while it rises out of reach.
    const float strength = InQuint(1 - Clamp01(t / 1.5f));
    const float rise = std::sin(Clamp01(t / 1.5f) * Pi / 2);
    const Vec3 shake = Random().InUnitSphere() * (0.5f * strength);
    SheepModel->SetLocalPosition(Vec3(start.x, start.y + (2 - start.y) * rise, start.z) + shake);
    SheepModel->SetLocalRotation(Euler(Random().InUnitSphere() * (20 * strength)));
    // The shrinking takes the last second: at 1 s a model of scale 1 is down to 1 - 0.7 * 0.71 =
    // 0.5.
    if (t >= 0.5f) {
      const float shrink = std::sin(Clamp01((t - 0.5f) / 1) * Pi / 2);
      SheepModel->SetLocalScale(Lerp(startScale, Vec3(0.3f), shrink));
    }
  }
  killed = true;
  SheepModel->SetLocalRotation({});
  SheepModel->SetActive(false);
  if (Glow) Glow->SetActive(false);
  if (Coin) Coin->SetActive(true);
  DisableObject();
}

void SheepMovement::DisableObject() {
  if (!recycling_) {
    recycling_ = true;
    StartRoutine(Recycle());
  }
}

Routine SheepMovement::Recycle() {
  // After a collection this delay is the time the coin stays in view.
  co_await Seconds(RecycleDelay);
  if (animator_) animator_->Dead = 0;
  if (SheepModel) {
    SheepModel->SetLocalPosition({});
    SheepModel->SetLocalRotation({});
    // The collection left the scale at 0.3, so it is set from `modelScale` and not from its
    // current value.
    SheepModel->SetLocalScale(Vec3(modelScale));
  }
  killed = collecting_ = recycling_ = false;
  // Lifts the full freeze but keeps the body from tipping over; turning about the vertical stays
  // free.
  if (rigid_) rigid_->constraints = FreezeRotationX | FreezeRotationZ;
  if (collider_) collider_->SetEnabled(true);
  // The wait runs as the spawner's routine, not this animal's, which is about to be switched off.
  if (EventObjectsSpawner::Instance) EventObjectsSpawner::Instance->SpawnObject(RecycleDelay);
  if (SheepModel) SheepModel->SetActive(true);
  if (Glow) Glow->SetActive(false);
  if (Coin) Coin->SetActive(false);
  // Comes last, so that the node is switched off with its state already restored for the next use.
  node.SetActive(false);
}

}  // namespace tavix
