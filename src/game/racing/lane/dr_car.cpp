/*
 * Drives a lane-race car: the player's, a computer's or the copy of another player's. SetUp waits
 * for the follower and the game manager, picks a lane and builds the marker and gauge; StartRace
 * then lets the car go. On the client that owns the car, each frame HandleInputs moves currentLane
 * and SetOffset turns it into the follower's sideways offset, while Move steers towards the point
 * it is given. Near misses, engine strain and nitro are handled in the same frame. A crash leads
 * to a timed reset, and the finish ends the updates. A copy follows the received stream instead.
 */
#include "game/racing/lane/dr_car.h"

#include <algorithm>
#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/rpm_locator.h"
#include "game/racing/drag_audio_manager.h"
#include "game/racing/lane/dr_canvas.h"
#include "game/racing/lane/dr_traffic.h"
#include "game/racing/lane/lane_controls.h"
#include "game/racing/lane/lane_mapping.h"
#include "game/racing/lane/ray_hits.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/input/vkt_ui_controller.h"
#include "game/vehicle/parts/car_light.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/trail.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

int Truncated(float lane) { return static_cast<int>(lane); }

}  // namespace

// Outside a room every car counts as this client's, computers included; in a room, a car without a
// network view does too.
bool DR_Car::mine() const {
  if (!Rooms::InRoom()) return true;
  const Ref<NetworkView> view = View();
  return !view || view->IsMine();
}

ShiftQuality DR_Car::GetShiftQuality(float currentRPM, float maxRPM) {
  // With 8000 as maximum, above 6000 is too late, above 5500 perfect, above 4800 good, and the
  // rest too early. The limits are strict, so exactly 6000 is still perfect. The tests run from
  // the top down, since each relies on the ones before it.
  if (currentRPM > maxRPM - 2000) return ShiftQuality::TooLate;
  if (currentRPM > maxRPM - 2500) return ShiftQuality::PerfectShift;
  if (currentRPM > maxRPM - 3200) return ShiftQuality::GoodShift;
  return ShiftQuality::TooEarly;
}

void DR_Car::OnWake() {
  carController = Find<VKT_CarControllerV3>();
  if (carController) carController->AIController = true;
  if (!Rooms::InRoom()) return;
  // The owner's player number, counted from 1, colours the marker and the board's row; a slot outside the four is
  // dropped.
  const auto take = [this](std::optional<int> number) {
    if (number && *number >= 1 && *number <= 4) carIndex_ = *number - 1;
  };
  if (const Ref<NetworkView> view = View()) {
    const NetValues& data = view->CreationData();
    if (data.Size() >= 2)
      if (const auto name = data[1].As<std::string>()) node.name = *name;
    if (data.Size() >= 3) take(data[2].As<int>());
  } else if (dynamic_cast<PlayerCar*>(this)) {
    // The scene's own car of this player: its result is announced, and taken by the others, under this number.
    if (!Rooms::LocalPlayer().nickname.empty()) node.name = Rooms::LocalPlayer().nickname;
    take(Rooms::LocalPlayer().number);
  }
}

void DR_Car::OnStart() { StartRoutine(SetUp()); }

Routine DR_Car::SetUp() {
  const Ref<CarLight> lights = node.FindInChildren<CarLight>(Search::All);
  if (lights) NOSTrails_ = lights->NOSTrails;
  if (DR_Canvas::Instance) frostImage = DR_Canvas::Instance->frostImage;
  rigidbody_ = Find<Rigidbody>();
  // Held on the grid until the start.
  if (rigidbody_) rigidbody_->constraints = FreezePositionX | FreezePositionZ;
  if (const Ref<NetworkView> view = View(); view && Rooms::InRoom()) view->Observe(*this);
  if (carController) carController->EnsureEngineRunning();
  vktCam = Scene::Find<VKT_Camera>();

  co_await Until([this] { return static_cast<bool>(Find<SplineFollower>()); });
  splineFollower = Find<SplineFollower>();
  if (mine()) {
    splineFollower->spline = GameManager::Instance ? GameManager::Instance->spline : Ref<Spline>{};
  } else {
    // Another player's car is moved by its stream, so its follower goes; code shared with it must
    // therefore accept a null splineFollower.
    splineFollower->Destroy();
    splineFollower = nullptr;
  }
  co_await Until([] { return static_cast<bool>(GameManager::Instance); });
  GameManager::Instance->cars.emplace_back(this);
  // SelectLane reads the manager's start point and lane size, so it waits until the manager
  // exists.
  if (mine()) SelectLane();

  const Template place = Resources::LoadTemplate("Car Basic/Place");
  const Ref<Node> marker = place ? place.Create(node) : Ref<Node>{};
  if (marker) {
    marker->SetLocalPosition({0, 2.2f, 0});
    racePlace = marker->Find<RacePlace>();
    if (racePlace) racePlace->Setup(carIndex_);
    // Setup switches the marker on, so hiding it has to come after.
    if (Rooms::InRoom()) marker->SetActive(false);
  }
  if (GameManager::playerCar().Get() == this) {
    const Template gauge = Resources::LoadTemplate("Car Basic/Speedometer");
    const Ref<Node> mount = lights && lights->speedometerSpawn ? lights->speedometerSpawn : Ref<Node>(node);
    if (const Ref<Node> made = gauge ? gauge.Create(mount) : Ref<Node>{})
      speedometer = made->FindInChildren<RpmLocator>();
  }
  // Comes after the marker is made, because the player's version hides it. Ready is reported last,
  // when the car is complete.
  SetupCar();
  if (mine() && dynamic_cast<PlayerCar*>(this) && GameManager::Instance) GameManager::Instance->Ready();
}

