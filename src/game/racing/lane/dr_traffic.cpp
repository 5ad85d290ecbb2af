/*
 * Places traffic along the road's spline in one guarded pass and then drives each car. The manager
 * walks the point graph from a tagged start, draws lanes and models on the way, and hands each new
 * car to a routine that sets its follower moving. From then on the car is led by hooks: Move turns
 * a target point into steering, the frame update turns that into torque and braking, and the
 * junction methods change lane and point. Lanes are signed numbers around the centre line, and
 * manager and car turn them into a sideways offset by the same formula.
 */
#include "game/racing/lane/dr_traffic.h"

#include <algorithm>
#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/racing/lane/lane_mapping.h"
#include "game/racing/lane/ray_hits.h"
#include "game/shell/game_instance.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

// Points next to a junction carry their branch number as tag, which LaneThroughJunction reads;
// SpawnCar places no car on them. The empty check is needed because all_of accepts an empty
// string.
bool IsNumber(const std::string& tag) {
  return !tag.empty() && std::ranges::all_of(tag, [](char c) { return c >= '0' && c <= '9'; });
}

float LaneSize() { return GameManager::Instance ? GameManager::Instance->laneSize : 5; }

Ref<Spline> TheSpline() { return GameManager::Instance ? GameManager::Instance->spline : Ref<Spline>{}; }

}  // namespace

// The manager.

void DR_TrafficManager::OnWake() {
  if (Instance && Instance.Get() != this) {
    node.Destroy();
    return;
  }
  Instance = *this;
}

void DR_TrafficManager::OnDestroy() {
  // A duplicate that OnWake removes must not clear the reference to the manager that stays.
  if (Instance.Get() == this) Instance = nullptr;
}

RandomGenerator& DR_TrafficManager::Rng() { return pass_ ? *pass_ : GameInstance::Rng(); }

void DR_TrafficManager::BeginSpawning() {
  if (didSpawn) return;
  didSpawn = true;
  const Ref<Spline> spline = TheSpline();
  if (!spline || spline->points.empty()) return;
  RandomGenerator& rng = GameInstance::Rng();
  pass_ = &rng;
  if (spline->Point(0).laneCount < 8) {
    SpawningTraffic(0);
  } else {
    // From eight lanes up, each half gets its own walk. reverseTraffic is flipped around the lower
    // half alone, because SpawnCar and MoveCar ask for the traffic direction; the second flip
    // restores the setting.
    SpawningTraffic(1);
    GameInstance::gameSettings.reverseTraffic = !GameInstance::gameSettings.reverseTraffic;
    SpawningTraffic(2);
    GameInstance::gameSettings.reverseTraffic = !GameInstance::gameSettings.reverseTraffic;
  }
  pass_ = nullptr;
}

void DR_TrafficManager::SpawningTraffic(int side) {
  const Ref<Spline> spline = TheSpline();
  if (!spline) return;
  // The lower half is walked the other way: with reverse off, side 2 starts at SpawnReverse and
  // follows previous; with reverse on, it starts at Spawn and follows next.
  const bool walkBackward = GameInstance::gameSettings.reverse != (side == 2);
  const int start = spline->FindByTag(walkBackward ? "SpawnReverse" : "Spawn");
  if (start < 0) return;
  currentSplineSpawner = start;
  visited_.clear();
  SpawnAlongSpline(side, walkBackward, spline->Point(start).position, start, true);
}

