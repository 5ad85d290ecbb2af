/*
 * Drives one car on a rigid body. Waking collects the wheels and applies a preset, starting builds
 * the gear curves, sounds, sparks and jointed body, and each physics step turns the inputs into
 * torque, braking and steering on the wheel colliders. Within a step, GearBox, Clutch and
 * RevLimiter set idleInput, clutchInput and cutGas before Engine reads them, while they themselves
 * work from the speed and revs Engine left in the step before. Gear changes and engine starts run
 * as routines alongside, marked by changingGear and engineStarting. Collisions dent the body
 * meshes, and Repair eases them back frame by frame.
 */
#include "game/vehicle/controller/vkt_car_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/lane/dr_car.h"
#include "game/shell/game_instance.h"
#include "game/shell/game_settings.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/controller/vkt_create_audio_source.h"
#include "game/vehicle/telemetry/vkt_telemetry.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "game/world/lights/splasher.h"
#include "game/world/start_weather.h"
#include "platform/input.h"
#include "platform/joint.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace tavix {
namespace {

using Preset = VKT_Settings::BehaviorType;

// Throws instead of returning null, because the constructor initialises settings_ straight from
// the result and the methods below use it without a check.
VKT_Settings& RequiredSettings() {
  VKT_Settings* settings = VKT_Settings::Instance();
  if (!settings) throw std::runtime_error("A car needs the shared settings at VKTAssets/VKT_Settings");
  return *settings;
}

bool DragRace() { return GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE; }

/// Yaw in degrees, 0..360.
float Yaw(const Node& node) {
  // Brings negative angles into the range: -90 becomes 270.
  const float yaw = node.EulerAngles().y;
  return yaw < 0 ? yaw + 360 : yaw;
}

/// A curve through the points, flat at each one, or with `slopes` as steep as the line between its neighbours (at an
/// end, as the line to the one neighbour).
Curve KeyedCurve(std::initializer_list<Vec2> points, bool slopes) {
  const std::vector<Vec2> at(points);
  Curve curve;
  for (std::size_t i = 0; i < at.size(); ++i) {
    // At either end the point stands in for its own missing neighbour. With slopes, the points (0,
    // 0), (200, 0.25) and (250, -1) give the middle one (-1 - 0) / (250 - 0) = -0.004. The test on
    // x below also prevents a division by zero for a single point or two with the same x.
    const Vec2 before = at[i == 0 ? 0 : i - 1], after = at[std::min(i + 1, at.size() - 1)];
    const float slope = slopes && after.x > before.x ? (after.y - before.y) / (after.x - before.x) : 0;
    curve.AddKey({at[i].x, at[i].y, slope, slope});
  }
  return curve;
}

}  // namespace

VKT_CarControllerV3::VKT_CarControllerV3() : settings_(RequiredSettings()) {}

// The throttle as the drivetrain sees it, 0 to 1. It is 0 during a gear change, while the limiter
// cuts the gas, or with fuelInput at 0.25 or below. In a full automatic the pedals swap in
// reverse, so the brake pedal drives the car backwards and _brakeInput takes the gas pedal.
float VKT_CarControllerV3::_gasInput() const {
  if (fuelInput <= 0.25f) return 0;
  if (changingGear || cutGas) return 0;
  if (automaticGear && !semiAutomaticGear) return Clamp01(direction == -1 ? brakeInput : gasInput);
  return Clamp01(gasInput);
}

// The counterpart of _gasInput: in a full automatic the gas pedal brakes while the car is in
// reverse. There the limiter's cut also releases the brakes; with manual or semi-automatic gears
// the brake pedal is read directly.
float VKT_CarControllerV3::_brakeInput() const {
  if (automaticGear && !semiAutomaticGear) {
    if (cutGas) return 0;
    return Clamp01(direction == 1 ? brakeInput : gasInput);
  }
  return Clamp01(brakeInput);
}

// A factor on the motor torque, so "no boost" is 1 and not 0. The nitro needs more than 5 left in
// the tank, at least half gas and a forward gear.
float VKT_CarControllerV3::_boostInput() const {
  if (!tafjeerMap && InBurnOutArea) return 1;
  if (useNOS && NoS > 5 && _gasInput() >= 0.5f && direction != -1) return boostInput;
  return 1;
}

void VKT_CarControllerV3::OnWake() {
  Time::SetStep(settings_.fixedTimeStep);
  // Used without a check from here on, so the car's own node must carry a Rigidbody.
  rigid = node.Find<Rigidbody>();
  rigid->maxAngularVelocity = settings_.maxAngularVelocity;
  rigid->drag = 0.05f;
  rigid->angularDrag = 0.5f;

  allWheelColliders = node.FindAllInChildren<VKT_WheelCollider>(Search::All);
  const Ref<Node> models[4] = {FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
                               RearRightWheelTransform};
  const Ref<VKT_WheelCollider> wheels[4] = {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
                                            RearRightWheelCollider};
  Vec3* originals[4] = {&originalFrontLeftWheelColliderLocalPosition, &originalFrontRightWheelColliderLocalPosition,
                        &originalRearLeftWheelColliderLocalPosition, &originalRearRightWheelColliderLocalPosition};
  // The three arrays share one order: front left, front right, rear left, rear right. The position
  // stored for each wheel is the one UpdateTrackWidth later measures its offsets from.
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]) continue;
    wheels[i]->wheelModel = models[i];
    *originals[i] = wheels[i]->node.LocalPosition();
  }
  for (std::size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i) {
    // Only extra wheels with a model at the same index are recorded, so the list of positions can
    // be shorter than the list of wheels.
    if (i < ExtraRearWheelsTransform.size()) {
      originalExtraRearWheelColliderLocalPositions.push_back(ExtraRearWheelsCollider[i]->node.LocalPosition());
      ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
    }
  }
  // Engine recomputes steerAngle from the speed in each step, so the full angle has to be kept
  // apart.
  orgSteerAngle = steerAngle;
  m_colliders = node.FindAllInChildren<Collider>(Search::All);
  allAudioSources = node.AddChild("All Audio Sources");
  allContactParticles = node.AddChild("All Contact Particles");

  // Computer drivers get the Fun preset whatever the settings say, and below they are held in
  // drive mode with a high-speed steering angle of 40 to 60 degrees.
  ApplyPreset(AIController ? Preset::Fun : settings_.behaviorType, true);
  if (AIController) {
    straight = true;
    for (auto& wheel : allWheelColliders) wheel->straight = true;
    highspeedsteerAngle = Clamp(highspeedsteerAngle, 40, 60);
  }
  tafjeerMap = Scene::Name() == "Tafjeer";
  isMainMenu = Scene::Name() == "MainMenu";
  applyEngineTorqueToExtraRearWheelColliders = tafjeerMap;
  useRevLimiter = !tafjeerMap;
  // Raised before OnStart builds the gear curves, so the gears are spread over the higher top
  // speed.
  if (tafjeerMap) maxspeed *= 1.75f;
  duvaZudo = DragRace();
  NoS = nitrosCapacity;
}