void DR_Car::SelectLane() {
  const GameManager* game = GameManager::Instance.Get();
  const int start = game ? game->GetStartIndex() : -1;
  if (!game || !game->spline || start < 0) return;
  const Vec3 towards = game->spline->Point(start).position - node.Position();
  const float distance = glm::length(towards);
  const float lanes = distance / game->laneSize;
  const bool onTheLeft = distance > 0 && glm::dot(towards / distance, -node.Right()) > 0;
  // Lanes right of the road's centre count 0, 1 and up, those left of it -1, -2 and down. With 5 m
  // lanes, a car 7.5 m to the right gets 1.5, lane 1; one 7.5 m to the left gets -2.5, which is
  // cut towards zero to lane -2. SetOffset puts those lanes' middles back at 7.5 and -7.5.
  currentLane = onTheLeft ? lanes : -1 - lanes;
  targetLane = Truncated(currentLane);
}

void DR_Car::StartRace() {
  if (splineFollower) splineFollower->StartMovement(0, 0, 0, false);
  if (carController) carController->canControl = true;
  // The grid hold must go before the push below, which rewards a start at perfect revs, or the
  // body could not move forward.
  if (rigidbody_) rigidbody_->constraints = FreezeNone;
  if (carController &&
      GetShiftQuality(carController->engineRPM, carController->maxEngineRPM) == ShiftQuality::PerfectShift &&
      rigidbody_) {
    rigidbody_->AddForce(node.Forward() * 500000.f, ForceMode::Force);
  }
}

void DR_Car::OnUpdate() {
  if (!mine() || finished) return;
  // Runs first, so that NOSEffect sees the boost and throttle chosen in this frame.
  HandleInputs();
  CalculateScores();
  CheckFaults();
  ControlNOS();
  NOSEffect();
  // A crash takes canControl away until the reset, so the race clock stands still meanwhile.
  if (carController && carController->canControl && !finished) raceTime += Time::Delta();
}

bool DR_Car::ShiftUp() {
  if (!carController || carController->changingGear || !GameManager::Instance || !GameManager::Instance->canShiftGears)
    return false;
  if (carController->currentGear >= carController->totalGears - 1) return false;
  carController->StartRoutine(carController->ChangingGear(carController->currentGear + 1, !didCrash));
  // A shift made too early or too late still changes gear but earns nothing.
  switch (GetShiftQuality(carController->engineRPM, carController->maxEngineRPM)) {
    case ShiftQuality::PerfectShift:
      score += 50;
      break;
    case ShiftQuality::GoodShift:
      score += 25;
      break;
    default:
      break;
  }
  return true;
}

bool DR_Car::ShiftDown() {
  if (!carController || carController->changingGear || !GameManager::Instance || !GameManager::Instance->canShiftGears)
    return false;
  if (carController->currentGear <= 0) return false;
  carController->StartRoutine(carController->ChangingGear(carController->currentGear - 1, !didCrash));
  return true;
}

// Pays a near miss in points and nitro: 15 percent of the tank, capped at full, so 90 of 100
// becomes 100. The pending score is cleared so that it is paid once; s is a copy and keeps the
// amount.
void DR_Car::AvoidAccidentScore(int s) {
  scoreToAdd = 0;
  score += s;
  if (carController)
    carController->NoS =
        std::min(carController->NoS + 0.15f * carController->nitrosCapacity, carController->nitrosCapacity);
}

Vec3 DR_Car::ScanOrigin() const { return node.Position() + node.Up() * BodyHeight; }

// Null without a follower or a spline, or when the follower's point is not on the spline. A
// non-null result therefore also proves splineFollower valid, which the junction methods rely on.
const SplinePoint* DR_Car::CurrentWaypoint() const {
  if (!splineFollower || !splineFollower->spline || !splineFollower->spline->Has(splineFollower->currentPoint))
    return nullptr;
  return &splineFollower->spline->Point(splineFollower->currentPoint);
}

Vec3 DR_Car::RoadDirection() const {
  if (!splineFollower || !splineFollower->spline) return node.Forward();
  return splineFollower->spline->Direction(splineFollower->currentPoint, splineFollower->reverse);
}

Vec2 DR_Car::LaneRange() const {
  const SplinePoint* at = CurrentWaypoint();
  return at ? Vec2(at->LowestLane(), at->HighestLane()) : Vec2(-2, 1);
}

