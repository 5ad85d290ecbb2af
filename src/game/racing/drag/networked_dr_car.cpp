/*
 * Runs one car of the drag race, whoever drives it: the local player, an offline computer car, a
 * room's bot or the copy of another player's car. OnWake and OnStart settle the role, and Ready
 * leads to the start, which in a room waits until the master sees all players ready. OnPhysicsStep
 * holds the car in a burnout until the race starts, then gives full throttle in a straight line,
 * so that shifts and nitro decide the race. Copies take their inputs and position from the samples
 * that WriteState sends and ReadState checks. Crossing the finish sets the car's finished flag
 * and, for the player's own car, leads to ShowEnd.
 */
#include "game/racing/drag/networked_dr_car.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/dr_end_race_ui.h"
#include "game/racing/drag/drag_race.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/start_dr_race.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/parts/nitro_streaks.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {
namespace {

bool Offline() { return !Rooms::InRoom(); }

// Scales from each wheel's original stiffness, not its present one, so repeated calls don't add
// up: 0.02 followed by 1 restores full grip.
void SetGrip(VKT_CarControllerV3& car, float grip) {
  for (const Ref<VKT_WheelCollider>& wheel : car.allWheelColliders) {
    if (!wheel) continue;
    wheel->forwardFrictionCurve.stiffness = grip * wheel->orgForwardStiffness;
    wheel->sidewaysFrictionCurve.stiffness = grip * wheel->orgSidewaysStiffness;
  }
}

}  // namespace

void Networked_DRCar::OnWake() {
  CarScript = Find<VKT_CarControllerV3>();
  rigid_ = Find<Rigidbody>();
  // No sideways movement and no turning about the vertical axis, which keeps the car in its lane.
  if (rigid_) rigid_->constraints |= FreezePositionX | FreezeRotationY;
  if (CarScript) {
    CarScript->useRevLimiter = true;
    // Gears change only through ShiftUp and ShiftDown, so that the moment of a shift can be rated.
    CarScript->automaticGear = false;
    CarScript->straight = true;
    CarScript->useNOS = true;
  }
  offline_ = Offline();
  if (const Ref<NetworkView> view = View(); view && !offline_) {
    view->Observe(*this);
    // A room's car carries its start slot in its creation data: a player's number, or a bot's slot.
    const NetValues& data = view->CreationData();
    if (data.Size() >= 3) {
      carIndex_ = data[2].As<int>().value_or(0);
    } else {
      carIndex_ = view->OwningPlayer().properties["i"].As<int>().value_or(0);
    }
    // A bot drives as easily as its creation data says.
    if (view->BelongsToRoom() && data.Size() >= 5) EasyAI = data[4].As<bool>().value_or(false);
    // A number that no slot has is taken round the slots.
    carIndex_ = std::clamp(carIndex_, 0, 64);
  }
  // Until a copy's first sample arrives, it stands where it was made, not at the world's origin.
  correctPlayerPos_ = node.Position();
  correctPlayerRot_ = node.Rotation();
  updateTime_ = Time::Now();
}