// Adjusts the car's own values to a handling style. The anti-roll bars are only ever raised by the
// styles, so a stiffer car keeps its stiffness, and Clamp moves a value only when it lies outside
// the style's range. With resetAntiRoll false, as when switching between drive and drift, the bars
// are not put back to their common values.
void VKT_CarControllerV3::ApplyPreset(Preset preset, bool resetAntiRoll) {
  switch (preset) {
    case Preset::Simulator:
      antiRollFrontHorizontal = std::max(antiRollFrontHorizontal, 2500.f);
      antiRollRearHorizontal = std::max(antiRollRearHorizontal, 2500.f);
      break;
    case Preset::Racing:
    case Preset::SemiArcade:
      if (preset == Preset::SemiArcade) ABS = TCS = ESP = false;
      steeringHelper = tractionHelper = true;
      steerHelperStrength = Clamp(steerHelperStrength, 0.25f, 1);
      antiRollFrontHorizontal = std::max(antiRollFrontHorizontal, 10000.f);
      antiRollRearHorizontal = std::max(antiRollRearHorizontal, 10000.f);
      break;
    case Preset::Drift:
      ABS = TCS = ESP = steeringHelper = tractionHelper = false;
      highspeedsteerAngle = Clamp(highspeedsteerAngle, 40, 60);
      // The upper bound is at least 100, so the range stays valid for a car whose maxspeed is
      // lower than that.
      highspeedsteerAngleAtspeed = Clamp(highspeedsteerAngleAtspeed, 100, std::max(100.f, maxspeed));
      applyCounterSteering = true;
      gearShiftingDelay = Clamp(gearShiftingDelay, 0, 0.15f);
      break;
    case Preset::Fun:
      ABS = TCS = ESP = steeringHelper = false;
      tractionHelper = true;
      highspeedsteerAngle = Clamp(highspeedsteerAngle, 40, 60);
      highspeedsteerAngleAtspeed = Clamp(highspeedsteerAngleAtspeed, 100, std::max(100.f, maxspeed));
      gearShiftingDelay = Clamp(gearShiftingDelay, 0, 0.1f);
      break;
    case Preset::Custom:
      TCS = false;
      break;
  }
  if (resetAntiRoll) {
    antiRollFrontHorizontal = antiRollRearHorizontal = 5000;
    antiRollVertical = 500;
  }
}

void VKT_CarControllerV3::OnStart() {
  if (autoGenerateGearCurves) TorqueCurve();
  // Water thrown up at the wheels in rain.
  if (!isMainMenu && StartWeather::ChosenWeather() == GameWeather::Rain) node.Add<SplasherSpawner>().carScript = this;
  // The engine's own loops, then the shared car sounds, kept on the holder of the car's sources.
  engineSoundOn = NewAudioSource("Engine Sound On AudioSource", 5, 100, 0, engineClipOn, true, true, false);
  engineSoundOff = NewAudioSource("Engine Sound Off AudioSource", 5, 100, 0, engineClipOff, true, true, false);
  engineSoundIdle = NewAudioSource("Engine Sound Idle AudioSource", 5, 100, 0, engineClipIdle, true, true, false);
  windSound = NewAudioSource("Wind Sound AudioSource", 5, 10, 0, settings_.windClip, true, true, false);
  brakeSound = NewAudioSource("Brake Sound AudioSource", 5, 10, 0, settings_.brakeClip, true, true, false);
  reversingSound = NewAudioSource("Reverse Sound AudioSource", 5, 10, 0, settings_.reversingClip, true, false, false);
  // The nitro and blow-off sources exist only with the matching equipment, which is why later code
  // tests them for null before use.
  if (useNOS) NOSSound = NewAudioSource("NOS Sound AudioSource", 5, 10, 1, settings_.NOSClip, true, false, false);
  if (useNOS || useTurbo) {
    const auto& clips = settings_.blowoutClip;
    // With no blowout clips the source gets an empty clip; the index is drawn only when the list
    // has entries.
    const Clip blow = clips.empty() ? Clip{} : clips[Random().Range(0, static_cast<int>(clips.size()))];
    blowSound = NewAudioSource("NOS Blow", 3, 10, 4, blow, false, false, false);
  }
  if (useTurbo) {
    turboSound = NewAudioSource("Turbo Sound AudioSource", 5, 100, 0, settings_.turboClip, true, true, false);
    // Only the whistle of the turbo, not its rumble.
    VKT_CreateAudioSource::NewHighPassFilter(turboSound.Get(), 10000, 2);
  }
  // The sparks are made once and reused by CollisionParticles, so a crash creates no particle
  // systems. They start silent: neither emitting nor playing when enabled.
  for (int i = 0; i < maximumContactSparkle; ++i) {
    Node& holder = allContactParticles->AddChild("Contact Sparkle");
    ParticleSettings sparks = settings_.contactParticles;
    sparks.emitting = false;
    // A shower for each blow, not a fountain that runs on, so that the pool is free again for the next one.
    sparks.duration = std::min(sparks.duration, 0.3f);
    sparks.playOnEnable = false;
    contactSparkeList.push_back(holder.Add<ParticleSystem>(sparks));
  }
  if (settings_.runEngineAtAwake) EnsureEngineRunning();
  ChassisJoint();
  if (COM) rigid->SetCenterOfMass(node.PointToLocal(COM->Position()));
  originalCarMass = rigid->mass;
  node.Add<VKT_Telemetry>();
}

void VKT_CarControllerV3::OnEnable() { StartRoutine(ReEnable()); }

Routine VKT_CarControllerV3::ReEnable() {
  // Switched on again, the car settles on its centre of mass, its body hangs straight and still on the chassis joint,
  // and no gear change is left half done. The joint is held here rather than looked up: a car switched off halfway
  // through this leaves it switched off, and it is switched on again next time.
  if (!chassis) co_return;
  // The car can be enabled before OnStart has built the joint, so this waits until the chassis
  // hangs on it.
  co_await Until([this] { return chassisJoint_ && chassis->IsWithin(chassisJoint_->node); });
  chassisJoint_->SetEnabled(false);
  // The joint stays off for one physics step, then comes back on with the body in its rest pose.
  co_await NextPhysicsStep();
  if (chassisJoint_) chassisJoint_->SetEnabled(true);
  if (COM && rigid) rigid->SetCenterOfMass(node.PointToLocal(COM->Position()));
  changingGear = false;
}

namespace {

/// The same shape, on another node.
void CopyCollider(const Collider& from, Node& to) {
  // Stays null for a shape other than the four below; then nothing is added and the function
  // returns before touching it.
  Collider* copy = nullptr;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&from)) {
    auto& made = to.Add<BoxCollider>();
    made.center = box->center;
    made.size = box->size;
    copy = &made;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&from)) {
    auto& made = to.Add<SphereCollider>();
    made.center = sphere->center;
    made.radius = sphere->radius;
    copy = &made;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&from)) {
    auto& made = to.Add<CapsuleCollider>();
    made.center = capsule->center;
    made.radius = capsule->radius;
    made.height = capsule->height;
    made.direction = capsule->direction;
    copy = &made;
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&from)) {
    auto& made = to.Add<MeshCollider>();
    made.mesh = mesh->mesh;
    made.convex = mesh->convex;
    copy = &made;
  }
  if (!copy) return;
  // What the shapes have in common is copied once here, after the branch that made the collider.
  copy->isTrigger = from.isTrigger;
  copy->material = from.material;
}

}  // namespace