void DR_Car::SetOffset(float lane) {
  if (!splineFollower) return;
  const float size = GameManager::Instance ? GameManager::Instance->laneSize : 5;
  // The half lane aims at the lane's middle: with 5 m lanes, lane 1 gives 7.5 m and lane -2 gives
  // -7.5 m. A fraction slides between the middles, 0.5 giving 5 m.
  splineFollower->pointOffset = {lane * size + size * 0.5f, 0, 0};
}

void DR_Car::Move(Vec3 point) {
  if (point != targetPoint) {
    if (splineFollower) {
      // Distance is the sum of the follower's steps along the road, not of the car's own movement.
      // Nothing is added while the last noted segment and point are both 0.
      if (lastSeg_ != 0 || lastPoint_ != 0) distanceCovered += glm::distance(splineFollower->Position(), lastPos_);
      lastSeg_ = splineFollower->segment;
      lastPoint_ = splineFollower->currentPoint;
      lastPos_ = splineFollower->Position();
    }
    targetPoint = point;
  }
  if (!carController) return;
  const Vec3 towards = point - node.Position();
  const Vec3 d = glm::length(towards) > 1e-4f ? glm::normalize(towards) : node.Forward();
  // The dot product is 0 for a point straight ahead and positive for one to the right, so its sign
  // turns the wheel the right way; the clamp holds the steering to 0.75 either way.
  carController->steerInput = std::clamp(STEER_MULTIPLAYER * glm::dot(d, node.Right()), -0.75f, 0.75f);
  if (!GameInstance::playerSettings.gasPedal) carController->gasInput = 1;
}

void DR_Car::CalculateScores() {
  if (!splineFollower || gotHitWithinTime) return;
  for (const bool right : {true, false}) {
    // A pass disarms its side until ArmSide arms it again, so one vehicle is not scored on each
    // frame that it stays alongside.
    bool& armed = right ? checkRightScore : checkLeftScore;
    if (!armed) continue;
    const Vec3 axis = right ? node.Right() : -node.Right();
    const auto hit = Physics::Raycast(ScanOrigin(), axis, 2.4f);
    if (!hit || !hit->rigidbody || !CheckHitScore(*hit)) continue;
    armed = false;
    StartRoutine(ArmSide(right));
  }
}

Routine DR_Car::ArmSide(bool right) {
  co_await Seconds(0.65f);
  (right ? checkRightScore : checkLeftScore) = true;
  // A collision during the wait sets scoreToAdd to 0, so a near miss that ends in contact pays
  // nothing.
  if (scoreToAdd != 0) AvoidAccidentScore(scoreToAdd);
}

bool DR_Car::CheckHitScore(const RaycastHit& hit) {
  // Below 0.4 the car points more than about 66 degrees off the road, so spinning past something
  // does not count.
  if (glm::dot(RoadDirection(), node.Forward()) < 0.4f) return false;
  const Ref<Node> other = hit.rigidbody ? Ref<Node>(hit.rigidbody->node) : Ref<Node>{};
  if (!other || other->Find<DR_Car>()) return false;
  if (hit.rigidbody && rigidbody_) {
    const Vec3 vo = hit.rigidbody->velocity, vs = rigidbody_->velocity;
    const float so = glm::length(vo), ss = glm::length(vs);
    // Something at least 10 faster and going roughly the same way is overtaking this car, which
    // earns nothing. The tests for zero come before the divisions they guard.
    if (so >= ss + 10 && so > 0 && ss > 0 && glm::dot(vo / so, vs / ss) >= 0.4f) return false;
  }
  const float distance = glm::distance(node.Position(), other->Position());
  // Closer pays more: 2 m gives 40 points and 3 m gives 26. The distance runs between the two
  // nodes' positions, not their surfaces.
  scoreToAdd = distance > 0 ? static_cast<int>(80 / distance) : 80;
  return true;
}

void DR_Car::CheckFaults() {
  if (!carController || stalling_) return;
  const float dt = Time::Delta();
  const VKT_CarControllerV3& c = *carController;
  // Strain is counted in seconds. Revs within 750 of the maximum push faultDegree up towards 5,
  // except in top gear; once they drop, it returns to 0 at the same rate.
  if (c.engineRPM > c.maxEngineRPM - 750) {
    if (faultDegree < 5 && c.currentGear != c.totalGears - 1) faultDegree += dt;
  } else if (faultDegree > 0) {
    faultDegree -= dt;
  }
  // The other direction: under 2500 revs in a gear above the first, the value falls, and after
  // about 5 s from 0 it passes -5 and the engine stalls.
  if (c.engineRPM < 2500) {
    if (faultDegree > -5 && c.currentGear != 0) faultDegree -= dt;
  } else if (faultDegree < 0) {
    faultDegree += dt;
  }
  if (faultDegree < -5) StartRoutine(StallEngine());
}

