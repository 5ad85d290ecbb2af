// The collectible event's spawner: while the event runs, fifteen spawn routines each keep one roaming animal placed
// somewhere 100 to 250 m from the own car, within one of the scene's spawn areas. Metres and seconds.
#pragma once

#include <vector>

#include "game/shell/helpers/object_pooler.h"
#include "platform/node.h"

namespace tavix {

class RandomGenerator;

/// Marks a spawn area: candidates fall within its offsets of its position, on the side nearer the car.
class SpawnPoint : public Component {
 public:
  float ZOffset = 10, XOffset = 10;
};

class EventObjectsSpawner : public Component {
 public:
  static inline Ref<EventObjectsSpawner> Instance;
  static constexpr int SpawnRoutines = 15;

  Template ObjectToBeSpawned;
  float MinSpawningRadius = 100, MaxSpawningRadius = 250;  ///< Both exclusive.
  std::vector<Ref<SpawnPoint>> SpawnPoints;
  int MaxPooledObjectsCount = 10;
  int PrePooledObjectsCount = 0;
  Vec3 point;  ///< Where the last one was placed.

  /// Starts the fifteen spawn routines at once.
  void StartSpawning();
  /// One spawn routine, after `waitTime` seconds.
  void SpawnObject(float waitTime);
  /// A new template, and a new pool for it.
  void Initialize(Template eventObject);
  /// The copies handed out so far.
  const std::vector<Ref<Node>>& Copies() const { return objectPool_.Copies(); }

  /// A candidate in `area` (x, z; y is the area's), pulled back by half an offset on each axis where it lies
  /// farther from the car than the area does.
  static Vec3 Candidate(const SpawnPoint& area, Vec3 car, RandomGenerator& random);

 private:
  void OnWake() override;
  void OnDestroy() override;
  Routine Spawn(float waitTime);

  ObjectPooler<> objectPool_;
};

}  // namespace tavix