void Networked_DRCar::OnStart() {
  if (!CarScript) return;
  const Ref<NetworkView> view = View();
  IsNetworkedBot = view && view->BelongsToRoom() && !offline_;
  // True only for the car that the person at this device drives. A bot's view may belong to the
  // master, so bots are ruled out before ownership is asked.
  IsMine = !IsAI && !IsNetworkedBot && (offline_ || !view || view->IsMine());
  // Halved first and filled after, so the race starts with a full but smaller tank: a capacity of
  // 100 becomes 50, with 50 in it.
  CarScript->nitrosCapacity *= 0.5f;
  CarScript->NoS = CarScript->nitrosCapacity;

  const Template place = Resources::LoadTemplate("Car Basic/Place");
  Ref<Node> made = place ? place.Create(node) : nullptr;
  Node& marker = made ? *made : node.AddChild("Place");
  marker.SetLocalPosition({0, 2.2f, 0});
  racePlace = marker.Find<RacePlace>();
  if (!racePlace) racePlace = marker.Add<RacePlace>();
  racePlace->Setup(*this);
  // From here on SortPlaces ranks the car, so the place marker is made first.
  if (DragRace::Instance) DragRace::Instance->dr_Cars.emplace_back(this);

  if (IsMine) {
    if (DR_CarDashboard::Instance) DR_CarDashboard::Instance->playerCar = this;
    CarScript->canControl = true;
    if (DragRace::Instance) DragRace::Instance->LocalPlayer = node;
    node.name = "YOU";
    marker.SetActive(false);
  } else if (IsNetworkedBot) {
    node.name = "[BOT] drag";
  } else if (!IsAI) {
    // A copy is not driven from here; ReadState sets the flag again from what the owner sends.
    CarScript->canControl = false;
    node.name = "Player_" + std::to_string(view ? view->Number() : 0);
  }
  for (const Ref<VKT_WheelCollider>& wheel : CarScript->allWheelColliders) {
    if (wheel) wheel->isMine = IsMine;
  }
  // Needed for every car, not just the player's: GetCam also sets setteled_, without which
  // OnPhysicsStep does nothing.
  StartRoutine(GetCam());
  NOSTrails_ = NitroStreaksOf(*CarScript);
  UseParticlesLOD();
  // The heading at the start, which OnPhysicsStep puts back at each step of the race.
  orgYRotation_ = EulerAngles(node.Rotation()).y;
  startPosition_ = node.Position();

  if (IsAI || IsNetworkedBot) {
    AiChangeThresh_ = AiShiftThreshold();
    // The speed above which a bot that isn't easy fires its nitro, drawn once per car: with a top
    // speed of 300 it lies between 130 and 200.
    AiBoostThresh_ = Random().Range(CarScript->maxspeed - 170, CarScript->maxspeed - 100);
    DistanceRemained = StartDistance(IsNetworkedBot ? carIndex_ - 1 : carIndex_);
  } else if (IsMine) {
    DistanceRemained = StartDistance(offline_ ? carIndex_ : carIndex_ - 1);
  }
  // Comes last because offline it can call StartGame at once, when the car has to be fully set up.
  Ready();
}

float Networked_DRCar::StartDistance(int slot) const {
  const DragRace* race = DragRace::Instance.Get();
  const DR_CarDashboard* hud = DR_CarDashboard::Instance.Get();
  const Ref<Node> spawn = race ? race->SpawnOf(slot) : nullptr;
  // Used when the distance can't be measured, so the car still has a number to be sorted by.
  if (!spawn || !hud || !hud->FinishLine) return 10000;
  return glm::distance(spawn->Position(), hud->FinishLine->Position());
}

float Networked_DRCar::AiShiftThreshold() const {
  const float threshold = GetShiftRange(received_.gear).x;
  // Half the window's lower edge makes an easy car shift far too early. In gear 0 with 7000 top
  // revs the edge is 0.78 * 7700 = 6006, so it shifts above 3003, which GetShiftQuality rates Bad.
  return EasyAI ? threshold * 0.5f : threshold;
}

bool Networked_DRCar::Finished() const { return racePlace && racePlace->finished; }

Routine Networked_DRCar::GetCam() {
  // The dashboard and its camera may appear after this car, so their absence is waited out.
  co_await Until([] { return DR_CarDashboard::Instance && DR_CarDashboard::Instance->CarCamera; });
  vktCam_ = DR_CarDashboard::Instance->CarCamera;
  if (IsMine && vktCam_) {
    vktCam_->node.SetActive(true);
    vktCam_->target = node;
    originalCamDistance_ = vktCam_->smoothFollow.distance;
  }
  // One more second for the car to come to rest on its wheels before the physics step takes hold
  // of it.
  co_await Seconds(1);
  setteled_ = true;
}