Routine DR_Car::StallEngine() {
  // Keeps CheckFaults from starting a second stall, which would save the raised drag as the normal
  // one.
  stalling_ = true;
  if (dynamic_cast<PlayerCar*>(this) && DR_Canvas::Instance)
    DR_Canvas::Instance->GearTextAnimation(Translation::Get("stall"), "", true);
  faultDegree = 0;
  const float drag = rigidbody_ ? rigidbody_->drag : 0;
  if (rigidbody_) Animate(rigidbody_->drag).To(3, 0.4f);
  if (GameManager::playerCar().Get() == this && DragAudioManager::instance)
    DragAudioManager::instance->PlayEngineStall();
  for (float timer = 0; timer < STALL_DELAY; timer += Time::Delta()) {
    faultDegree = 0;
    co_await NextFrame();
  }
  if (carController) carController->currentGear = 0;
  if (rigidbody_) rigidbody_->drag = drag;
  stalling_ = false;
}

void DR_Car::ControlNOS() {
  if (!carController) return;
  // Each hit on another body within 10 m ahead adds 5 nitro a second, so following closely fills
  // the tank, and two hits fill it at 10 a second. The car's own parts are skipped, since the ray
  // starts at the car itself.
  for (const RaycastHit& hit : RaycastAll(ScanOrigin(), node.Forward(), 10)) {
    if (!hit.rigidbody || Within(hit.rigidbody->node, node)) continue;
    carController->NoS += 5 * Time::Delta();
  }
}

void DR_Car::NOSEffect() {
  if (!carController) return;
  const float dt = Time::Delta();
  // Boost rests at 1 and goes up to 2.5, so 1.5 marks real use: a nitro area held at half gives
  // 1.25 and shows no effect.
  const bool boosting =
      carController->boostInput > 1.5f && carController->_gasInput() >= 0.8f && carController->NoS > 5;
  for (const Ref<Node>& trail : NOSTrails_) {
    if (!trail) continue;
    for (const Ref<Trail>& line : trail->FindAllInChildren<Trail>(Search::All)) {
      if (boosting) {
        trail->SetActive(true);
        line->time = 0.5f;
      } else {
        // The streaks shrink from 0.5 to 0 in about 1.3 s; their node stays active so that the
        // shrinking can be seen.
        line->time = std::clamp(line->time - 0.375f * dt, 0.f, 0.5f);
      }
    }
  }
  // The lens and the frost belong to the local screen, so other cars stop here.
  if (GameManager::playerCar().Get() != this) return;
  if (const Ref<Camera> camera = Camera::Main())
    camera->fieldOfView = std::clamp(camera->fieldOfView + (boosting ? 40.f : -15.f) * dt, 60.f, 90.f);
  if (frostImage) frostImage->color.a = std::clamp(frostImage->color.a + (boosting ? 8.f : -8.f) * dt, 0.f, 0.8f);
}

void DR_Car::OnCollisionEnter(const Collision& collision) {
  if (collision.rigidbody) {
    // Touching any body forfeits the near miss waiting in ArmSide, and the flag holds off new ones
    // for a moment.
    scoreToAdd = 0;
    gotHitWithinTime = true;
    StartRoutine(ResetGotHit());
  }
  if (collision.contacts.empty() || finished) return;
  const Vec3 toContact = collision.contacts.front().point - node.Position();
  // A crash needs an impact faster than 15 and a contact within 60 degrees of straight ahead; a
  // knock from the side or behind leaves the car driving.
  if (glm::length(collision.relativeVelocity) > 15 && glm::length(toContact) > 0 &&
      glm::dot(glm::normalize(toContact), node.Forward()) > 0.5f) {
    CrashEffect(collision);
  }
}

Routine DR_Car::ResetGotHit() {
  co_await Seconds(1);
  gotHitWithinTime = false;
}

void DR_Car::CrashEffect(const Collision& collision) {
  if (!mine()) return;
  didCrash = true;
  if (GameManager::playerCar().Get() == this) {
    if (speedometer) speedometer->node.SetActive(false);
    if (GameManager::Instance) GameManager::Instance->noCrashes = false;
    if (DR_Canvas::Instance) DR_Canvas::Instance->CrashTextEffect();
  }
  // ResetCar returns the car to this pose, so it is taken before the push below throws the car.
  preCrashPos = node.Position();
  preCrashRot = node.Rotation();
  if (carController) carController->canControl = false;
  StartRoutine(ResetCar());
  if (!collision.contacts.empty() && rigidbody_) {
    const Vec3 n = collision.contacts.front().normal;
    const float s = carController ? std::clamp(carController->speed / 120.f, 0.f, 1.f) : 0;
    // The throw grows with speed up to 120: at 60, s is 0.5, the sideways factor 15500 and the
    // lift 152500. The lift points up whatever the contact's normal says.
    const float a = std::lerp(1000.f, 30000.f, s), b = std::lerp(5000.f, 300000.f, s);
    rigidbody_->AddForceAtPosition({n.x * a, b, n.z * a}, collision.contacts.front().point);
  }
}

Routine DR_Car::ResetCar() {
  // Real time, so it lasts as long as the player's slow motion, which is timed the same way.
  co_await RealSeconds(2.5f);
  if (rigidbody_) {
    // Kinematic while it is moved, so that forces do not act on the car before its pose and speeds
    // are set; it is released last and drops from 3 m up.
    rigidbody_->isKinematic = true;
    node.SetPose(preCrashPos + Vec3(0, 3, 0), preCrashRot);
    rigidbody_->velocity = Vec3(0);
    rigidbody_->angularVelocity = Vec3(0);
  }
  if (carController) {
    carController->canControl = true;
    carController->currentGear = 0;
    carController->NoS = carController->nitrosCapacity;
  }
  didCrash = false;
  if (rigidbody_) rigidbody_->isKinematic = false;
  if (GameManager::playerCar().Get() == this && speedometer) speedometer->node.SetActive(true);
}