// Separates what collides from what sways. Solid shapes are copied to a "Colliders" node fixed to
// the car, the visible chassis is hung on a sprung joint, and its own colliders are then
// destroyed. The copying has to come first, since it reads the colliders that the last line
// removes.
void VKT_CarControllerV3::ChassisJoint() {
  if (!chassis) return;
  // The body's shape stays fixed to the car: what collides in the chassis is copied out of it before it sways.
  Node& colliders = node.AddChild("Colliders");
  std::vector<Ref<Node>> solids;
  for (const Ref<Collider>& solid : chassis->FindAllInChildren<Collider>()) {
    if (solid->isTrigger || solid->node.name.find("Interior") != std::string::npos) continue;
    // A node with several colliders turns up once for each of them; it is listed once, and the
    // loop below then copies all its colliders together.
    if (std::find(solids.begin(), solids.end(), Ref<Node>(solid->node)) == solids.end())
      solids.emplace_back(solid->node);
  }
  for (const Ref<Node>& source : solids) {
    Node& copy = colliders.AddChild(source->name);
    copy.SetPose(source->Position(), source->Rotation());
    // Local scale is relative to the parent, so the holder's scale is divided out to give the copy
    // the world scale of its source.
    copy.SetLocalScale(source->Scale() / colliders.Scale());
    for (const Ref<Collider>& part : source->FindAll<Collider>()) CopyCollider(*part, copy);
  }
  // The copies join the car's own colliders so that HideOwnColliders covers them too; otherwise
  // the car's casts would hit its own body.
  for (const Ref<Collider>& copied : colliders.FindAllInChildren<Collider>()) m_colliders.push_back(copied);
  const Template recipe = Resources::LoadTemplate("VKTAssets/Chassis Joint");
  if (!recipe) {
    Log::Warning("No chassis joint: the body of the {} stays fixed on its wheels", node.name);
    return;
  }
  const Ref<Node> made = recipe.Create(node, [&](Node& built) {
    built.SetLocalPosition({});
    ConfigurableJoint& joint = built.Get<ConfigurableJoint>();
    joint.connectedBody = rigid;
    joint.lowAngularXLimit = -50;
    joint.highAngularXLimit = 50;
    joint.angularYLimit = 50;
    joint.angularZLimit = 5;
    // The same weak spring and damper on both drives pull the body back towards straight after it
    // sways.
    for (JointDrive* drive : {&joint.angularXDrive, &joint.angularYZDrive}) {
      drive->positionSpring = 200;
      drive->positionDamper = 5;
    }
    joint.centerOfMass = node.PointToLocal(built.Position() + Axis::Up);
  });
  // The body keeps its place among the car's parts, so that what looks for the car's first renderer still finds its
  // paint rather than a wheel, which the builder swaps whenever the wheels are refitted.
  if (chassis->Parent() == Ref<Node>(node)) made->SetSiblingIndex(chassis->SiblingIndex());
  chassis->SetParent(made, Keep::LocalPose);
  chassisJoint_ = made->Find<ConfigurableJoint>();
  // Left in place, these would move with the swaying body and collide beside their fixed copies.
  // Triggers and interior shapes go as well, though they were not copied.
  for (const Ref<Collider>& left : chassis->FindAllInChildren<Collider>(Search::All)) left->Destroy();
}

AudioSource& VKT_CarControllerV3::NewAudioSource(std::string name, float minDistance, float maxDistance, float volume,
                                                 Clip clip, bool loop, bool play, bool destroyAfter) {
  return VKT_CreateAudioSource::NewAudioSource(node, std::move(name), minDistance, maxDistance, volume, std::move(clip),
                                               loop, play, destroyAfter);
}

// Engine start and stop

void VKT_CarControllerV3::KillOrStartEngine() {
  // During the half second of starting, a stop can't take effect yet, so it is left to
  // KillWhenRunning; stopPending_ keeps further presses from queuing a second one.
  if (engineStarting) {
    if (!stopPending_) StartRoutine(KillWhenRunning());
    return;
  }
  if (engineRunning) {
    engineRunning = false;
    // Pedals and steering are let go and the handbrake is pulled, so a car with its engine stopped
    // doesn't drive on with its last inputs.
    gasInput = 0;
    steerInput = 0;
    handbrakeInput = 1;
    boostInput = 0;
    return;
  }
  StartRoutine(StartEngine());
}

// Unlike KillOrStartEngine this never stops the engine, and clearing stopPending_ also calls off a
// stop that is still waiting. It can be called again while the engine runs or starts.
void VKT_CarControllerV3::EnsureEngineRunning() {
  stopPending_ = false;
  if (!engineRunning && !engineStarting) StartRoutine(StartEngine());
}

Routine VKT_CarControllerV3::KillWhenRunning() {
  stopPending_ = true;
  // Ends either when the engine has started or when EnsureEngineRunning has withdrawn the stop;
  // the next line tells the two apart.
  co_await Until([this] { return engineRunning || !stopPending_; });
  if (!stopPending_) co_return;
  stopPending_ = false;
  KillOrStartEngine();
}

Routine VKT_CarControllerV3::StartEngine() {
  engineRunning = false;
  // Marks the half second in which the engine counts as neither stopped nor running, so that
  // EnsureEngineRunning doesn't start a second routine.
  engineStarting = true;
  engineStartSound = NewAudioSource("Engine Start AudioSource", 1, 50, 1, engineStartClip, false, true, true);
  co_await Seconds(0.5f);
  engineStarting = false;
  engineRunning = true;
}

// Gears

void VKT_CarControllerV3::TorqueCurve() {
  // Called in each physics step, so it returns at once unless maxspeed has changed since the
  // curves were built. A change rebuilds them all and drops the car to first gear.
  if (defMaxSpeed == maxspeed) return;
  if (totalGears < 1) {
    Log::Error("You are trying to set your vehicle gear to 0 or below! -___- Why the hell you trying to do this???");
    totalGears = 1;
    return;
  }
  defMaxSpeed = maxspeed;
  const int n = totalGears;
  gearSpeed.assign(n, 0);
  engineTorqueCurve.assign(n, Curve{});
  currentGear = 0;
  for (int i = 0; i < n; ++i) {
    // Splits the top speed evenly over the gears, with 50 km/h to spare in the last one. For
    // maxspeed 200 and five gears the limits are 40, 80, 120, 160 and 250.
    gearSpeed[i] = i < n - 1 ? Lerp(0, maxspeed, (i + 1) / static_cast<float>(n)) : maxspeed + 50;
  }
  for (int i = 0; i < n; ++i) {
    Curve& curve = engineTorqueCurve[i];
    if (i == 0) {
      // First gear pulls fully from a standstill to its limit and then fades out. With maxspeed
      // 200 and five gears it gives 1 up to 40 km/h and reaches 0 at 25 + 175 / 5 = 60.
      curve = Curve{{0, 1}, {Lerp(0, maxspeed, 1.f / n), 1}, {Lerp(25, maxspeed, 1.f / n), 0}};
      continue;
    }
    // Runs from just above 0 in second gear to 1 in the top one, moving the peak to higher speeds
    // and lowering it. In second of five gears with maxspeed 200, t is 0.25: the pull starts at
    // 0.1875, peaks at 0.8125 at 50 km/h, is down to 0.1 at 80 and is negative further on, so
    // over-revving a gear holds the car back.
    const float t = n > 1 ? i / static_cast<float>(n - 1) : 1;
    const bool top = i == n - 1;
    // The top gear has nothing at a standstill and a quarter at the top speed. Flat at its keys, its pull would rise
    // as an S and give, where the gear below hands over (at half the top speed, or two thirds), less than the air and
    // the bearings take away: the car would lose speed in it, and stall with the revs, instead of going on to its top
    // speed. So it follows the slopes between its keys, which hold it up through the middle.
    curve = KeyedCurve({{0, Lerp(0.25f, 0, t)},
                        {Lerp(0, maxspeed, t), Lerp(1, 0.25f, t)},
                        {gearSpeed[i], top ? -1.f : 0.1f},
                        {2 * gearSpeed[i], -3}},
                       top);
  }
}

// The share of the engine's torque that the present gear passes on at this wheel speed. Without
// curves it is 1, so the torque goes through unchanged; the index is held inside the list.
float VKT_CarControllerV3::GearCurve(float wheelSpeed) const {
  if (engineTorqueCurve.empty()) return 1;
  return engineTorqueCurve[std::clamp(currentGear, 0, static_cast<int>(engineTorqueCurve.size()) - 1)](wheelSpeed);
}