// Walks a run of plain points, placing cars, until a fork or merge. At a fork the higher branches
// go first and without recursion, so they end at their next junction; branch 0 goes last and
// carries on along the road beyond. A junction or end point reached by the step that closes a run
// gets no car.
void DR_TrafficManager::SpawnAlongSpline(int side, bool reverse, Vec3 initPos, int point, bool recursive) {
  const Ref<Spline> spline = TheSpline();
  if (!spline || !spline->Has(point)) return;
  const TrafficLevel level = GameInstance::gameSettings.trafficLevel;
  const auto ahead = [&](int at) -> const std::vector<int>& {
    return reverse ? spline->Point(at).previous : spline->Point(at).next;
  };
  const auto behind = [&](int at) -> const std::vector<int>& {
    return reverse ? spline->Point(at).next : spline->Point(at).previous;
  };
  const auto draw = [&](int at, int last) {
    int lane = GetLane(side, at);
    // The cap ends the redrawing where the range offers just one lane.
    for (int tries = 0; lane == last && tries < 64; ++tries) lane = GetLane(side, at);
    return lane;
  };
  while (true) {
    bool second = false;
    int last = -1;
    while (true) {
      // The graph has no cycle in the walking direction; a walk that comes round again stops.
      if (std::ranges::count(visited_, point) > 0) return;
      visited_.push_back(point);
      if (glm::distance(spline->Point(point).position, initPos) > minimumSpawnDistance) {
        // Low puts one car at every second point that is far enough out, Medium one at each, and
        // any other level does both, which makes three cars over two points. The alternation
        // starts afresh after a junction.
        if (level != TrafficLevel::Low) {
          last = draw(point, last);
          SpawnCar(point, last);
        }
        if (level != TrafficLevel::Medium && second) {
          last = draw(point, last);
          SpawnCar(point, last);
          second = false;
        } else {
          second = true;
        }
      }
      if (ahead(point).size() == 1) point = ahead(point).front();
      if (ahead(point).empty()) return;
      if (ahead(point).size() == 1 && behind(point).size() < 2) continue;
      break;
    }
    if (!recursive) return;
    const std::vector<int> next = ahead(point);
    if (next.size() > 1) {
      for (int i = static_cast<int>(next.size()) - 1; i >= 0; --i)
        SpawnAlongSpline(side, reverse, initPos, next[i], i == 0);
      return;
    }
    if (behind(point).size() >= 2 && !next.empty()) {
      visited_.push_back(point);
      point = next.front();
      continue;
    }
    return;
  }
}

int DR_TrafficManager::GetLane(int side, int point) {
  const Ref<Spline> spline = TheSpline();
  if (!spline || !spline->Has(point)) return 0;
  const SplinePoint& at = spline->Point(point);
  const int o = at.laneOffset, h = at.laneCount / 2;
  // With eight lanes and no offset, side 0 draws between -4 and 4, side 1 between 0 and 4, and
  // side 2 between -4 and 0.
  int low = o - h, high = o + h;
  if (side == 1) low = o;
  if (side == 2) high = o;
  return Rng().Range(low, high);
}

void DR_TrafficManager::SpawnCar(int point, int lane) {
  const Ref<Spline> spline = TheSpline();
  if (!spline || !spline->Has(point) || !GameManager::Instance) return;
  const SplinePoint& at = spline->Point(point);
  if (IsNumber(at.tag)) return;
  const bool dir = GameInstance::gameSettings.TrafficDirection();
  if ((dir && at.previous.empty()) || (!dir && at.next.empty())) return;
  // Drawn before the template is loaded, so a model that fails to load does not shift the draws
  // that follow.
  const int model = Rng().Range(0, NUMBER_OF_CARS);
  const auto [position, rotation] = GameManager::Instance->GetLanePositionAtPoint(lane, point, true);
  const Template asset = Resources::LoadTemplate("Traffic Cars/" + std::to_string(model));
  if (!asset) return;
  const Ref<Node> made = asset.Create(nullptr, [&](Node& root) { root.SetPose(position, rotation); });
  const Ref<TrafficCar> car = made ? made->Find<TrafficCar>() : Ref<TrafficCar>{};
  if (!car) return;
  carsSpawned.push_back(car);
  StartRoutine(MoveCar(car, point, lane));
  if (car->splineFollower) car->splineFollower->reverse = false;
}