void DR_Car::ResetOnLane() {
  if (finished || !rigidbody_ || !GameManager::Instance) return;
  const GameManager& game = *GameManager::Instance;
  const Vec3 along = RoadDirection();
  const Vec3 right{along.z, 0, -along.x};
  const Vec3 centre = splineFollower ? splineFollower->Position() : node.Position();
  const Vec3 side = right * (static_cast<float>(Truncated(currentLane)) * game.laneSize + game.laneSize * 0.5f);
  // Back a little from the target point, which runs ahead of the car.
  const Vec3 place = centre + side - along * (splineFollower ? splineFollower->lookAhead : 0.f);
  rigidbody_->velocity = Vec3(0);
  rigidbody_->angularVelocity = Vec3(0);
  node.SetPose(place + Vec3(0, 2, 0), LookRotation(along));
  // Drops a lane change in progress, which would steer the car away again at once.
  targetLane = Truncated(currentLane);
}

void DR_Car::OnFinish() {
  // The finish can be reported by the trigger and by CallMethod; the first report counts, so
  // bonuses are paid once.
  if (finished) return;
  const int place = racePlace ? racePlace->Place() : 0;
  constexpr int Bonus[] = {0, 1000, 500, 100};
  constexpr float Distance[] = {0, 1000000, 600000, 300000};
  if (place >= 1 && place <= 3) {
    score += Bonus[place];
    // A copy's distance comes from its owner's stream, which would overwrite anything added here.
    if (mine()) distanceCovered += Distance[place];
  }
  if (carController) {
    carController->gasInput = 0;
    if (place == 1) {
      carController->handbrakeInput = 1;
      StartRoutine(UpdateSteerValue(1));
      if (rigidbody_) rigidbody_->drag *= 5;
    } else {
      carController->brakeInput = 1;
      if (rigidbody_) rigidbody_->drag *= 10;
    }
  }
  finished = true;
  if (GameManager::playerCar().Get() == this && speedometer) speedometer->node.SetActive(false);
  // Called last, because the player's version banks the score, which must include the bonus by
  // now.
  Finished();
}

Routine DR_Car::UpdateSteerValue(float value) {
  // Writes the value again each frame, because Move also writes steerInput.
  while (true) {
    if (carController) carController->steerInput = value;
    co_await NextFrame();
  }
}

void DR_Car::OnTriggerEnter(Collider& other) {
  if (other.node.name == "Finish_line") OnFinish();
}

void DR_Car::CallMethod(std::string_view name) {
  if (name == "SkipLane") SkipLane();
  if (name == "ClampLane") ClampLane();
  if (name == "CalculateLane") CalculateLane();
  if (name == "OnFinish") OnFinish();
}

void DR_Car::ChooseSubway(int index, const std::vector<Vec3>& positions) {
  // Picks the branch most nearly straight ahead. The order of positions must match the waypoint's
  // next list, since the index found in one is used in the other.
  float best = -1;
  index = 0;
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    const Vec3 towards = positions[i] - node.Position();
    const float lengthOf = glm::length(towards);
    const float dot = lengthOf > 0 ? glm::dot(node.Forward(), towards / lengthOf) : -1;
    if (dot > best) best = dot, index = i;
  }
  const SplinePoint* at = CurrentWaypoint();
  if (!at || index >= static_cast<int>(at->next.size())) return;
  splineFollower->currentPoint = at->next[index];
  splineFollower->segment = 0;
}

void DR_Car::SkipLane() {
  // Reads the lane mapping at the point being left, so it must run before the follower jumps to
  // the next one.
  CalculateLane();
  if (const SplinePoint* at = CurrentWaypoint(); at && !at->next.empty()) {
    splineFollower->currentPoint = at->next.front();
    splineFollower->segment = 0;
  }
}

void DR_Car::ClampLane() {
  // Four lanes allow -2 to 1: half the count on the left, and one less on the right because 0
  // counts there.
  if (const SplinePoint* at = CurrentWaypoint())
    targetLane = std::clamp(targetLane, -(at->laneCount / 2), at->laneCount / 2 - 1);
}

void DR_Car::CalculateLane() {
  if (!CurrentWaypoint()) return;
  if (const auto lane =
          LaneThroughJunction(*splineFollower->spline, splineFollower->currentPoint, Truncated(currentLane))) {
    // Both values are set, so the car takes its new lane number without treating it as a lane
    // change.
    targetLane = *lane;
    currentLane = static_cast<float>(*lane);
  }
}

void DR_Car::OnPhysicsStep() {
  // Until the first sample arrives there is no received pose to follow, and the car stays where it
  // is.
  if (!Rooms::InRoom() || mine() || !sampled_ || !carController) return;
  FollowSample(node, correctPlayerPos_, correctPlayerRot_, carVelocity_, Time::Now() - updateTime_, Time::Step,
               following_);
  received_.ApplyTo(*carController);
}

