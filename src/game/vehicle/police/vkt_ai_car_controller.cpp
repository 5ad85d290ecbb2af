/*
 * Drives a police car in two modes, patrol along waypoints and chase of the player's car. Each
 * physics step gathers obstacle rays and the brake zone, lets Navigation turn them and the path
 * into wished steering, gas and brakes, and hands these to the car controller. Detection or a
 * ramming collision leads through JoinChase into the chase; the way back comes from PoliceChase
 * when the chase ends, or from ResetRoutine after a wreck. ChangeAIType makes both switches, and a
 * wreck's driving is suspended by canControl.
 */
#include "game/vehicle/police/vkt_ai_car_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/playscene/game_manager.h"
#include "game/playscene/hud/chase_panels.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {
namespace {

/// The own car's chase, when `node` or one of its parents is the own car and carries `tag`.
Ref<PoliceChase> OwnCarOf(Node& node, const std::string& tag) {
  // Colliders sit at any depth under the car, so every parent is asked, not just the nearest.
  for (Ref<Node> at = node; at; at = at->Parent()) {
    const Ref<NetworkedCar> car = at->Find<NetworkedCar>();
    if (!car) continue;
    // The first networked car met on the way up decides; a car of another player, an AI or another
    // tag ends the search.
    if (!car->isMine || car->isAI || at->tag != tag) return nullptr;
    return at->Find<PoliceChase>();
  }
  return nullptr;
}

bool PlayerBusted() { return ChasePanels::Instance && ChasePanels::Instance->IsBusted(); }

}  // namespace

// Fades linearly with distance: a hit at 5 of 20 with -1 at zero gives -0.75. A ray of no length
// gives 0, which also avoids dividing by zero.
float VKT_AICarController::RayContribution(float atZero, float distance, float length) {
  return length <= 0 ? 0 : Lerp(atZero, 0, distance / length);
}

float VKT_AICarController::CruiseGas(float speed, float rays, float navInput) {
  if (speed < 10) return 1;
  // Turning costs gas and obstacle rays give it back: a full turn input of 1 with no rays gives
  // 0.8, and rays of 1 restore it to 1.
  return Clamp((std::abs(rays) / 5 - std::abs(navInput) / 5) + 1, 0.5f, 1);
}

void VKT_AICarController::OnWake() {
  carController = Find<VKT_CarControllerV3>();
  rigid = Find<Rigidbody>();
  if (carController) carController->AIController = true;
}

void VKT_AICarController::OnEnable() { OnVKTAISpawned.Raise(*this); }

void VKT_AICarController::OnDestroy() { OnVKTAIDestroyed.Raise(*this); }

void VKT_AICarController::OnStart() {
  if (!waypointsContainer) waypointsContainer = Scene::Find<VKT_AIWaypointsContainer>();
  if (waypointsContainer && _AIType == AIType::FollowWaypoints) GetClosestWaypoint();
  navigator = node.AddChild("Navigator");
  auto& planner = navigator->Add<NavMeshAgent>();
  // The agent only plans: Navigation reads its path and wished direction, while the car's own
  // physics does the moving.
  planner.radius = planner.height = planner.speed = 1;
  planner.angularSpeed = planner.acceleration = 100000;
  planner.avoidancePriority = 99;
  agent = planner;
  // Set one radius ahead, the detection sphere reaches from the car's origin to twice
  // detectorRadius in front, and covers nothing behind.
  detector = node.AddChild("Detector", {0, 0, detectorRadius});
  detector->SetActive(_AIType == AIType::FollowWaypoints);
  if (Siren) Siren->SetActive(_AIType == AIType::ChaseTarget && TargetChase);
}

void VKT_AICarController::SetHealth(float value) {
  // A wreck takes neither damage nor repair, so ResetRoutine has to clear _totaled before it
  // restores the health.
  if (_totaled) return;
  _health = Clamp(value, 0, MAX_HEALTH);
  if (_health <= 0) {
    Totaled();
  } else if (EngineSmoke) {
    EngineSmoke->SetActive(_health <= MAX_HEALTH / 2);
  }
}