// Changes gear after a delay. For its duration changingGear makes _gasInput return 0 and stops
// GearBox from asking for another change. Gear -1 stands for reverse, which uses the first gear's
// curve with direction -1; other values are held between first and the top gear.
Routine VKT_CarControllerV3::ChangingGear(int gear, bool useDownShiftEffect) {
  // In the burnout area a change above the limit sets the highest gear allowed there at once, with
  // no delay or sound.
  if (InBurnOutArea && gear > burnoutMaxGear - 1) {
    currentGear = burnoutMaxGear - 1;
    co_return;
  }
  changingGear = true;
  if (settings_.useTelemetry) Log::Info("Shifted to: {}", gear);
  if (!settings_.gearShiftingClips.empty()) {
    const auto& clips = settings_.gearShiftingClips;
    gearShiftingSound = NewAudioSource("Gear Shifting AudioSource", 5, 5, settings_.maxGearShiftingSoundVolume,
                                       clips[Random().Range(0, static_cast<int>(clips.size()))], false, true, true);
  }
  // Only for the Drift style, pulling away from first gear takes 0.3 s longer.
  const bool slowStart = currentGear == 0 && settings_.behaviorType == Preset::Drift;
  co_await Seconds(gearShiftingDelay + (slowStart ? 0.3f : 0));
  if (gear == -1) {
    currentGear = 0;
    direction = -1;
  } else {
    const int previous = currentGear;
    currentGear = std::clamp(gear, 0, std::max(0, totalGears - 1));
    direction = 1;
    if (currentGear < previous && duvaZudo) StartRoutine(DownShift(useDownShiftEffect));
  }
  changingGear = false;
}

Routine VKT_CarControllerV3::DownShift(bool useDownShiftEffect) {
  // Dropping a gear above its speed brakes the car on the engine, with a bang from the exhaust, until it is down to
  // the speed of that gear, and the follow camera, where there is one, pulls in for it.
  while (currentGear + 1 < static_cast<int>(gearSpeed.size()) && speed > gearSpeed[currentGear]) {
    const float low = gearSpeed[currentGear], high = gearSpeed[currentGear + 1];
    // The faster the car is for the gear, the stronger the engine braking. With limits of 80 and
    // 120 km/h, a speed of 100 is halfway between them and gives a drag of 0.75.
    rigid->drag = Lerp(0.5f, 1, (speed - low) / (high - low));
    if (blowSound && blowSound->GetClip()) blowSound->Play();
    if (useDownShiftEffect && originalCameraDistance == -1) StartRoutine(DownShiftCamera());
    co_await NextFrame();
  }
  // Back to the value set in OnWake; without this the car would go on being slowed after the
  // downshift.
  rigid->drag = 0.05f;
}

Routine VKT_CarControllerV3::DownShiftCamera() {
  const Ref<VKT_Camera> camera = Scene::Find<VKT_Camera>();
  if (!camera) co_return;
  const float original = camera->TPSDistance;
  // Any value but -1 means that the effect is running, so DownShift, which tests it every frame,
  // starts it only once.
  originalCameraDistance = original;
  endDownShiftEffect.Stop();
  // In quickly, and slowly back out. The camera owns the tweens, so that they end with it.
  co_await camera->Animate(camera->TPSDistance).To(original * 0.85f, 0.5f);
  // The camera may have gone during the half second of the first tween, so it is tested again
  // before it is used.
  if (camera) {
    endDownShiftEffect = camera->Animate(camera->TPSDistance).To(original, 2);
    co_await endDownShiftEffect;
  }
  originalCameraDistance = -1;
}

// The mean of the two rear wheels in the unit of speed, or 0 when either is missing.
float VKT_CarControllerV3::RearWheelSpeed() const {
  if (!RearLeftWheelCollider || !RearRightWheelCollider) return 0;
  return (RearLeftWheelCollider->wheelRPMToSpeed + RearRightWheelCollider->wheelRPMToSpeed) * 0.5f;
}

void VKT_CarControllerV3::GearBox() {
  // Gas the engine gives itself to keep turning: full at 0 rpm, half at half of minEngineRPM, none
  // once that is reached, and none when stopped.
  idleInput = engineRunning ? Lerp(1, 0, engineRPM / minEngineRPM) : 0;
  const float forward = Dot(rigid->velocity, node.Forward());
  if (!AIController) {
    // Reverse goes in when the brake is held almost fully down and the car is nearly still, below
    // 1 m/s forwards. It comes out again when the pedal is let go and the car rolls back at less
    // than 1 m/s.
    if (brakeInput > 0.9f && forward < 1 && canGoReverseNow && automaticGear && !semiAutomaticGear && !changingGear &&
        direction != -1) {
      StartRoutine(ChangingGear(-1, true));
    } else if (brakeInput < 0.1f && forward > -1 && direction == -1 && !changingGear && automaticGear &&
               !semiAutomaticGear) {
      StartRoutine(ChangingGear(0, true));
    }
  }
  if (automaticGear) {
    // Up at 80% of the present gear's limit, down below 70% of the limit of the gear beneath. With
    // limits of 40 and 80 km/h, second goes in at 32 and first returns below 28; that gap keeps
    // the box from shifting back and forth around one speed. The front wheel must be turning
    // forwards, so an automatic rolling backwards doesn't shift up.
    if (currentGear < totalGears - 1 && !changingGear && speed >= gearSpeed[currentGear] * 0.8f &&
        FrontLeftWheelCollider && FrontLeftWheelCollider->rpm > 0 && !(semiAutomaticGear && direction == -1)) {
      StartRoutine(ChangingGear(currentGear + 1, true));
    } else if (currentGear > 0 && !changingGear && speed < gearSpeed[currentGear - 1] * (InBurnOutArea ? 0.5f : 0.7f) &&
               direction != -1) {
      StartRoutine(ChangingGear(currentGear - 1, true));
    }
  }
}

// Here 1 is a fully pressed clutch that passes no torque and 0 a closed one, since the motor
// torque is multiplied by 1 - clutchInput. The handbrake and the limiter open it at once; other
// changes are eased in.
void VKT_CarControllerV3::Clutch() {
  const float step = Time::Step;
  if (cutGas || handbrakeInput >= 0.1f) {
    clutchInput = 1;
  } else if (speed > 10) {
    clutchInput = Lerp(clutchInput, changingGear ? 1.f : 0.f, step * 10);
  } else {
    // Pulling away, the clutch follows the pedal: without gas it stays open, and at full gas it
    // goes to 0.2 at a standstill and closes fully as the rear wheels reach 10 km/h.
    const float base = Lerp(0.2f, 0, RearWheelSpeed() / 10);
    const float target = Lerp(1, base, std::abs(_gasInput()));
    clutchInput = Lerp(clutchInput, target, step * 50);
  }
  clutchInput = Clamp01(clutchInput);
}

void VKT_CarControllerV3::Turbo() {
  if (!useTurbo) return;
  const float step = Time::Step;
  // A stopped engine builds no pressure, whatever the pedal or the rolling wheels do, so the whistle dies away.
  const float target =
      engineRunning ? Clamp(std::pow(_gasInput(), 10.f) * 30 + std::pow(engineRPM / maxEngineRPM, 10.f) * 30, 0, 30)
                    : 0;
  // The tenth powers in the target keep the pressure low until gas or revs are near their maximum:
  // 0.9 of the gas gives about 0.35 * 30 = 10.5, full gas 30.
  turboBoost = Lerp(turboBoost, target, step * 10);
  if (!turboSound) return;
  // The volume trails the pressure, so pressure below 30 times the volume means that it is
  // falling. At a volume of 0.95 that limit is 28.5, and a pressure of 27 on its way down lets off
  // the blow-off sound.
  if (turboBoost >= 25 && turboBoost < 30 * turboSound->volume && blowSound && !blowSound->IsPlaying() &&
      !settings_.blowoutClip.empty()) {
    blowSound->SetClip(settings_.blowoutClip[Random().Range(0, static_cast<int>(settings_.blowoutClip.size()))]);
    blowSound->Play();
  }
  turboSound->volume = Lerp(turboSound->volume, turboBoost / 30, step * 5);
  turboSound->pitch = Lerp(Clamp(turboSound->pitch, 2, 3), 2 * turboBoost / 30, step * 5);
}