void DR_Car::WriteState(StateWriter& state) {
  if (!carController) return;
  const VKT_CarControllerV3& c = *carController;
  const Vec3 velocity = rigidbody_ ? rigidbody_->velocity : Vec3(0);
  // ReadState takes the values in this same order, so both must change together.
  state.Write(c.gasInput, c.brakeInput, c.steerInput, c.handbrakeInput, c.boostInput, c.clutchInput, c.idleInput,
              c.currentGear, c.direction, c.changingGear, node.Position(), node.Rotation(), velocity, c.speed,
              distanceCovered);
}

void DR_Car::ReadState(StateReader& state) {
  // Read into locals first, so that a failed read leaves the last good sample in use. The speed is
  // not kept, but has to be read because the distance follows it.
  DrivingInputs in;
  Vec3 position{0}, velocity{0};
  Quat rotation{};
  float speed = 0, distance = 0;
  if (!state.Read(in.gas, in.brake, in.steer, in.handbrake, in.boost, in.clutch, in.idle, in.gear, in.direction,
                  in.changingGear, position, rotation, velocity, speed, distance))
    return;
  received_ = in;
  correctPlayerPos_ = position;
  correctPlayerRot_ = rotation;
  carVelocity_ = velocity;
  distanceCovered = distance;
  updateTime_ = Time::Now();
  sampled_ = true;
}

Routine DR_Car::DestroyLater(Ref<Node> other, float seconds) {
  co_await Seconds(seconds);
  if (other) other->Destroy();
}

// The player's driver.

int PlayerCar::steerInput() {
  const float s = DR_SteerInputManager::Instance ? DR_SteerInputManager::Instance->steerInput() : 0;
  const int lane = static_cast<int>(currentLane);
  if (s >= 0.2f) {
    // Steering by hand drags the target lane along, so that on release the car keeps the lane it
    // is in instead of returning to an older target.
    targetLane = lane;
    return 1;
  }
  if (s <= -0.2f) {
    targetLane = lane;
    return -1;
  }
  return targetLane > lane ? 1 : targetLane < lane ? -1 : 0;
}

void PlayerCar::SetupCar() {
  if (!mine()) return;
  vktCamera = Scene::Find<VKT_Camera>();
  if (vktCamera) vktCamera->SetPlayerCar(node);
  if (DR_Canvas::Instance) DR_Canvas::Instance->SetCar(*this);
  if (racePlace) racePlace->node.SetActive(false);
}

void PlayerCar::OnUpdate() {
  // After the finish the camera must be left alone as well: the writes below would undo the
  // pull-back that Finished and GameOver animate.
  if (!mine() || finished) return;
  DR_Car::OnUpdate();
  if (!vktCam || !carController) return;
  const bool long6 = !carController->ExtraRearWheelsCollider.empty();
  vktCam->TPSHeight = long6 ? 1.4f : 1.3f;
  vktCam->TPSDistance = long6 ? 5.f : 3.5f;
}

bool PlayerCar::ShiftUp() {
  const bool shifted = DR_Car::ShiftUp();
  if (shifted && DR_Canvas::Instance && carController)
    DR_Canvas::Instance->ChangeGearUI(carController->engineRPM, carController->maxEngineRPM);
  return shifted;
}

void PlayerCar::AvoidAccidentScore(int s) {
  DR_Car::AvoidAccidentScore(s);
  if (GameManager::playerCar().Get() == this && DragAudioManager::instance) DragAudioManager::instance->PlayWoosh();
  if (DR_Canvas::Instance) DR_Canvas::Instance->ScoreEffect(Translation::Localize("Avoid Accident!"), s);
}