void VKT_AICarController::ChangeAIType(AIType type, Ref<Rigidbody> target) {
  _AIType = type;
  // With a target the gas limit of ApplyInputs is lifted; without one it applies.
  limitSpeed = !target;
  if (type == AIType::ChaseTarget) {
    TargetChase = target;
    if (detector) detector->SetActive(false);
    _isChasing = true;
    if (SirenAudio) SirenAudio->pitch = 1;
    if (Siren) Siren->SetActive(true);
  } else {
    GetClosestWaypoint();
    if (detector) detector->SetActive(true);
    inBrakeZone = false;
    zoneInside_ = nullptr;
    _isChasing = false;
    if (Siren) Siren->SetActive(false);
  }
  AITypeChanged.Raise(type);
}

void VKT_AICarController::GetClosestWaypoint() {
  if (!waypointsContainer) return;
  float best = std::numeric_limits<float>::infinity();
  const auto& points = waypointsContainer->waypoints;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    if (!points[i]) continue;
    const float d = Length(points[i]->Position() - node.Position());
    if (d < best) best = d, currentWaypoint = i;
  }
}

void VKT_AICarController::Totaled() {
  // A car wrecked on patrol was never counted among the chasers.
  const bool wasChasing = _isChasing;
  _isChasing = false;
  _totaled = true;
  if (ChasePanels::Instance && wasChasing) {
    ChasePanels::Instance->SetTotaledPoliceCount(ChasePanels::Instance->TotaledPoliceCount() + 1);
  }
  if (carController) {
    // With canControl off, OnPhysicsStep returns at once, so the zeroed inputs are not overwritten
    // until the reset.
    carController->canControl = false;
    carController->gasInput = carController->brakeInput = 0;
  }
  if (EngineSmoke) EngineSmoke->SetActive(false);
  if (Explosion) Explosion->SetActive(true);
  if (wasChasing && TargetChase) {
    if (const Ref<PoliceChase> chase = TargetChase->node.Find<PoliceChase>()) {
      chase->SetChasingCarsCount(chase->ChasingCarsCount() - 1);
      // Taken off the list, the wreck isn't sent back to patrol when the chase ends; ResetRoutine
      // does that in its own time.
      std::erase_if(chase->ChasingCars, [this](const Ref<VKT_AICarController>& car) { return car.Get() == this; });
    }
  }
  StartRoutine(SirenFade());
  StartRoutine(ResetRoutine());
}

Routine VKT_AICarController::SirenFade() {
  // Out-sine over 3.5 s.
  for (float t = 0; t < 3.5f && SirenAudio; t += Time::Delta()) {
    // Falls fast first and then slowly: halfway, at 1.75 s, the pitch is already down to about
    // 0.29.
    SirenAudio->pitch = 1 - std::sin(t / 3.5f * 1.5707964f);
    co_await NextFrame();
  }
  if (SirenAudio) SirenAudio->pitch = 0;
}

Ref<Node> VKT_AICarController::spawnpoint() {
  if (spawnpoint_) return spawnpoint_;
  const Ref<NetworkedCar> car = node.Find<NetworkedCar>();
  if (!car || car->PoliceSpawnpointIndex < 0 || !GameManager::Instance) return nullptr;
  const auto& points = GameManager::Instance->Police_SpawnPoints;
  if (car->PoliceSpawnpointIndex >= static_cast<int>(points.size())) return nullptr;
  return spawnpoint_ = points[static_cast<std::size_t>(car->PoliceSpawnpointIndex)];
}

