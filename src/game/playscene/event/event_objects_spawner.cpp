/*
 * Places pooled objects around the player's car through routines that each place one object and
 * then end. `StartSpawning` launches the first set, and `SpawnObject` starts a single further
 * routine, which is how a recycled animal gets its successor. A routine draws an area and a
 * candidate, waits a frame, and tries again until the distance to the car fits. The pool belongs
 * to the current template, so `Initialize` replaces both together.
 */
#include "game/playscene/event/event_objects_spawner.h"

#include <cmath>

#include "game/playscene/hud/car_dashboard.h"
#include "game/world/world_marks.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace tavix {

void EventObjectsSpawner::OnWake() {
  if (Instance && Instance.Get() != this) {
    Destroy();
    return;
  }
  Instance = this;
  if (ObjectToBeSpawned) objectPool_ = ObjectPooler<>(ObjectToBeSpawned, PrePooledObjectsCount, nullptr);
}

void EventObjectsSpawner::OnDestroy() {
  // A duplicate that destroys itself in `OnWake` must not clear the reference to the real
  // instance.
  if (Instance.Get() == this) Instance = nullptr;
}

void EventObjectsSpawner::Initialize(Template eventObject) {
  ObjectToBeSpawned = std::move(eventObject);
  objectPool_ = ObjectPooler<>(ObjectToBeSpawned, PrePooledObjectsCount, nullptr);
}

void EventObjectsSpawner::StartSpawning() {
  for (int i = 0; i < SpawnRoutines; ++i) SpawnObject(0);
}

void EventObjectsSpawner::SpawnObject(float waitTime) { StartRoutine(Spawn(waitTime)); }

Vec3 EventObjectsSpawner::Candidate(const SpawnPoint& area, Vec3 car, RandomGenerator& random) {
  const Vec3 s = area.node.Position();
  // Orders the bounds, since half an offset may be below 5: an offset of 6 draws from 3 to 5.
  const auto between = [&random](float a, float b) { return a < b ? random.Range(a, b) : random.Range(b, a); };
  Vec3 candidate(s.x + between(5, area.XOffset / 2), s.y, s.z + between(5, area.ZOffset / 2));
  if (std::abs(candidate.z - car.z) > std::abs(s.z - car.z)) {
    candidate.z -= car.z > s.z ? area.ZOffset / 2 : -area.ZOffset / 2;
  }
  if (std::abs(candidate.x - car.x) > std::abs(s.x - car.x)) {
    candidate.x -= car.x > s.x ? area.XOffset / 2 : -area.XOffset / 2;
  }
  return candidate;
}

Routine EventObjectsSpawner::Spawn(float waitTime) {
  co_await Seconds(waitTime);
  // Without an area or a template there is nothing to place, ever.
  if (SpawnPoints.empty() || !ObjectToBeSpawned) co_return;
  while (true) {
    const Ref<SpawnPoint> area = Random().Pick(SpawnPoints);
    if (!area) {
      // Waiting here keeps a missing area from spinning the loop within one frame.
      co_await NextFrame();
      continue;
    }
    const Ref<CarDashboard> hud = CarDashboard::Instance;
    const Ref<Node> car = hud ? hud->PlayerCar : nullptr;
    const Vec3 candidate = Candidate(*area, car ? car->Position() : Vec3{}, Random());
    co_await NextFrame();
    // The area may have gone during the wait, and the car has moved, so both are read afresh.
    if (!area) continue;
    const Ref<Node> own = hud ? hud->PlayerCar : nullptr;
    const float distance = own ? Length(candidate - own->Position()) : 0;
    // Exactly 100 or 250 m is refused with the default radii; without a car any distance passes.
    if (own && (distance <= MinSpawningRadius || distance >= MaxSpawningRadius)) continue;
    const std::optional<RaycastHit> ground = Physics::Raycast(area->node.Position(), -area->node.Up(), Infinity,
                                                              MaskOf(world::FarCullingLayer), Triggers::Ignore);
    const Ref<Node> made = objectPool_.GetObject();
    if (!made) co_return;
    point = {candidate.x, ground ? ground->point.y + 2 : 0, candidate.z};
    made->SetPosition(point);
    co_return;
  }
}

}  // namespace tavix