void PlayerCar::HandleInputs() {
  if (!carController) return;
  VKT_CarControllerV3& c = *carController;
  if (DR_Canvas::Instance && DR_Canvas::Instance->gas && DR_Canvas::Instance->gas->node.IsActive())
    c.gasInput = DR_Canvas::Instance->gas->input;
  if (!GameManager::Instance || !GameManager::Instance->canShiftGears) return;
  // Idle throttle fades as the engine comes up to speed: 0.5 at half of minEngineRPM, and 0 from
  // minEngineRPM on.
  c.idleInput = c.engineRunning ? std::lerp(1.f, 0.f, std::clamp(c.engineRPM / c.minEngineRPM, 0.f, 1.f)) : 0;
  if (Input::WasPressed(Key::Shift)) ShiftUp();
  if (Input::WasPressed(Key::Ctrl)) ShiftDown();

  // Nitro: F, or the nitro areas.
  const DR_Canvas* hud = DR_Canvas::Instance.Get();
  // The key goes before the first area, and that before the second. An area pressed lightly still
  // gives the resting value: 0.3 gives 0.75, raised to 1, while 0.8 gives 2.
  if (Input::IsHeld(Key::F)) {
    c.boostInput = 2.5f;
  } else if (hud && hud->NOSInput && hud->NOSInput->pressing) {
    c.boostInput = std::clamp(hud->NOSInput->input * 2.5f, 1.f, 2.5f);
  } else if (hud && hud->NOSInput2 && hud->NOSInput2->pressing) {
    c.boostInput = std::clamp(hud->NOSInput2->input * 2.5f, 1.f, 2.5f);
  } else {
    c.boostInput = 1;
  }
  if (splineFollower) lastClampValues = LaneRange();
  currentLane =
      std::clamp(currentLane + 0.13f * static_cast<float>(steerInput()), lastClampValues.x, lastClampValues.y);
  // Steering moves currentLane by 0.13 a frame, so a lane takes about 8 frames. On release the
  // offset falls back to the whole lane: at 1.4 the car aims for the middle of lane 1, while
  // currentLane keeps 1.4 for the next press.
  if (splineFollower) SetOffset(steerInput() != 0 ? currentLane : static_cast<float>(static_cast<int>(currentLane)));
  if (Input::WasPressed(Key::Q) && vktCamera) vktCamera->ChangeCamera();
  // Comes after the pedal is read and so decides: while the body is held on the grid the gas is 0,
  // unless X is held.
  if (Input::IsHeld(Key::X)) {
    c.gasInput = 1;
  } else if (const Ref<Rigidbody> body = Find<Rigidbody>(); body && body->constraints != FreezeNone) {
    c.gasInput = 0;
  }
  if (Input::WasPressed(Key::R)) c.DuvaZudoResetCar();
}

void PlayerCar::CrashEffect(const Collision& collision) {
  DR_Car::CrashEffect(collision);
  if (const Ref<Node> other = collision.OtherNode(); other && other->Find<TrafficCar>())
    StartRoutine(DestroyLater(other, 2));
  if (!mine()) return;
  StartRoutine(CrashSlowMotion());
  if (carController) carController->StartRoutine(carController->ChangingGear(0, true));
}

Routine PlayerCar::CrashSlowMotion() {
  // The scale acts on the whole game, so it is put back below; 2.5 s of real time make 1 s of game
  // time.
  Time::SetScale(0.4f);
  if (vktCamera) vktCamera->Place(node.Position() + node.Forward() * 50.f + Vec3(0, 10, 0));
  co_await RealSeconds(2.5f);
  Time::SetScale(1);
}

void PlayerCar::Finished() {
  if (!mine()) return;
  if (GameManager::Instance) GameManager::Instance->gameOver = true;
  // The score is banked at the finish, whatever the place.
  Wallet::Add(Currency::Coins, score);
  GameInstance::SaveStats();
  if (vktCamera) {
    const float distance = vktCamera->TPSDistance;
    Animate(vktCamera->TPSDistance).To(distance * 5, 5).After(0.5f);
  }
  if (DR_Canvas::Instance) DR_Canvas::Instance->GameOver();
}

// A computer's driver.

void AICar::SetupShifts() {
  if (!carController) return;
  const int top = static_cast<int>(carController->maxEngineRPM);
  // Below 6500 revs the upshift's window from 5000 would be empty: it then starts just under the downshift's, which
  // stays above it.
  const int low = std::min(5000, top - 1501);
  RandomGenerator& rng = GameInstance::Rng();
  // At 8000 revs the upshift is drawn from 5000 to 6500 and the downshift from 6500 to 8000; at
  // 6000, low becomes 4499. HandleInputs draws again after each shift, so the gear changes vary.
  shiftUpRPM = rng.Range(low, top - 1500);
  shiftDownRPM = rng.Range(top - 1500, top);
}

void AICar::HandleInputs() {
  if (!carController || !carController->canControl) return;
  // Move opens the throttle just when the pedal option is off, so with the option on a computer
  // has to do it here.
  if (GameInstance::playerSettings.gasPedal) carController->gasInput = 1;
  const int lane = static_cast<int>(currentLane);
  steerInput = targetLane > lane ? 1.f : targetLane < lane ? -1.f : 0.f;
  if (const SplinePoint* at = CurrentWaypoint()) halfLaneCount = static_cast<float>(at->laneCount / 2);
  currentLane = std::clamp(currentLane + steerInput * steerMultiplier, -halfLaneCount, halfLaneCount - 1);
  if (splineFollower) SetOffset(steerInput != 0 ? currentLane : static_cast<float>(static_cast<int>(currentLane)));
  // Back to a whole number, because the traffic check compares lanes for equality and makes no
  // decision while currentLane differs from targetLane.
  if (steerInput == 0) currentLane = static_cast<float>(static_cast<int>(currentLane));
  if (!escapeShifting) {
    // The downshift threshold is not below the upshift's, so the second branch is reached when
    // ShiftUp has refused, for instance in top gear.
    if (carController->engineRPM > static_cast<float>(shiftUpRPM) && ShiftUp()) {
      SetupShifts();
    } else if (carController->engineRPM > static_cast<float>(shiftDownRPM) && ShiftDown()) {
      SetupShifts();
    }
  }
  CalculateUsingSphereCast();
}