Routine VKT_AICarController::ResetRoutine() {
  co_await Seconds(20);
  ChangeAIType(AIType::FollowWaypoints, nullptr);
  if (rigid) {
    rigid->velocity = {};
    rigid->angularVelocity = {};
  }
  // Without a spawn point the car is repaired where it stands, set upright.
  const Ref<Node> at = spawnpoint();
  const Vec3 position = at ? at->Position() : node.Position() + Vec3{0, 0.5f, 0};
  const Quat rotation = at ? at->Rotation() : Euler(0, node.EulerAngles().y, 0);
  node.SetPose(position, rotation);
  // Held kinematic for 0.1 s, so that physics doesn't push the car while it settles in its new
  // place.
  if (rigid) rigid->isKinematic = true;
  if (Explosion) Explosion->SetActive(false);
  _totaled = false;
  SetHealth(MAX_HEALTH);
  co_await Seconds(0.1f);
  if (carController) carController->canControl = true;
  if (rigid) rigid->isKinematic = false;
  // ChangeAIType chose a waypoint from where the wreck lay; after the move the choice has to be
  // made again.
  GetClosestWaypoint();
}

void VKT_AICarController::Stop() {
  steerInput = gasInput = 0;
  brakeInput = 1;
}

void VKT_AICarController::OnUpdate() {
  if (!carController || !carController->canControl || !navigator) return;
  if (const Ref<VKT_WheelCollider> wheel = carController->FrontLeftWheelCollider) {
    const Vec3 local = node.PointToLocal(wheel->node.Position());
    // Brought back to the front axle each frame, so paths are planned from there and the agent
    // can't wander off.
    navigator->SetLocalPosition({0, local.y, local.z});
  }
}

void VKT_AICarController::OnPhysicsStep() {
  if (!carController || !carController->canControl) return;
  // Rays and brake zone come first because Navigation combines their results into the wishes that
  // ApplyInputs hands over.
  ObstacleRays();
  BrakeZones();
  Navigation();
  // Navigation disables the component when there are no waypoints, and has by then written the
  // stop into the car; ApplyInputs must not overwrite it.
  if (!IsEnabled()) return;
  ApplyInputs();
  StuckCheck();
  Detection();
}

void VKT_AICarController::ObstacleRays() {
  float frontZ = 0;
  if (const Ref<VKT_WheelCollider> wheel = carController->FrontLeftWheelCollider) {
    frontZ = node.PointToLocal(wheel->node.Position()).z;
  }
  const Vec3 origin = node.Position() + node.Forward() * frontZ + node.Up() * 0.5f;
  const LayerMask mask = _AIType == AIType::ChaseTarget ? obstacleLayersChase : obstacleLayersWaypoint;
  struct RaySpec {
    float angle, length, atZero;
  };
  // A hit steers away from its side, so equal hits left and right cancel out. A tight ray hit at
  // half its length on the +7 side gives -0.5.
  const RaySpec rays[] = {{25, wideRayLength, -0.5f}, {-25, wideRayLength, 0.5f}, {7, tightRayLength, -1},
                          {-7, tightRayLength, 1},    {90, sideRayLength, -1},    {-90, sideRayLength, 1}};
  float sum = 0;
  raycasting = false;
  for (const RaySpec& ray : rays) {
    const Vec3 direction = AngleAxis(ray.angle, node.Up()) * node.Forward();
    const auto hit = Physics::Raycast(origin, direction, ray.length, mask, Triggers::Ignore);
    if (!hit || !hit->collider || hit->collider->node.IsWithin(node)) continue;
    // The own target is driven at, not round.
    if (TargetChase && hit->collider->node.IsWithin(TargetChase->node)) continue;
    raycasting = true;
    sum += RayContribution(ray.atZero, hit->distance, ray.length);
  }
  rayInput = raycasting ? sum : 0;
  // A wide ray alone contributes at most 0.5 and so only bends the course; it takes more than that
  // to override the path.
  ignoreWaypointNow = raycasting && std::abs(sum) > 0.5f;
}