Routine DR_TrafficManager::MoveCar(Ref<TrafficCar> car, int point, int lane) {
  // Read before the first wait, since reverseTraffic may have been flipped back when the routine
  // resumes.
  const bool r = GameInstance::gameSettings.TrafficDirection();
  co_await NextFrame();
  if (!car || !car->splineFollower) co_return;
  car->splineFollower->StartMovement(point, 0, 0, r);
  co_await RealSeconds(0.1f);
  if (!car) co_return;
  car->steerInput = 0;
  car->SetCurrentLane(lane);
  // Driving backwards, the car sees the road mirrored. With lanes 5 wide, lane 2 has its middle at
  // 12.5; it becomes lane -3, whose middle is -12.5. SetCurrentLane has just written the
  // unmirrored offset, so this one must come after it.
  if (r) lane = -lane - 1;
  const float size = LaneSize();
  if (car->splineFollower) car->splineFollower->pointOffset = {lane * size + size * 0.5f, 0, 0};
  co_await NextFrame();
}

Routine DR_TrafficManager::ConstantSpawning() {
  while (!(GameManager::Instance && GameManager::Instance->gameOver)) {
    co_await RealSeconds(spawningInterval);
    const Ref<Spline> spline = TheSpline();
    if (!spline || !spline->Has(currentSplineSpawner)) continue;
    if (spline->Point(currentSplineSpawner).laneCount > 7) {
      SpawnCar(currentSplineSpawner, GetLane(1, currentSplineSpawner));
      GameInstance::gameSettings.reverseTraffic = !GameInstance::gameSettings.reverseTraffic;
      SpawnCar(currentSplineSpawner, GetLane(2, currentSplineSpawner));
      GameInstance::gameSettings.reverseTraffic = !GameInstance::gameSettings.reverseTraffic;
    } else {
      SpawnCar(currentSplineSpawner, GetLane(0, currentSplineSpawner));
    }
  }
}

// One traffic car.

void TrafficCar::OnWake() {
  Instance = *this;
  splineFollower = Find<SplineFollower>();
  body_ = Find<Rigidbody>();
  if (body_) body_->AddForce(node.Forward() * 10000.f);
  if (splineFollower) splineFollower->spline = TheSpline();
  maxSpeed = static_cast<float>(Random().Range(6, 10));
}

void TrafficCar::SetCurrentLane(int lane) {
  currentLane_ = lane;
  const float size = LaneSize();
  if (splineFollower) splineFollower->pointOffset = {lane * size + size * 0.5f, 0, 0};
}

// A negative argument leaves that value on the wheels as it is, so torque and brake can be set in
// separate calls.
void TrafficCar::SetMotor(float motor, float brake) {
  for (const Ref<WheelCollider>& wheel :
       {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider}) {
    if (!wheel) continue;
    if (motor >= 0) wheel->motorTorque = motor;
    if (brake >= 0) wheel->brakeTorque = brake;
  }
}

void TrafficCar::OnUpdate() {
  const float dt = Time::Delta();
  for (const Ref<WheelCollider>& wheel : {FrontLeftWheelCollider, FrontRightWheelCollider})
    if (wheel) wheel->steerAngle = std::clamp(steerAngle * steerInput, -steerAngle, steerAngle);
  const float speed = body_ ? glm::length(body_->velocity) : 0;
  SetMotor(speed < maxSpeed ? torque : 0, -1);
  const std::array wheels{FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
                          RearRightWheelCollider};
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i] || !wheelModels[i]) continue;
    // One turn per minute is 360 / 60 = 6 degrees per second.
    rotations_[i] += wheels[i]->Rpm() * 6 * dt;
    Vec3 position;
    Quat rotation;
    wheels[i]->GetWorldPose(position, rotation);
    wheelModels[i]->SetPose(position, wheels[i]->node.Rotation() * Euler(rotations_[i], 0, 0));
  }
  // Something between the car and its target point: brake.
  const Vec3 back = glm::mix(-node.Forward() * 10.f, Vec3(0), std::clamp(speed * 3.6f / 70, 0.f, 1.f));
  const Vec3 aim = targetPoint + Vec3(0, 1, 0) + back;
  bool blocked = false;
  for (const float side : {1.2f, -1.2f}) {
    const Vec3 from = node.Position() + node.Right() * side;
    const Vec3 towards = aim - from;
    if (glm::length(towards) < 1e-3f) continue;
    // The car's own body or wheels along the way hide nothing behind them.
    for (const RaycastHit& hit : RaycastAll(from, towards, 35, MaskOf(14) | MaskOf(16))) {
      if (!(hit.collider && Within(hit.collider->node, node)) && !(hit.rigidbody && hit.rigidbody == body_))
        blocked = true;
    }
  }
  escapeShifting = blocked;
  // Must follow the speed check above: when blocked, it overrides the torque set there and brakes;
  // when clear, -1 keeps that torque and 0 releases the brake.
  SetMotor(blocked ? 0 : -1, blocked ? 25 * torque : 0);
}