float AICar::EstimateCollisionTime(const Node& other) const {
  const float d = glm::distance(node.Position(), other.Position());
  const Ref<Rigidbody> own = Find<Rigidbody>();
  const float vs = own ? glm::length(own->velocity) : 0;
  if (const Ref<Rigidbody> body = other.FindInParents<Rigidbody>()) {
    const float vo = glm::length(body->velocity);
    const bool sameWay = vo > 0 && glm::dot(body->velocity / vo, node.Forward()) > 0;
    return sameWay ? d / (vo - vs) : d / (vo + vs);
  }
  return d / vs;
}

// Weighs the neighbours and picks the next lane. up is the cost of moving to the lane above, down
// of moving to the one below; each obstacle adds its weight to the way it should block, and the
// dearer way loses. With no positive cost the lane stays. The car is not steered here:
// HandleInputs follows targetLane in later frames.
void AICar::CalculateUsingSphereCast() {
  if (!GameManager::Instance) return;
  const float laneSize = GameManager::Instance->laneSize;
  float up = 0, down = 0;
  // The cheaper way becomes the dearer one.
  const auto settle = [&up, &down] {
    if (up < down) {
      up = down + 1;
    } else if (down < up) {
      down = up + 1;
    }
  };
  // Something in this car's own lane: when neither way is cheaper yet, move away from the side it is on, or, with
  // it straight ahead, up when `upWhenAhead`.
  const auto sameLane = [&](const Node& other, float w, bool upWhenAhead) {
    if (up != down) {
      settle();
      return;
    }
    const Ref<Rigidbody> body = Find<Rigidbody>();
    const Vec3 velocity = body ? body->velocity : node.Forward();
    const Vec3 heading = glm::length(velocity) > 0 ? glm::normalize(velocity) : node.Forward();
    const Vec3 right{heading.z, 0, -heading.x};
    const float q = glm::dot(right, other.Position() - node.Position());
    if (q > 0.1f) {
      up += w;
    } else if (q < -0.1f) {
      down += w;
    } else {
      (upWhenAhead ? up : down) += w;
    }
  };
  const float m = currentLane;
  for (const Ref<Collider>& collider : Physics::OverlapSphere(targetPoint, laneSize * 4, MaskOf(14) | MaskOf(16))) {
    if (!collider || Within(collider->node, node)) continue;
    const float t = std::max(EstimateCollisionTime(collider->node), 0.01f);
    // The weight is the inverse of the time left: 2 s weighs 0.5, and 0.01 s weighs 100. A time
    // that is not finite, as when the speeds give a divisor of 0, weighs nothing.
    const float w = std::isfinite(t) ? std::min(1 / t, 100.f) : 0;
    if (const Ref<TrafficCar> traffic = collider->node.FindInParents<TrafficCar>()) {
      const int c = traffic->currentLane();
      if (m != static_cast<float>(c)) continue;
      // In the outermost lanes, 1 and -2, one way remains, so the other gets the cost and the
      // search ends.
      if (m == 1) {
        up += w;
        break;
      }
      if (m == -2) {
        down += w;
        break;
      }
      sameLane(collider->node, w, m >= 0);
    } else if (const Ref<DR_Car> car = collider->node.FindInParents<DR_Car>()) {
      const float o = car->currentLane;
      // A racer in the next lane makes the opposite way cheaper, even when it is skipped below.
      if (o == m + 1) down -= w;
      if (o == m - 1) up -= w;
      const bool faster = car->carController && carController && car->carController->speed > carController->speed;
      if (!faster && glm::distance(car->node.Position(), node.Position()) >= 5) continue;
      if (o != m) continue;
      if (const SplinePoint* at = CurrentWaypoint()) {
        if (m == static_cast<float>(at->HighestLane())) {
          up += w;
          break;
        }
        if (m == static_cast<float>(at->LowestLane())) {
          down += w;
          break;
        }
      }
      sameLane(collider->node, w, m == 0);
    }
  }
  if (!carController) return;
  const bool ahead = glm::dot(node.Forward(), targetPoint - node.Position()) > 0.4f;
  const bool straight = carController->steerInput > -0.1f && carController->steerInput < 0.1f;
  // A new lane is chosen between lane changes, with the wheel nearly straight and the target point
  // ahead; deciding in mid-change could make the car swing back and forth.
  if (!ahead || !straight || currentLane != static_cast<float>(targetLane)) return;
  if (up != down) {
    escapeShifting = false;
  } else if (up > 0 || down > 0) {
    // Equal costs mean neither side is better, so the car tries a lower gear, and HandleInputs
    // leaves the gears alone until the costs differ.
    escapeShifting = true;
    ShiftDown();
  }
  // With up at 0.5 and down at 0.2 the car goes to the lane below; a tie goes there too.
  if (up > 0 || down > 0) targetLane = static_cast<int>(currentLane) + (down > up ? 1 : -1);
}

void AICar::CrashEffect(const Collision& collision) {
  // Replaces the base version without calling it, so a computer's car keeps control and is not
  // reset after a crash; the traffic car it struck is removed instead.
  if (const Ref<Node> other = collision.OtherNode(); other && other->Find<TrafficCar>())
    StartRoutine(DestroyLater(other, 2));
}

}  // namespace tavix