void VKT_AICarController::Navigation() {
  const float speed = carController->speed;
  handbrakeInput = 0;
  Vec3 destination;
  if (_AIType == AIType::ChaseTarget) {
    if (!TargetChase) return;
    // Where the target will be in a second.
    destination = TargetChase->node.Position() + TargetChase->velocity;
  } else {
    if (!waypointsContainer || waypointsContainer->waypoints.empty()) {
      if (waypointsContainer) {
        Log::Warning("Waypoints Container Doesn't Have Any Waypoints!");
      } else {
        Log::Warning("Waypoints Container Couldn't Found!");
      }
      steerInput = gasInput = 0;
      brakeInput = 1;
      carController->steerInput = carController->gasInput = 0;
      carController->brakeInput = 1;
      SetEnabled(false);
      return;
    }
    auto& points = waypointsContainer->waypoints;
    currentWaypoint = Clamp(currentWaypoint, 0, static_cast<int>(points.size()) - 1);
    const Ref<Node>& waypoint = points[currentWaypoint];
    // A missing waypoint is replaced by a point one unit ahead, so the car keeps its heading.
    destination = waypoint ? waypoint->Position() : node.Position() + node.Forward();
    // Levelled to the car's height, so a waypoint above or below the road still counts as passed.
    const Vec3 level{destination.x, node.Position().y, destination.z};
    if (Length(node.PointToLocal(level)) < nextWaypointPassRadius) {
      ++totalWaypointPassed;
      if (++currentWaypoint >= static_cast<int>(points.size())) currentWaypoint = 0, ++lap;
    }
  }
  // Steer toward the path's next corner; off the mesh (or on a map without one) straight at the destination.
  Vec3 toward = destination - navigator->Position();
  if (agent && agent->IsOnNavMesh() && agent->SetDestination(destination)) {
    const Vec3 desired = agent->DesiredVelocity();
    if (Length(desired) > 0.01f) toward = desired;
  }
  Vec3 local = node.DirectionToLocal(toward);
  local.y = 0;
  // Doubling reaches full lock at 30 degrees off the nose, where x is 0.5; 10 degrees gives about
  // 0.35.
  const float navInput = Length(local) > 0.01f ? Clamp(2 * Normalized(local).x, -1, 1) : 0;
  // Behind the car, turn fully towards it.
  const float bearing = local.z < 0 ? (local.x >= 0 ? 1.f : -1.f) : navInput;

  if (carController->changingGear) {
    gasInput = 0;
  } else if (!inBrakeZone) {
    gasInput = CruiseGas(speed, rayInput, bearing);
  } else {
    gasInput = maximumSpeedInBrakeZone > 0 ? Lerp(1, 0, speed / maximumSpeedInBrakeZone) : 0;
  }
  // In reverse the sign flips, so that the nose still swings the same way.
  steerInput = Clamp(ignoreWaypointNow ? rayInput : bearing + rayInput, -1, 1) * carController->direction;
  if (!inBrakeZone) {
    brakeInput = speed >= 60 ? Lerp(0, 0.25f, std::abs(steerInput)) : 0;
  } else {
    // With a zone speed of 40, 60 km/h brakes at 0.5 and 80 at full.
    brakeInput =
        maximumSpeedInBrakeZone > 0 ? Lerp(0, 1, (speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone) : 1;
  }
  // Slow down in time for a sharp turn of the path ahead: taken at full speed, it throws the car wide over the kerb.
  if (carController->direction == 1 && speed > TurnSpeed(0) * 0.5f && speed > SpeedForTheTurnAhead()) {
    gasInput = 0;
    brakeInput = 1;
  }
  if (_AIType == AIType::ChaseTarget && speed >= 60 && carController->direction == 1 && rigid) {
    const Vec3 toTarget = TargetChase->node.Position() - node.Position();
    if (Length(rigid->velocity) > 0.01f && Length(toTarget) > 0.01f) {
      // 0 means heading straight at the target and 1 straight away. The steps at 0.25, 0.5 and
      // 0.75 correspond to 60, 90 and 120 degrees off.
      const float away = (1 - Dot(Normalized(rigid->velocity), Normalized(toTarget))) / 2;
      if (away > 0.75f) {
        handbrakeInput = 1;
      } else if (away > 0.5f) {
        brakeInput = Lerp(brakeInput, 1, 0.75f);
      } else if (away > 0.25f) {
        gasInput *= 0.75f;
      }
    }
  }
}

// From 0 to 90 degrees the speed runs linearly from top to sharp: 45 degrees gives the mean of the
// two.
float VKT_AICarController::TurnSpeed(float degrees) {
  return Lerp(CorneringTopSpeed, CorneringSharpSpeed, std::abs(degrees) / 90);
}

// Infinity stands for no limit, which Navigation's comparison never exceeds. The result, in km/h,
// is the stricter of the bend at the car and the one at the next corner.
float VKT_AICarController::SpeedForTheTurnAhead() const {
  if (!agent || !agent->HasPath() || !rigid) return std::numeric_limits<float>::infinity();
  const auto& corners = agent->Corners();
  const std::size_t next = agent->NextCorner();
  if (next + 1 >= corners.size()) return std::numeric_limits<float>::infinity();
  const Vec3 at = navigator->Position();
  Vec3 in = corners[next] - at, out = corners[next + 1] - corners[next];
  in.y = out.y = 0;
  if (Length(in) < 0.01f || Length(out) < 0.01f) return std::numeric_limits<float>::infinity();
  const auto turn = [](Vec3 a, Vec3 b) {
    return std::acos(Clamp(Dot(Normalized(a), Normalized(b)), -1, 1)) * 57.29578f;
  };
  // A path planned anew may bend away from where the car is going right here.
  Vec3 going = rigid->velocity;
  going.y = 0;
  const float here = Length(going) > 1 ? TurnSpeed(turn(going, in)) : std::numeric_limits<float>::infinity();
  const float allowed = TurnSpeed(turn(in, out)) / 3.6f;
  // Hard braking sheds about 8 m/s each second; half a second more for the brakes to bite.
  const float now = carController->speed / 3.6f;
  // From 108 km/h (30 m/s) down to 36 (10 m/s) takes 800 / 16 = 50 m plus 15 m for the delay, so
  // the limit applies from 65 m before the corner.
  const float needed = (now * now - allowed * allowed) / (2 * 8) + now * 0.5f;
  return std::min(here, Length(in) <= needed ? allowed * 3.6f : std::numeric_limits<float>::infinity());
}

void VKT_AICarController::ApplyInputs() {
  VKT_CarControllerV3& car = *carController;
  const bool forward = car.direction == 1;
  // Full gas up to 90 % of maximumSpeed, then a fade to none: with 100 as maximum, 95 km/h leaves
  // 0.5.
  const float limit = limitSpeed ? Clamp01(Lerp(10, 0, car.speed / maximumSpeed)) : 1;
  car.gasInput = forward ? gasInput * limit : 0;
  car.steerInput = smoothedSteer ? MoveTowards(car.steerInput, steerInput, 20 * Time::Step) : steerInput;
  car.steerInput = Clamp(car.steerInput, -1, 1);
  car.brakeInput = forward ? brakeInput : gasInput;
  car.handbrakeInput = handbrakeInput;
}

void VKT_AICarController::StuckCheck() {
  VKT_CarControllerV3& car = *carController;
  if (car.speed <= 5 && rigid && node.DirectionToLocal(rigid->velocity).z < 1) resetTime += Time::Step;
  if (inBrakeZone && maximumSpeedInBrakeZone < 5) return;
  // Slow time adds up: after 2 s the car backs up, and at 6 s, or once it does 40 km/h, it goes
  // forward again with the count cleared.
  if (resetTime >= 2 && resetTime < 6) car.direction = -1;
  if (resetTime >= 6 || (resetTime > 0 && car.speed >= 40)) {
    car.direction = 1;
    resetTime = 0;
  }
}

void VKT_AICarController::BrakeZones() {
  // The zone rides on the chased car; a patrolling car pays it no heed.
  Ref<VKT_AIBrakeZone> zone;
  if (_AIType == AIType::ChaseTarget && TargetChase) {
    if (const Ref<PoliceChase> chase = TargetChase->node.Find<PoliceChase>()) zone = chase->brakeZone;
  }
  const bool inside = zone && zone->node.IsActive() && Length(zone->node.Position() - node.Position()) <= zone->radius;
  if (inside && !zoneInside_) {
    inBrakeZone = true;
    // Taken only on entry: PoliceChase goes on updating targetSpeed, but a car already inside
    // keeps the value it came in with.
    maximumSpeedInBrakeZone = zone->targetSpeed;
    zoneInside_ = zone;
  } else if (!inside && zoneInside_) {
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0;
    zoneInside_ = nullptr;
  }
}

void VKT_AICarController::Detection() {
  if (_AIType != AIType::FollowWaypoints || !detector || !detector->IsActive() || PlayerBusted()) return;
  const int limit = GameManager::Instance ? GameManager::Instance->SpeedLimit : 150;
  for (const Ref<Collider>& collider : Physics::OverlapSphere(detector->Position(), detectorRadius)) {
    if (!collider || collider->node.IsWithin(node)) continue;
    const Ref<PoliceChase> chase = OwnCarOf(collider->node, targetTag);
    if (!chase) continue;
    // A car left standing, its driver on foot, is nobody to chase.
    const Ref<NetworkedCar> driven = chase->Find<NetworkedCar>();
    if (!driven || !driven->inCar) continue;
    // The speed limit matters only for starting a chase; a running one is joined at any speed.
    if (!chase->IsBeingChased() && chase->Speed() <= static_cast<float>(limit)) continue;
    if (JoinChase(*chase)) return;
  }
}

bool VKT_AICarController::JoinChase(PoliceChase& chase) {
  // The mode check keeps the count right: a car that is already chasing can't be counted twice.
  if (_AIType != AIType::FollowWaypoints || _totaled || PlayerBusted()) return false;
  chase.SetIsBeingChased(true);
  chase.SetChasingCarsCount(chase.ChasingCarsCount() + 1);
  if (std::ranges::find(chase.ChasingCars, Ref<VKT_AICarController>(*this)) == chase.ChasingCars.end()) {
    chase.ChasingCars.push_back(*this);
  }
  ChangeAIType(AIType::ChaseTarget, chase.Find<Rigidbody>());
  return true;
}

float VKT_AICarController::OwnSpeed() const {
  if (carController) return carController->speed;
  const Ref<Rigidbody> body = Find<Rigidbody>();
  return body ? Length(body->velocity) * 3.6f : 0;
}

void VKT_AICarController::OnCollisionEnter(const Collision& collision) {
  const Ref<Node> other = collision.OtherNode();
  if (!other || other->tag == "Character" || collision.contacts.empty()) return;
  // A brush, slower than the car counts as a crash, is no ramming.
  const float least = carController ? carController->minimumCollisionForce : 5;
  if (Length(collision.relativeVelocity) < least) return;
  const Ref<PoliceChase> chase = OwnCarOf(*other, targetTag);
  if (!chase) return;
  // An empty car rolling into the police is nobody to chase.
  const Ref<NetworkedCar> driven = chase->Find<NetworkedCar>();
  if (!driven || !driven->inCar) return;
  // The faster car deals the blow. Only a car that rams the police is chased: a patrol that runs into a car standing
  // where it was left, or where it has just arrived, has met nobody to chase.
  const float ours = OwnSpeed(), theirs = chase->Speed();
  if (theirs <= ours) return;
  JoinChase(*chase);
  // Damage comes after joining, so that a fatal blow finds _isChasing set and Totaled takes the
  // car off the count again.
  SetHealth(_health - Length(collision.relativeVelocity));
}

}  // namespace tavix