void TrafficCar::OnPhysicsStep() {
  if (!body_) return;
  // Steering presses the car down harder: 5000 when straight, 16250 at the 0.75 that Move allows.
  body_->AddRelativeForce(-Axis::Up * std::lerp(5000.f, 20000.f, std::abs(steerInput)));
}

void TrafficCar::Move(Vec3 point) {
  targetPoint = point;
  const Vec3 towards = point - node.Position();
  direction = glm::length(towards) > 1e-4f ? glm::normalize(towards) : node.Forward();
  // The dot product is 0 for a point straight ahead and 0.5 for one 30 degrees to the side, where
  // the steering reaches its limit of 0.75.
  steerInput = std::clamp(glm::dot(direction, node.Right()) * 1.5f, -0.75f, 0.75f);
}

void TrafficCar::ChooseSubway(int index, const std::vector<Vec3>& positions) {
  float best = -1;
  // The index passed in is dropped. The branch closest to the car's heading wins, the first one on
  // a tie.
  index = 0;
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    const Vec3 towards = positions[i] - node.Position();
    const float length = glm::length(towards);
    const float dot = length > 0 ? glm::dot(node.Forward(), towards / length) : -1;
    if (dot > best) best = dot, index = i;
  }
  if (!splineFollower || !splineFollower->spline) return;
  const SplinePoint& at = splineFollower->spline->Point(splineFollower->currentPoint);
  if (index < static_cast<int>(at.next.size())) {
    splineFollower->currentPoint = at.next[index];
    splineFollower->segment = 0;
  }
}

void TrafficCar::OnFinish() { StartRoutine(DestroyLater()); }

Routine TrafficCar::DestroyLater() {
  co_await Seconds(1);
  node.Destroy();
}

void TrafficCar::CallMethod(std::string_view name) {
  if (name == "SkipLane") SkipLane();
  if (name == "ClampLane") ClampLane();
  if (name == "CalculateLane") CalculateLane();
}

void TrafficCar::SkipLane() {
  // Comes before the jump, because the mapping reads the junction at the current point.
  CalculateLane();
  if (!splineFollower || !splineFollower->spline) return;
  const SplinePoint& at = splineFollower->spline->Point(splineFollower->currentPoint);
  if (!at.next.empty()) {
    splineFollower->currentPoint = at.next.front();
    splineFollower->segment = 0;
  }
}

void TrafficCar::ClampLane() {
  if (!splineFollower || !splineFollower->spline) return;
  const int n = splineFollower->spline->Point(splineFollower->currentPoint).laneCount;
  SetCurrentLane(std::clamp(currentLane_, -(n / 2), n / 2 - 1));
}

void TrafficCar::CalculateLane() {
  if (!splineFollower || !splineFollower->spline) return;
  // Without a mapped lane the car keeps the one it has.
  if (const auto lane = LaneThroughJunction(*splineFollower->spline, splineFollower->currentPoint, currentLane_))
    SetCurrentLane(*lane);
}

}  // namespace tavix