// Only driven wheels give off particles, and on low detail only the player's own car has them.
// BurnOut later changes the wheel type to BIASED, for which nothing is set here, so the choice
// must be made beforehand.
void Networked_DRCar::UseParticlesLOD() {
  const bool low = GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::Low;
  const auto set = [](const Ref<VKT_WheelCollider>& wheel, bool on) {
    if (wheel) wheel->UseParticle = on;
  };
  if (!low || IsMine) {
    using Type = VKT_CarControllerV3::WheelType;
    switch (CarScript->_wheelTypeChoise) {
      case Type::FWD:
        set(CarScript->FrontLeftWheelCollider, true), set(CarScript->FrontRightWheelCollider, true);
        set(CarScript->RearLeftWheelCollider, false), set(CarScript->RearRightWheelCollider, false);
        break;
      case Type::RWD:
        set(CarScript->FrontLeftWheelCollider, false), set(CarScript->FrontRightWheelCollider, false);
        set(CarScript->RearLeftWheelCollider, true), set(CarScript->RearRightWheelCollider, true);
        break;
      case Type::AWD:
        for (const auto& wheel : CarScript->allWheelColliders) set(wheel, true);
        break;
      case Type::BIASED:
        break;
    }
  } else {
    for (const auto& wheel : CarScript->allWheelColliders) set(wheel, false);
  }
  for (const auto& wheel : CarScript->ExtraRearWheelsCollider) set(wheel, false);
}

// Offline there is nobody to wait for. In a room the player's flag "r" tells the master that this
// client has its cars; bots have no flag and don't start a wait.
void Networked_DRCar::Ready() {
  if (!Rooms::InRoom()) {
    if (DR_CarDashboard::Instance && DR_CarDashboard::Instance->startDRRace) {
      DR_CarDashboard::Instance->startDRRace->StartGame();
    }
    return;
  }
  if (IsNetworkedBot) return;
  Rooms::SetOwnProperties({{"r", true}});
  if (Rooms::IsMaster()) StartRoutine(StartGameWait());
}

void Networked_DRCar::TakeOverReadyWait() {
  // waiting_ prevents a second wait on the same car, and startSeen_ prevents one after the start
  // has already arrived.
  if (!Rooms::InRoom() || IsNetworkedBot || waiting_ || startSeen_ || !Rooms::IsMaster()) return;
  StartRoutine(StartGameWait());
}

Routine Networked_DRCar::StartGameWait() {
  if (!Rooms::InRoom() || !Rooms::IsMaster()) co_return;
  waiting_ = true;
  co_await Frames(2);
  // A player whose flag is missing counts as not ready, so someone still loading holds up the
  // start.
  co_await Until([] {
    return std::ranges::all_of(
        Rooms::Players(), [](const RoomPlayer& player) { return player.properties["r"].As<bool>().value_or(false); });
  });
  waiting_ = false;
  // The wait can be long: by its end another client may be the master, or the start may have come
  // from elsewhere.
  if (!Rooms::IsMaster() || startSeen_) co_return;
  if (const Ref<NetworkView> view = View()) view->Call("StartGame", To::AllViaServer);
}

void Networked_DRCar::OnRemoteCall(RemoteCall& call) {
  // A start is accepted only from the master and a pause only from the car's owner.
  call.Bind("StartGame", From::Master, this, &Networked_DRCar::StartGame);
  call.Bind("Pause", From::Owner, this, &Networked_DRCar::Pause);
}

void Networked_DRCar::StartGame() {
  // Recorded before anything else, so a later change of master doesn't start another wait for this
  // car.
  startSeen_ = true;
  Log::Info("RPC Player=> {}", node.name);
  if (DR_CarDashboard::Instance && DR_CarDashboard::Instance->startDRRace) {
    DR_CarDashboard::Instance->startDRRace->StartGame();
  } else {
    Log::Error("[DR] Start Race Script Not Found -_-");
  }
}

void Networked_DRCar::Pause() {
  Log::Info("Pause {}", node.name);
  // Parked where it stands, braked.
  received_ = {.brake = 1, .handbrake = 1, .idle = 1, .clutch = 1, .fuel = 0};
  if (CarScript) CarScript->canControl = true;
  // The target becomes the present position with no velocity, so a copy isn't carried on by its
  // last sample.
  correctPlayerPos_ = node.Position();
  correctPlayerRot_ = node.Rotation();
  currentVelocity_ = Vec3(0);
}

void Networked_DRCar::OnApplicationPause(bool paused) {
  if (paused && Rooms::InRoom() && IsMine) {
    Log::Info("game paused");
    // The call goes to the others only, so the same parking is done here by calling Pause
    // directly.
    if (const Ref<NetworkView> view = View()) view->Call("Pause", To::Others);
    Pause();
    // A factor, not a flag: WriteState multiplies the velocity by it, so a paused car is sent as
    // standing still.
    paused_ = 0;
    return;
  }
  paused_ = 1;
}