void VKT_CarControllerV3::NOS() {
  if (!useNOS || direction == -1) return;
  const float step = Time::Step;
  // Burns nitro while the boost is held with at least 0.8 gas and more than 5 left; the rest of
  // the method runs only when it isn't burning.
  if (boostInput > 1.5f && _gasInput() >= 0.8f && NoS > 5) {
    NoS -= NoSConsumption * step;
    NoSRegenerateTime = 0;
    if (NOSSound && !NOSSound->IsPlaying()) NOSSound->Play();
    return;
  }
  // Refills at two thirds of the rate of use, starting 3 seconds after the last burn and stopping
  // at the capacity. In a drag race the tank is not refilled.
  if (NoS < nitrosCapacity && NoSRegenerateTime > 3 && !DragRace()) {
    NoS = std::min(nitrosCapacity, NoS + NoSConsumption / 1.5f * step);
  }
  NoSRegenerateTime += step;
  // The source is still playing only in the first step after the burn ends, so the closing blow
  // sounds once for each burn.
  if (NOSSound && NOSSound->IsPlaying()) {
    NOSSound->Stop();
    if (blowSound && !settings_.blowoutClip.empty()) {
      blowSound->SetClip(settings_.blowoutClip[Random().Range(0, static_cast<int>(settings_.blowoutClip.size()))]);
      blowSound->Play();
    }
  }
}

void VKT_CarControllerV3::RevLimiter() {
  // Cuts the gas at 105% of the maximum revs and gives it back only below 100%. At 7000 rpm that
  // is a cut at 7350, held until the revs drop under 7000, so the gas doesn't flicker on and off
  // at a single threshold.
  if (useRevLimiter && engineRPM >= maxEngineRPM * 1.05f) {
    cutGas = true;
    if (blowSound && blowSound->GetClip() && !blowSound->IsPlaying() && Random().Value() < 0.5f) blowSound->Play();
  }
  if (engineRPM < maxEngineRPM) cutGas = false;
}

void VKT_CarControllerV3::Engine() {
  // From m/s to km/h, the unit of the gear limits and of maxspeed.
  speed = Length(rigid->velocity) * 3.6f;
  // Blends from the car's full steering angle at a standstill to the high-speed one at
  // highspeedsteerAngleAtspeed.
  steerAngle = Lerp(orgSteerAngle, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);
  if (SteeringWheel && FrontLeftWheelCollider) {
    const Quat target = node.Rotation() * Euler(20, 0, -3 * FrontLeftWheelCollider->steerAngle);
    SteeringWheel->SetRotation(Lerp(SteeringWheel->Rotation(), target, Time::Step * 10 * Time::Scale()));
  }
  sleepingRigid = Length(rigid->velocity) < 0.01f && std::abs(steerInput) < 0.01f && std::abs(_gasInput()) < 0.01f &&
                  Length(rigid->angularVelocity) < 0.01f;

  const float topGearSpeed = gearSpeed.empty() ? maxspeed : gearSpeed[currentGear];
  // Revs come from the rear wheels as far as the clutch is closed, and from the pedal as far as it
  // is open. With it closed, 60 km/h in a gear that ends at 80 gives 0.75; with maxEngineRPM at
  // 7000 the target is 0.75 * 7000 * 1.1 = 5775 rpm. The factor 1.1 lets the revs reach the
  // limiter's 105%.
  const float wheels = Clamp01((1 - clutchInput) * (RearWheelSpeed() * direction / topGearSpeed));
  const float throttle = (_gasInput() * clutchInput + idleInput) * fuelInput;
  const float target = Clamp01(wheels + throttle) * maxEngineRPM * 1.1f;
  rawEngineRPM = Clamp(MoveTowards(rawEngineRPM, target, engineInertia * 100), 0, maxEngineRPM * 1.1f);
  if (!burningRubber) {
    // The shown revs follow faster the higher the raw revs are.
    engineRPM = Lerp(engineRPM, rawEngineRPM, Lerp(Time::Step * 5, Time::Step * 50, rawEngineRPM / maxEngineRPM));
  }
  if (settings_.autoReverse) {
    // Decides whether GearBox may put in reverse. Without autoReverse the brake must first be let
    // go below 5 km/h, and braking while rolling forwards above 1 m/s withdraws the permission. In
    // between it keeps its value, so braking to a stop with the pedal held down doesn't run on
    // into reverse.
    canGoReverseNow = true;
  } else if (_brakeInput() < 0.1f && speed < 5) {
    canGoReverseNow = true;
  } else if (_brakeInput() > 0 && Dot(rigid->velocity, node.Forward()) > 1) {
    canGoReverseNow = false;
  }

  const float torque = engineTorque;
  const auto drive = [&](const Ref<VKT_WheelCollider>& wheel, float share) {
    if (wheel) ApplyMotorTorque(*wheel, share);
  };
  // Wheels that aren't driven are given 0 explicitly, which clears torque left over from an
  // earlier step. The four main wheels share the same total in each layout: with a torque of 400,
  // two driven wheels get 400 each, AWD gives four wheels 200, and a bias of 60 gives 160 at each
  // front wheel and 240 at each rear one.
  switch (_wheelTypeChoise) {
    case WheelType::FWD:
      drive(FrontLeftWheelCollider, torque), drive(FrontRightWheelCollider, torque);
      drive(RearLeftWheelCollider, 0), drive(RearRightWheelCollider, 0);
      break;
    case WheelType::RWD:
      drive(FrontLeftWheelCollider, 0), drive(FrontRightWheelCollider, 0);
      drive(RearLeftWheelCollider, torque), drive(RearRightWheelCollider, torque);
      break;
    case WheelType::AWD:
      for (const auto& wheel :
           {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider}) {
        drive(wheel, torque * 0.5f);
      }
      break;
    case WheelType::BIASED:
      drive(FrontLeftWheelCollider, torque * (100 - biasedWheelTorque) / 100);
      drive(FrontRightWheelCollider, torque * (100 - biasedWheelTorque) / 100);
      drive(RearLeftWheelCollider, torque * biasedWheelTorque / 100);
      drive(RearRightWheelCollider, torque * biasedWheelTorque / 100);
      break;
  }
  if (applyEngineTorqueToExtraRearWheelColliders) {
    for (const auto& wheel : ExtraRearWheelsCollider) drive(wheel, torque);
  }
}

void VKT_CarControllerV3::ApplyMotorTorque(VKT_WheelCollider& wheel, float torque) {
  if (TCS) {
    const float slip = wheel.hit.forwardSlip;
    // Traction control acts only on a wheel turning at 100 rpm or more. With a slip of 0.5, a
    // TCSStrength of 1 and a torque of 400, it takes away 200; negative slip also reduces the
    // torque, through the other branch.
    if (std::abs(wheel.rpm) >= 100) {
      if (slip > 0.25f) {
        TCSAct = true;
        torque -= Clamp(slip * torque * TCSStrength, 0, engineTorque);
      } else {
        TCSAct = false;
        torque += Clamp(slip * torque * TCSStrength, -engineTorque, 0);
      }
    } else {
      TCSAct = false;
    }
  }
  // Multiplying the speed by direction makes it positive in reverse too, where the gear curves are
  // defined; the last factor then turns the torque itself backwards. Letting go of the gas or
  // opening the clutch brings the product to 0.
  wheel.Physics().motorTorque = _gasInput() * (1 - clutchInput) * torque * _boostInput() *
                                GearCurve(wheel.wheelRPMToSpeed * direction) * direction;
  ApplyEngineSound(wheel.Physics().motorTorque);
}

