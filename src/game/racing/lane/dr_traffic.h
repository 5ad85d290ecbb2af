// The lane race's traffic: when the countdown starts the manager fills the road's spline with cars at once, at every
// waypoint far enough from the start and as thickly as the traffic level says; on a wide road half the lanes carry
// oncoming cars. Each car follows its lane by itself, keeps under its top speed and brakes hard for what stands in
// its way. Every choice draws from the room's shared generator, so all clients place the same cars.
#pragma once

#include <array>
#include <vector>

#include "platform/random.h"
#include "platform/spline.h"

namespace tavix {

class Rigidbody;
class WheelCollider;

class TrafficCar : public Component, public SplineHooks {
 public:
  static inline Ref<TrafficCar> Instance;

  Ref<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider;
  /// The wheels' models, turned with their colliders; may be absent.
  std::array<Ref<Node>, 4> wheelModels;
  std::vector<Ref<Node>> Lights;
  Ref<SplineFollower> splineFollower;
  Vec3 targetPoint{0};
  float torque = 1000;
  float steerAngle = 30;
  float steerInput = 0;
  float maxSpeed = 8;  ///< m/s.
  bool escapeShifting = false;
  Vec3 direction{0, 0, 1};

  int currentLane() const { return currentLane_; }
  /// Also moves the follower's target into that lane.
  void SetCurrentLane(int lane);
  bool reverse() const { return splineFollower && splineFollower->reverse; }
  void SetSteerInput(float value) { steerInput = value; }

  void Move(Vec3 point) override;
  void ChooseSubway(int index, const std::vector<Vec3>& positions) override;
  void OnFinish() override;
  void CallMethod(std::string_view name) override;
  void SkipLane();
  void ClampLane();
  void CalculateLane();

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void SetMotor(float motor, float brake);
  Routine DestroyLater();

  int currentLane_ = 0;
  Ref<Rigidbody> body_;
  std::array<float, 4> rotations_{};
};

class DR_TrafficManager : public Component {
 public:
  static constexpr int NUMBER_OF_CARS = 7;
  static inline Ref<DR_TrafficManager> Instance;

  std::vector<Ref<TrafficCar>> carsSpawned;
  int currentSplineSpawner = 0;
  float minimumSpawnDistance = 150;
  float spawningInterval = 10;
  bool didSpawn = false;

  void BeginSpawning();
  /// side: 0 all lanes, 1 the upper half, 2 the lower half.
  void SpawningTraffic(int side);
  void SpawnAlongSpline(int side, bool reverse, Vec3 initPos, int point, bool recursive);
  int GetLane(int side, int point);
  void SpawnCar(int point, int lane);
  Routine ConstantSpawning();

 private:
  void OnWake() override;
  void OnDestroy() override;
  Routine MoveCar(Ref<TrafficCar> car, int point, int lane);
  /// The generator of the pass under way: one for the whole pass, so that redraws never repeat themselves.
  RandomGenerator& Rng();

  RandomGenerator* pass_ = nullptr;
  std::vector<int> visited_;
};

}  // namespace tavix