void Networked_DRCar::OnPhysicsStep() {
  if (!setteled_ || !CarScript) return;
  const bool started = DragRace::Instance && DragRace::Instance->gameStart;
  // Also called once the race is on, when it undoes the burnout's grip, constraints and flags.
  BurnOut(!started);
  if (!started) return;

  VKT_CarControllerV3& car = *CarScript;
  const bool finished = Finished();
  car.gasInput = finished ? 0.f : 1.f;
  car.fuelInput = car.gasInput;
  car.steerInput = 0;
  car.handbrakeInput = finished ? 1.f : 0.f;
  if (rigid_) rigid_->angularVelocity = Vec3(0);
  const Vec3 euler = EulerAngles(node.Rotation());
  // Only the heading is put back; pitch and roll stay as the suspension has them.
  node.SetRotation(Euler(euler.x, orgYRotation_, euler.z));
  if (!car.changingGear) car.clutchInput = 0;
  // A floor of 1, with 1.5 while a perfect shift's boost lasts. That assignment also overrides a
  // higher value set earlier, for the player's car only.
  if (car.boostInput < 1) car.boostInput = 1;
  if (perfectBoost_ && IsMine) car.boostInput = 1.5f;

  const Ref<NetworkView> view = View();
  // Comes after the defaults above, so the owner's inputs replace them on a copy.
  if (view && !view->IsMine() && !offline_) RemoteCopy(Time::Step);
  if (IsAI || IsNetworkedBot) ComputerDriver();
  if (IsMine || IsAI || IsNetworkedBot) MeasureDistance();
  // A slow car can stop with its tail still over the line, and would never leave the trigger.
  if (IsMine && finished && car.speed < 1) ShowEnd();
}

void Networked_DRCar::BurnOut(bool useBurnout) {
  VKT_CarControllerV3& car = *CarScript;
  if (!useBurnout) {
    SetGrip(car, 1);
    if (rigid_) rigid_->constraints = FreezePositionX | FreezeRotationY;
    car.cutGas = false;
    car.burningRubber = false;
    car.inBurnOutMode = false;
    rpmStep_ = 0;
    return;
  }
  car.handbrakeInput = 1;
  car.gasInput = 1;
  // The cast drops the fraction, so any speed below 1 counts as standing. Until then the handbrake
  // is on, and the wheelspin begins only afterwards.
  if (static_cast<int>(car.speed) != 0) return;
  car._wheelTypeChoise = VKT_CarControllerV3::WheelType::BIASED;
  rpmStep_ += Time::Step;
  SetGrip(car, 0.02f);
  car.burningRubber = true;
  car.clutchInput = 0;
  car.handbrakeInput = 0;
  // With the handbrake off and hardly any grip the wheels spin freely, so the body itself is
  // frozen to keep the car on its slot.
  if (rigid_) rigid_->constraints = FreezeAll;
  // The revs climb along a quarter sine wave in one second and then stay at the top. With 7000 top
  // revs, half a second gives 7000 * sin(45 degrees), about 4950.
  car.engineRPM = Lerp(0, car.maxEngineRPM, std::sin(std::min(rpmStep_, 1.f) * std::numbers::pi_v<float> / 2));
}

void Networked_DRCar::RemoteCopy(float dt) {
  VKT_CarControllerV3& car = *CarScript;
  car.AIController = true;
  FollowSample(node, correctPlayerPos_, correctPlayerRot_, currentVelocity_, Time::Now() - updateTime_, dt, following_);
  received_.ApplyTo(car);
}

void Networked_DRCar::ComputerDriver() {
  VKT_CarControllerV3& car = *CarScript;
  if (!EasyAI && car.speed > AiBoostThresh_ && !UseNOS) {
    car.boostInput = 2.5f;
    // UseNOS means that the nitro has been spent: once the tank is down to 5 the branch above is
    // closed for the rest of the race.
    if (car.NoS <= 5) UseNOS = true;
  }
  if (!car.changingGear && car.engineRPM > AiChangeThresh_) {
    ShiftUp();
    AiChangeThresh_ = AiShiftThreshold();
  }
}