void VKT_CarControllerV3::ApplyEngineSound(float) {
  if (!engineSoundOn || !engineSoundOff || !engineSoundIdle) return;
  AudioSource* const layers[] = {engineSoundOn.Get(), engineSoundOff.Get(), engineSoundIdle.Get()};
  // Called for each wheel, so each step's smoothing is applied as many times over.
  const float follow = Time::Step * 50;
  // A stopped engine winds down in pitch first, and its loops stop only once all three are at 0.1
  // or lower.
  if (!engineRunning) {
    for (AudioSource* layer : layers) layer->pitch = Lerp(layer->pitch, 0, follow);
    if (std::ranges::all_of(layers, [](const AudioSource* layer) { return layer->pitch <= 0.1f; })) {
      for (AudioSource* layer : layers) layer->Stop();
    }
    return;
  }
  for (AudioSource* layer : layers) {
    if (!layer->IsPlaying()) layer->Play();
  }
  const float gas = _gasInput();
  const auto pitchAt = [&](float rpmShare) { return Lerp(minEngineSoundPitch, maxEngineSoundPitch, rpmShare); };
  engineSoundOn->volume = Clamp(gas, minEngineSoundVolume, maxEngineSoundVolume);
  engineSoundOn->pitch = Lerp(engineSoundOn->pitch, pitchAt(engineRPM / maxEngineRPM), follow);
  // The off-load and idle loops are pitched against a fixed 7000 rpm, whatever the car's own limit.
  engineSoundOff->volume = (1 - gas) - engineSoundIdle->volume;
  engineSoundOff->pitch = Lerp(engineSoundOff->pitch, pitchAt(engineRPM / 7000), follow);
  // Idle fades out by half the maximum revs: with 7000 rpm it is at 0.5 at 1750 and gone at 3500.
  engineSoundIdle->volume = Lerp(1, 0, engineRPM / (maxEngineRPM * 0.5f));
  engineSoundIdle->pitch = Lerp(engineSoundIdle->pitch, pitchAt(engineRPM / 7000), follow);
}

void VKT_CarControllerV3::Braking() {
  // The handbrake takes the place of the pedal for this step and acts on the rear wheels alone,
  // with half as much again as the full brake: 3750 for a brake of 2500.
  if (handbrakeInput > 0.1f) {
    for (const auto& wheel : {RearLeftWheelCollider, RearRightWheelCollider}) {
      if (wheel) ApplyBrakeTorque(*wheel, handbrakeInput * brake * 1.5f);
    }
    return;
  }
  for (const auto& wheel :
       {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider}) {
    if (wheel) ApplyBrakeTorque(*wheel, brake * Clamp01(_brakeInput()));
  }
}

void VKT_CarControllerV3::ApplyBrakeTorque(VKT_WheelCollider& wheel, float torque) {
  // ABS lets a slipping wheel go for one step and decides afresh in the next, so the brake pulses.
  // Torque of 1 or more counts fully in the test, and an unbraked wheel can't reach a positive
  // threshold. The handbrake is left out, so that it can lock the rear wheels.
  if (ABS && handbrakeInput <= 0.1f) {
    ABSAct = std::abs(wheel.hit.forwardSlip) * Clamp01(torque) >= ABSThreshold;
    if (ABSAct) torque = 0;
  }
  wheel.Physics().brakeTorque = std::max(0.f, torque);
}

void VKT_CarControllerV3::AntiRollBars() {
  const Ref<VKT_WheelCollider> wheels[4] = {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
                                            RearRightWheelCollider};
  float travel[4];
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]) return;
    const WheelCollider& physics = wheels[i]->Physics();
    // How far the spring is extended, as a share of its travel; a wheel in the air counts as fully
    // extended. With a radius of 0.35, a travel of 0.2 and the ground 0.45 below the centre, it is
    // (0.45 - 0.35) / 0.2 = 0.5.
    travel[i] = !wheels[i]->isGrounded ? 1
                                       : (-physics.node.PointToLocal(wheels[i]->hit.point).y - physics.radius) /
                                             physics.suspensionDistance;
  }
  // Pulls the body down at the more extended wheel and pushes it up at the other, which works
  // against the lean. For 0.8 against 0.5 at a stiffness of 5000 the force is 1500 on each. A
  // wheel in the air takes no force, as it has nothing to push against.
  const auto bar = [&](int a, int b, float stiffness) {
    const float force = (travel[a] - travel[b]) * stiffness;
    if (wheels[a]->isGrounded) {
      rigid->AddForceAtPosition(-force * wheels[a]->node.Up(), wheels[a]->node.Position());
    }
    if (wheels[b]->isGrounded) {
      rigid->AddForceAtPosition(force * wheels[b]->node.Up(), wheels[b]->node.Position());
    }
  };
  // The first two bars link left and right on each axle, against roll; the last two link front and
  // rear on each side, against pitch.
  bar(0, 1, antiRollFrontHorizontal);
  bar(2, 3, antiRollRearHorizontal);
  bar(0, 2, antiRollVertical);
  bar(1, 3, antiRollVertical);
}

void VKT_CarControllerV3::DriftVariables() {
  if (!RearRightWheelCollider) return;
  const float slip = RearRightWheelCollider->hit.sidewaysSlip;
  // Reads driftingNow before it is renewed below, so the angle appears one step after the slide
  // begins. Sideways slip of 0.4 gives 0.2, which ApplySteering adds to the steering when
  // counter-steering is on.
  driftAngle = speed > 1 && driftingNow ? slip * 0.5f : 0;
  driftingNow = std::abs(slip) > 0.25f;
}

void VKT_CarControllerV3::ApplySteering(VKT_WheelCollider& wheel) {
  const float angle =
      applyCounterSteering ? steerHelperMultiplier * steerAngle * (steerInput + driftAngle) : steerAngle * steerInput;
  // The slide may add to the steering but not beyond the present limit. With 40 degrees, a
  // multiplier of 1, half steering and a driftAngle of 0.2, the wheel goes to 28.
  wheel.Physics().steerAngle = Clamp(angle, -steerAngle, steerAngle);
}

void VKT_CarControllerV3::PresetYaw() {
  const Preset preset = settings_.behaviorType;
  const bool grounded = RearLeftWheelCollider && RearLeftWheelCollider->isGrounded;
  if (!grounded) return;
  // Drift adds a little turn in each step on top of the physics, whereas the styles below set the
  // turning rate outright: at 10 km/h with full steering it is 0.5. Both need the rear left wheel
  // on the ground.
  if (preset == Preset::Drift && !AIController && speed >= 5) {
    rigid->angularVelocity.y += steerInput * direction / 60.f;
    // Along the world's x axis, whichever way the car faces.
    rigid->velocity.x += steerInput * direction / 60.f;
  }
  if (preset == Preset::SemiArcade || preset == Preset::Fun || AIController) {
    rigid->angularVelocity.y = steerInput * Lerp(0, 1, speed / 20) * direction;
  }
}

void VKT_CarControllerV3::SteerHelper() {
  for (const auto& wheel : allWheelColliders) {
    // A wheel whose hit normal is zero ends the whole method, and oldRotation then keeps its
    // earlier value.
    if (wheel->hit.normal == Vec3{}) return;
  }
  const float yaw = Yaw(node);
  // Turns the velocity along with the car by a share of the yaw change since the last call. The
  // limit of 10 degrees also covers the step from 359 to 1, which reads as 358: that step turns
  // nothing and only stores the new yaw.
  if (std::abs(oldRotation - yaw) < 10) {
    rigid->velocity = AngleAxis((yaw - oldRotation) * steerHelperStrength, Axis::Up) * rigid->velocity;
  }
  oldRotation = yaw;
}

void VKT_CarControllerV3::ESPCheck() {
  if (!FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider || !RearRightWheelCollider) return;
  frontSlip = FrontLeftWheelCollider->hit.sidewaysSlip + FrontRightWheelCollider->hit.sidewaysSlip;
  rearSlip = RearLeftWheelCollider->hit.sidewaysSlip + RearRightWheelCollider->hit.sidewaysSlip;
  overSteering = std::abs(frontSlip) >= ESPThreshold;
  underSteering = std::abs(rearSlip) >= ESPThreshold && !overSteering;
  ESPAct = std::abs(rearSlip) >= ESPThreshold || overSteering;
  // Acts only when both axles slide past the threshold. The sign of the rear slip picks the front
  // wheel: at 0.5 the right one gets half of brake * ESPStrength and the left one 0. This runs
  // after Braking, so these values replace the pedal's on the front wheels.
  if (std::abs(frontSlip) >= ESPThreshold && std::abs(rearSlip) >= ESPThreshold) {
    ApplyBrakeTorque(*FrontLeftWheelCollider, brake * ESPStrength * std::max(-rearSlip, 0.f));
    ApplyBrakeTorque(*FrontRightWheelCollider, brake * ESPStrength * std::max(rearSlip, 0.f));
  }
}

