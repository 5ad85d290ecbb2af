// A car driven without a player: a police car that patrols its loop of waypoints, notices the own car passing too
// fast, chases it, steers round obstacles with six rays, backs out when stuck, and is written off at zero health,
// to come back repaired at its spawn point 20 s later. Units: km/h, metres, seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/event.h"
#include "platform/navigation.h"
#include "platform/node.h"
#include "platform/rigidbody.h"

namespace tavix {

class VKT_CarControllerV3;
class PoliceChase;

/// A patrol route; the loop closes from the last point to the first.
class VKT_AIWaypointsContainer : public Component {
 public:
  std::vector<Ref<Node>> waypoints;
};

/// Marks along a route where a car should slow down, kept with the route for whoever lays one out. A police car
/// reads only the zone that rides on the car it chases.
class VKT_AIBrakeZonesContainer : public Component {
 public:
  std::vector<Ref<Node>> brakeZones;
};

/// A place where a chasing car slows down to `targetSpeed` (km/h): the own car carries one just behind it.
class VKT_AIBrakeZone : public Component {
 public:
  float targetSpeed = 50;
  float radius = 10;  ///< m
};

class VKT_AICarController : public Component {
 public:
  enum class AIType { FollowWaypoints = 0, ChaseTarget = 1 };
  static constexpr float MAX_HEALTH = 250;

  static inline Event<VKT_AICarController&> OnVKTAISpawned, OnVKTAIDestroyed;
  Event<AIType> AITypeChanged;

  Ref<VKT_CarControllerV3> carController;
  Ref<Rigidbody> rigid;
  Ref<VKT_AIWaypointsContainer> waypointsContainer;
  int currentWaypoint = 0;
  Ref<Rigidbody> TargetChase;
  std::string targetTag = "Player";
  AIType _AIType = AIType::ChaseTarget;
  float wideRayLength = 20, tightRayLength = 20, sideRayLength = 3;
  LayerMask obstacleLayersWaypoint = AllLayers, obstacleLayersChase = AllLayers;
  float rayInput = 0;
  bool raycasting = false;
  float resetTime = 0;
  float steerInput = 0, gasInput = 0, handbrakeInput = 0, brakeInput = 0;
  bool limitSpeed = false;
  float maximumSpeed = 100;
  bool smoothedSteer = true;
  float maximumSpeedInBrakeZone = 0;
  bool inBrakeZone = false;
  int lap = 0;
  int totalWaypointPassed = 0;
  float nextWaypointPassRadius = 10;
  bool ignoreWaypointNow = false;
  Ref<Node> navigator, detector;
  Ref<NavMeshAgent> agent;  ///< On the navigator: plans the way through the streets; the car is steered along it.
  float detectorRadius = 100;
  /// Shown only while chasing: the light bar's flashing lamps and the siren's sound.
  Ref<Node> Siren;
  Ref<AudioSource> SirenAudio;
  Ref<Node> Explosion, EngineSmoke;
  bool _totaled = false;
  float _health = MAX_HEALTH;
  bool _isChasing = false;

  float Health() const { return _health; }
  void SetHealth(float value);
  bool IsChasing() const { return _isChasing; }
  bool IsTotaled() const { return _totaled; }

  void ChangeAIType(AIType type, Ref<Rigidbody> target);
  void GetClosestWaypoint();
  void Totaled();
  /// Where a written-off car comes back; absent without a spawn point.
  Ref<Node> spawnpoint();
  void Stop();

  /// The steering correction of one ray's hit at `distance` on a ray of `length` whose value at 0 is `atZero`.
  static float RayContribution(float atZero, float distance, float length);
  /// Gas outside a brake zone, from the speed and the two steering parts.
  static float CruiseGas(float speed, float rayInput, float navInput);
  /// km/h: the fastest a turn of the path by this many degrees is taken.
  static float TurnSpeed(float degrees);
  static constexpr float CorneringTopSpeed = 120, CorneringSharpSpeed = 40;

 private:
  /// km/h: how slow the car must be now to make the path's next turn, or infinity while it may run on.
  float SpeedForTheTurnAhead() const;
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;
  /// km/h, of this car.
  float OwnSpeed() const;

  void ObstacleRays();
  void Navigation();
  void ApplyInputs();
  void StuckCheck();
  void BrakeZones();
  void Detection();
  /// Joins a chase of the own car; false when the car may not be chased now.
  bool JoinChase(PoliceChase& chase);
  Routine ResetRoutine();
  Routine SirenFade();

  Ref<Node> spawnpoint_;
  Ref<VKT_AIBrakeZone> zoneInside_;
};

}  // namespace tavix