void Networked_DRCar::MeasureDistance() {
  if (Finished()) {
    // Past the line the measured distance would grow again, so a finished car gets a number from
    // its place: first -3,000,000, second -2,000,000, fourth 0. That keeps the finishing order
    // ahead of the cars still running.
    DistanceRemained = static_cast<float>(racePlace->Place() * 1'000'000 - 4'000'000);
    return;
  }
  const DR_CarDashboard* hud = DR_CarDashboard::Instance.Get();
  if (hud && hud->FinishLine) DistanceRemained = glm::distance(node.Position(), hud->FinishLine->Position());
}

// The window narrows with the gear, t running from 0 in the first to 1 in the last gear that can
// still be shifted up. With six gears and 7000 top revs the scale is 7700: gear 0 gives 6006 to
// 7546, gear 4 gives 6776 to 7007.
Vec2 Networked_DRCar::GetShiftRange(int gear) const {
  const float top = CarScript ? CarScript->maxEngineRPM * 1.1f : 0;
  const int gears = CarScript ? CarScript->totalGears : 6;
  // A car of fewer than three gears rates every shift on the first gear's window.
  const float t = gears > 2 ? static_cast<float>(gear) / static_cast<float>(gears - 2) : 0;
  return {Lerp(0.78f, 0.88f, t) * top, Lerp(0.98f, 0.91f, t) * top};
}

Networked_DRCar::DR_ShiftQuality Networked_DRCar::GetShiftQuality() const {
  const VKT_CarControllerV3& car = *CarScript;
  const int g = car.currentGear;
  const float r = car.engineRPM;
  const Vec2 window = GetShiftRange(g);
  const float t = car.totalGears > 2 ? static_cast<float>(g) / static_cast<float>(car.totalGears - 2) : 0;
  // The margin for a Good shift on either side of the window, also smaller in higher gears. With
  // the same car it is 770 in gear 0, so Good reaches from 5236 to 8316, and 385 in gear 4, from
  // 6391 to 7392.
  const float m = car.maxEngineRPM * 1.1f * Lerp(0.1f, 0.05f, t);
  if (window.x <= r && r <= window.y) return DR_ShiftQuality::Perfect;
  if (r > window.y + m) return DR_ShiftQuality::Bad;
  if (r >= window.x - m) return DR_ShiftQuality::Good;
  return DR_ShiftQuality::Bad;
}

Networked_DRCar::DR_ShiftQuality Networked_DRCar::ShiftUp() {
  // Error means that nothing was started: the gearbox is still busy or already in top gear.
  if (!CarScript || CarScript->changingGear || CarScript->currentGear >= CarScript->totalGears - 1) {
    return DR_ShiftQuality::Error;
  }
  // Rated before the change begins, because the rating depends on the current gear and revs.
  const DR_ShiftQuality sq = GetShiftQuality();
  StartRoutine(PerfectBoost(sq));
  CarScript->StartRoutine(CarScript->ChangingGear(CarScript->currentGear + 1, false));
  return sq;
}

bool Networked_DRCar::ShiftDown() {
  if (!CarScript || CarScript->changingGear || CarScript->currentGear <= 0) return false;
  CarScript->StartRoutine(CarScript->ChangingGear(CarScript->currentGear - 1, true));
  return true;
}

Routine Networked_DRCar::PerfectBoost(DR_ShiftQuality sq) {
  if (sq != DR_ShiftQuality::Perfect) co_return;
  perfectBoost_ = true;
  co_await Seconds(1.5f);
  perfectBoost_ = false;
  // Ends the shift's own boost of 1.5 but leaves a stronger one, such as the computer driver's
  // 2.5, running.
  if (CarScript && CarScript->boostInput < 1.75f) CarScript->boostInput = 1;
}