void VKT_CarControllerV3::DownForce() {
  // Grows with the square of the speed up to a ceiling: a downForce of 25 gives 2500 at 10 m/s and
  // reaches 9000 at about 19 m/s.
  const float force = Clamp(downForce * Dot(rigid->velocity, rigid->velocity), 0, 9000);
  const Vec3 up = node.Up();
  // Multiplying by up.y weakens the force as the car tips, to nothing on its side. On its roof
  // both signs flip, so the force still points at the ground.
  rigid->AddForceAtPosition(-force * up * up.y, node.Position());
}

void VKT_CarControllerV3::ResetCar() {
  const float roll = node.EulerAngles().z;
  // Shifted to 0..360 so that a single range covers both sides: a roll of -90 becomes 270 and
  // counts as tipped over, -30 becomes 330 and doesn't.
  const float z = roll < 0 ? roll + 360 : roll;
  if (speed < 5 && !rigid->isKinematic && z > 60 && z < 300) resetTime += Time::Step;
  if (resetTime <= 3) return;
  if (DragRace()) {
    // The time is kept, so that another roll-over in the same race is put right at once.
    DuvaZudoResetCar();
    return;
  }
  // The car is set level facing along the world's axes, so its earlier heading is lost, and it is
  // lifted by 3 so that it drops back onto its wheels.
  node.SetRotation({});
  node.SetPosition(node.Position() + Vec3{0, 3, 0});
  if (duvaZudo) rigid->velocity = {};
  resetTime = 0;
}

void VKT_CarControllerV3::Sounds() {
  const float step = Time::Step;
  if (windSound) {
    windSound->volume = Lerp(0, settings_.maxWindSoundVolume, speed / 300);
    windSound->pitch = Random().Range(0.9f, 1.f);
  }
  if (brakeSound) {
    const float front =
        FrontLeftWheelCollider && FrontRightWheelCollider
            ? FrontLeftWheelCollider->Physics().brakeTorque + FrontRightWheelCollider->Physics().brakeTorque
            : 0;
    const float rolling = FrontLeftWheelCollider ? Lerp(0, 1, FrontLeftWheelCollider->rpm / 50) : 0;
    // Loudness follows the front brake torque and how fast the front wheel turns, so a car
    // standing on its brakes is silent. With a brake of 2500 and 1250 on each front wheel, the
    // share is 2500 / 5000 = 0.5.
    brakeSound->volume =
        direction == 1 ? Lerp(0, settings_.maxBrakeSoundVolume, Clamp01(front / (brake * 2)) * rolling) : 0;
  }
  if (reversingSound) {
    if (direction == -1) {
      if (!reversingSound->IsPlaying() && reversingSound->GetClip()) reversingSound->Play();
      reversingSound->volume = reversingSound->pitch = Lerp(0, 1, speed / 60);
    } else {
      reversingSound->Stop();
      reversingSound->volume = reversingSound->pitch = 0;
    }
  }
  (void)step;
}

// The order matters: GearBox and Clutch come before Engine, which uses their results, and Engine
// before Braking and ApplySteering, which use its state and the new steerAngle. ResetCar, Sounds
// and RevLimiter run ahead of Engine and so see the speed and revs of the step before.
void VKT_CarControllerV3::OnPhysicsStep() {
  if (COM) rigid->SetCenterOfMass(node.PointToLocal(COM->Position()));
  // Drive or drift mode, however it was set, reaches the tyres.
  for (const auto& wheel : allWheelColliders) wheel->straight = straight;
  if (canControl) {
    GearBox();
    Clutch();
  } else if (!AIController) {
    // Without control a player's car is parked, with pedals up and handbrake on, except for the
    // menu's burnout and in a drag race, where the inputs stay as they were set. Computer drivers
    // keep theirs too.
    if (mainMenuBurnout) {
      useRevLimiter = false;
      gasInput = 1;
    } else if (!DragRace()) {
      gasInput = brakeInput = 0;
      handbrakeInput = boostInput = 1;
    }
  }
  // Nitro forces full gas and a closed clutch. It has to follow Clutch, which would otherwise
  // overwrite the 0.
  if (canControl && boostInput > 1.5f && NOSGas) {
    gasInput = 1;
    clutchInput = 0;
  }
  Turbo();
  ResetCar();
  Sounds();
  NOS();
  RevLimiter();
  Engine();
  Braking();
  AntiRollBars();
  DriftVariables();
  for (const auto& wheel : {FrontLeftWheelCollider, FrontRightWheelCollider}) {
    if (wheel) ApplySteering(*wheel);
  }
  PresetYaw();
  if (steeringHelper) SteerHelper();
  if (ESP) ESPCheck();
  if (autoGenerateGearCurves) TorqueCurve();
  if (gasInput > 0.5f) Shake();
  DownForce();
}

void VKT_CarControllerV3::Shake() {
  if (!burningRubber || !chassis) return;
  // The body trembles on its springs while the tyres burn; it is left where the last tremble put it.
  const auto tremble = [&] { return engineRPM == 0 || Random().Value() < 0.5f ? 0.1f : -0.1f; };
  const float x = tremble(), z = tremble();
  chassis->SetLocalRotation(Euler(x, 0, z));
}

void VKT_CarControllerV3::OnUpdate() {
  if (isMainMenu) steerInput = mainMenuSteer;
  if (listensToDriveDriftKey && !DragRace() && Input::WasReleased(Key::L)) DriveDriftSwitch(!straight);
  // Repair moves the vertices only part of the way, so it is called each frame until it clears
  // repairNow itself.
  if (useDamage && repairNow) Repair();
  indicatorTimer += Time::Delta();
}

// Casts that look past the car itself

void VKT_CarControllerV3::HideOwnColliders() {
  m_colLayers.clear();
  for (const Ref<Collider>& collider : m_colliders) {
    m_colLayers.push_back(collider ? collider->node.Layer() : 0);
    if (collider) collider->node.SetLayer(Layers::IgnoreCasts);
  }
}

void VKT_CarControllerV3::ShowOwnColliders() {
  for (std::size_t i = 0; i < m_colliders.size() && i < m_colLayers.size(); ++i) {
    if (m_colliders[i]) m_colliders[i]->node.SetLayer(m_colLayers[i]);
  }
}

float VKT_CarControllerV3::SphereRaycastOthers(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                               LayerMask layerMask) {
  HideOwnColliders();
  // Zones are triggers the camera flies through: only what is solid pulls it in.
  const auto hit = Physics::SphereCast(origin, radius, direction, maxDistance, layerMask, Triggers::Ignore);
  ShowOwnColliders();
  // Nothing hit is reported as the full distance, so the caller can use the result directly as
  // free room.
  return hit ? hit->distance : maxDistance;
}

// The point where the line from one place to the other first meets something solid that isn't this
// car, or the far end when the way is clear.
Vec3 VKT_CarControllerV3::RaycastOthers(Vec3 from, Vec3 to, LayerMask layerMask) {
  HideOwnColliders();
  const auto hit = Physics::Raycast(from, to - from, Length(to - from), layerMask, Triggers::Ignore);
  ShowOwnColliders();
  return hit ? hit->point : to;
}

// Drive and drift