void Networked_DRCar::OnUpdate() {
  if (!CarScript) return;
  VKT_CarControllerV3& car = *CarScript;
  if (IsMine) {
    car.handbrakeInput = received_.handbrake;
    if (vktCam_) {
      // A perfect shift's boost of 1.5 counts here as well as nitro, as long as more than 5 is
      // left in the tank. The effect builds up in one second and fades in two.
      const float rising = car.boostInput > 1.4f && car.NoS > 5 ? 1.f : -0.5f;
      boostTime_ = std::clamp(boostTime_ + rising * Time::Delta(), 0.f, 1.f);
      const float b = std::sin(boostTime_ * std::numbers::pi_v<float> / 2);
      // At rest the camera stands at half its original distance; at speed 100 it is 4 away, or 5
      // under full boost, while its height drops from 1.3 to 1.1 or 1.
      vktCam_->smoothFollow.distance = Lerp(originalCamDistance_ * 0.5f, Lerp(4, 5, b), car.speed / 100);
      vktCam_->smoothFollow.height = Lerp(1.3f, Lerp(1.1f, 1, b), car.speed / 100);
      if (const Ref<Camera> cam = vktCam_->FindInChildren<Camera>()) {
        // The view widens from 60 degrees at half the top revs to 65 at 95 percent of them: with
        // 7000 top revs, from 3500 to 6650.
        cam->fieldOfView = Lerp(60, 65, (car.engineRPM - 0.5f * car.maxEngineRPM) / (0.45f * car.maxEngineRPM));
      }
    }
    if (DragRace::Instance && DragRace::Instance->gameStart) raceTime_ += Time::Delta();
  }
  NOSEffect();
}

void Networked_DRCar::NOSEffect() { UpdateNitroStreaks(NOSTrails_, *CarScript, 1.75f); }

void Networked_DRCar::OnTriggerEnter(Collider& other) {
  // Runs for any car, so each one's place can be fixed at the line; the end screen waits until the
  // player's car has left the trigger.
  if (other.node.tag == "Finish" && racePlace) racePlace->finished = true;
}

void Networked_DRCar::OnTriggerExit(Collider& other) {
  if (other.node.tag == "Finish") ShowEnd();
}

void Networked_DRCar::ShowEnd() {
  if (!IsMine || endShown_ || !racePlace) return;
  const DR_CarDashboard* hud = DR_CarDashboard::Instance.Get();
  // Tested before endShown_ is set, so a call that comes without an end screen doesn't use up the
  // only showing.
  if (!hud || !hud->endRaceUI) return;
  endShown_ = true;
  // Places count from 1, the end screen and RewardFor from 0.
  const int position = racePlace->Place() - 1;
  const int difficulty = GameInstance::Instance ? static_cast<int>(GameInstance::Instance->gameDifficulty) : 0;
  StartRoutine(hud->endRaceUI->StartEndAnimation(position, raceTime_, DR_EndRaceUI::RewardFor(position, difficulty)));
}

void Networked_DRCar::WriteState(StateWriter& state) {
  WriteDrivingInputs(state, *CarScript, paused_);
  // ReadState takes the values in exactly this order and drops a sample with anything left over,
  // so both must be changed together.
  state.Write(node.Position(), node.Rotation(), (rigid_ ? rigid_->velocity : Vec3(0)) * paused_, DistanceRemained);
}

void Networked_DRCar::ReadState(StateReader& state) {
  // Everything is read into locals first, so a rejected sample leaves the last good one in force.
  DrivingInputs inputs;
  bool control = false;
  float distance = 0;
  Vec3 position{0}, velocity{0};
  Quat rotation{};
  // A short, mistyped or non-finite sample is dropped whole; so is one with a gear or direction that no car has.
  if (!ReadDrivingInputs(state, inputs, control) || !state.Read(position, rotation, velocity, distance) ||
      !state.AtEnd()) {
    return;
  }
  if (inputs.gear < 0 || (CarScript && inputs.gear >= CarScript->totalGears) ||
      (inputs.direction != 1 && inputs.direction != -1)) {
    return;
  }
  // Nor is one whose rotation has no length, or one too long to measure: neither turns the copy anywhere.
  if (const float length = glm::dot(rotation, rotation); !(length > 1e-12f) || !std::isfinite(length)) return;
  received_ = inputs;
  if (CarScript) CarScript->canControl = control;
  correctPlayerPos_ = position;
  correctPlayerRot_ = Normalized(rotation);
  currentVelocity_ = velocity;
  // RemoteCopy works out the sample's age from this time of arrival.
  updateTime_ = Time::Now();
  // A copy doesn't measure its own distance, so its place is sorted by the one its owner sent.
  DistanceRemained = distance;
}

}  // namespace tavix