void VKT_CarControllerV3::DriveDriftSwitch(bool isDriveMode) {
  // A computer driver's car ignores the request and is put back into drive mode.
  if (AIController) {
    for (auto& wheel : allWheelColliders) wheel->straight = true;
    highspeedsteerAngle = Clamp(highspeedsteerAngle, 40, 60);
    straight = true;
    return;
  }
  straight = isDriveMode;
  // Stored before ApplyPreset, since PresetYaw and ChangingGear read the style from the settings
  // while driving.
  settings_.behaviorType = isDriveMode ? Preset::Fun : Preset::Drift;
  for (auto& wheel : allWheelColliders) wheel->straight = isDriveMode;
  ApplyPreset(settings_.behaviorType, false);
  highspeedsteerAngle = Clamp(highspeedsteerAngle, 40, 60);
}

void VKT_CarControllerV3::DuvaZudoResetCar() {
  const Ref<Networked_DRCar> drag = node.Find<Networked_DRCar>();
  // A lane-race car goes back onto its own lane.
  if (!drag) {
    if (const Ref<DR_Car> lane = node.Find<DR_Car>()) lane->ResetOnLane();
    return;
  }
  // A car that has finished is left where it lies. Otherwise only x goes back to that of the
  // start; z is kept, so no distance is lost, and the heading is the original one.
  if (drag->Finished()) return;
  const Vec3 position = node.Position();
  node.SetPosition({drag->StartPosition().x, position.y + 2, position.z});
  node.SetRotation(Euler(0, drag->OrgYRotation(), 0));
}

// Offsets are measured from the positions stored on waking, so repeated calls don't add up. Left
// wheels move towards negative x and right ones towards positive x: an offset of 0.1 widens the
// axle by 0.2. Extra wheels go by the side on which they were first placed.
void VKT_CarControllerV3::UpdateTrackWidth(float frontOffest, float rearOffset) {
  const auto place = [](const Ref<VKT_WheelCollider>& wheel, Vec3 position) {
    if (wheel) wheel->node.SetLocalPosition(position);
  };
  place(FrontLeftWheelCollider, originalFrontLeftWheelColliderLocalPosition - Vec3{frontOffest, 0, 0});
  place(FrontRightWheelCollider, originalFrontRightWheelColliderLocalPosition + Vec3{frontOffest, 0, 0});
  place(RearLeftWheelCollider, originalRearLeftWheelColliderLocalPosition - Vec3{rearOffset, 0, 0});
  place(RearRightWheelCollider, originalRearRightWheelColliderLocalPosition + Vec3{rearOffset, 0, 0});
  for (std::size_t i = 0; i < ExtraRearWheelsCollider.size() && i < originalExtraRearWheelColliderLocalPositions.size();
       ++i) {
    const Vec3 original = originalExtraRearWheelColliderLocalPositions[i];
    place(ExtraRearWheelsCollider[i], original + Vec3{original.x >= 0 ? rearOffset : -rearOffset, 0, 0});
  }
}

// Collisions and damage

void VKT_CarControllerV3::OnCollisionEnter(const Collision& collision) {
  const Ref<Node> other = collision.OtherNode();
  if (other && other->tag == "Character") return;
  // Light touches end here, before the event, the sound and the sparks.
  if (collision.contacts.empty() || Length(collision.relativeVelocity) < minimumCollisionForce) return;
  const ContactPoint& first = collision.contacts.front();
  if (!other || other->Layer() != 11) onCollisionEnter.Raise();
  // The object that holds the car is no crash; anything else under it, another car among them, is.
  const bool holder = first.otherCollider && node.Parent() && &first.otherCollider->node == node.Parent().Get();
  if (!settings_.crashClips.empty() && !holder) {
    const auto& clips = settings_.crashClips;
    crashSound = NewAudioSource("Crash Sound AudioSource", 5, 20, settings_.maxCrashSoundVolume,
                                clips[Random().Range(0, static_cast<int>(clips.size()))], false, true, true);
  }
  OnCollision = true;
  if (!useDamage) return;
  CollisionParticles(first.point);
  // Blows from above or below count for less.
  const Vec3 v = collision.relativeVelocity * (1 - std::abs(Dot(node.Up(), first.normal)));
  // The cosine of the angle between blow and normal, which lowers glancing hits. At 10 m/s and 45
  // degrees about 7.1 is left to compare with the minimum. Without speed it is 0, which avoids
  // normalising a zero vector.
  const float c = Length(v) > 0 ? std::abs(Dot(first.normal, Normalized(v))) : 0;
  if (Length(v) * c < minimumCollisionForce) return;
  sleep = false;
  // Kept in the car's space, from where Dent turns it into the space of each mesh.
  localVector = node.DirectionToLocal(v) * (damageMultiplier / 50);
  Dent(collision, c);
}

void VKT_CarControllerV3::OnCollisionExit(const Collision&) { OnCollision = false; }

void VKT_CarControllerV3::CollisionParticles(Vec3 point) {
  for (const auto& sparks : contactSparkeList) {
    if (sparks->IsPlaying() && sparks->LiveCount() > 0) break;
    sparks->node.SetPosition(point);
    sparks->emitting = true;
    sparks->Play();
    sparks->Emit(12);
  }
}

void VKT_CarControllerV3::Dent(const Collision& collision, float cos) {
  // The undamaged vertices are copied once, before the first dent moves any. A missing renderer
  // gets an empty entry, so the index m stays the same in both lists. The later limit and Repair
  // both measure from this copy.
  if (originalMeshData_.empty()) {
    for (auto& renderer : deformableMeshFilters) {
      originalMeshData_.push_back(renderer ? renderer->OwnMesh()->vertices : std::vector<Vertex>{});
    }
  }
  bool dented = false;
  for (std::size_t m = 0; m < deformableMeshFilters.size(); ++m) {
    const Ref<MeshRenderer>& renderer = deformableMeshFilters[m];
    if (!renderer) continue;
    Mesh& mesh = *renderer->mesh;
    const Node& meshNode = renderer->node;
    const Vec3 push = meshNode.DirectionToLocal(node.DirectionToWorld(localVector));
    bool changed = false;
    for (const ContactPoint& contact : collision.contacts) {
      const Vec3 local = meshNode.PointToLocal(contact.point);
      for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        Vec3& position = mesh.vertices[v].position;
        const float distance = Length(position - local);
        if (distance >= damageRadius) continue;
        // The push fades evenly with the distance from the contact: with a damageRadius of 0.5, a
        // vertex 0.25 away takes half. The random part roughens the dent.
        position += push * ((damageRadius - distance) / damageRadius) * cos +
                    Random().InUnitSphere() * (randomizeVertices / 500);
        const Vec3 from = originalMeshData_[m][v].position;
        // Limits the total shift from the undamaged place, so repeated crashes can't pull a vertex
        // ever further out. A maximumDamage of 0 means no limit.
        if (maximumDamage > 0 && Length(position - from) > maximumDamage) {
          position = from + Normalized(position - from) * maximumDamage;
        }
        changed = true;
      }
    }
    if (changed) {
      mesh.Changed();
      dented = true;
    }
  }
  if (dented) ++dents;
}

void VKT_CarControllerV3::Repair() {
  if (sleep) return;
  // Taken as finished until a vertex still too far from its place says otherwise in the loop.
  sleep = true;
  for (std::size_t m = 0; m < deformableMeshFilters.size() && m < originalMeshData_.size(); ++m) {
    const Ref<MeshRenderer>& renderer = deformableMeshFilters[m];
    if (!renderer) continue;
    Mesh& mesh = *renderer->mesh;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
      Vec3& position = mesh.vertices[v].position;
      const Vec3 undamaged = originalMeshData_[m][v].position;
      // Covers a share of the remaining way each frame, 4% at 0.02 s, so a vertex comes ever
      // closer without quite arriving; the distance limit below is what ends the repair.
      position += (undamaged - position) * Time::Delta() * 2.f;
      if (Length(position - undamaged) >= minimumVertDistanceForDamagedMesh) sleep = false;
    }
    mesh.RecalculateNormals();
    mesh.Changed();
  }
  if (sleep) repairNow = false;
}

}  // namespace tavix
