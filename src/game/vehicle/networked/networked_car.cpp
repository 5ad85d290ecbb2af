/*
 * Keeps one car in step between the players of a room, and sets its role at wake: own car, copy of
 * another player's, or AI. On the owner's machine WriteState sends the inputs, pose and walking
 * state; on the others ReadState checks a whole sample and stores it, and FollowStream applies it
 * on each physics step until the next arrives. One-off events such as the horn, getting in or a
 * pause go as remote calls. WriteState and ReadState have to name the same values in the same
 * order.
 */
#include "game/vehicle/networked/networked_car.h"

#include <algorithm>
#include <string>

#include "game/multiplayer/challenge/challenge_ui_manager.h"
#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/king_mod_player.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/playscene/game_manager.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/parts/nitro_streaks.h"
#include "game/vehicle/scoring/two_wheel_driving.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/log.h"
#include "platform/network_view.h"
#include "platform/random.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {

using WheelType = VKT_CarControllerV3::WheelType;

// Picks the car's role, on which most later branches depend. AI is tested first, so an AI car does
// not count as the own one; the offline flag comes before the view's owner, so offline a player
// car is the own one whatever the view says.
void NetworkedCar::OnWake() {
  carScript_ = Find<VKT_CarControllerV3>();
  rigid_ = Find<Rigidbody>();
  VKT_CarControllerV3& car = *carScript_;
  tafjeerMap = Scene::Name() == TyreBlowingScene;
  isAI = car.AIController;
  offline = GameInstance::Instance && GameInstance::Instance->Offline;
  const Ref<NetworkView> view = View();
  if (isAI) {
    isMine = false;
    car.canControl = true;
    for (const auto& wheel : car.allWheelColliders) wheel->useSkidMarks = wheel->UseParticle = false;
  } else if (!offline && view && !view->IsMine()) {
    isMine = false;
    info = {node, view->OwningPlayer().nickname, view->OwningPlayer().userId};
    car.canControl = false;
    node.name = "Player_" + std::to_string(view->Number());
    // Until its owner's first sample arrives, the copy stands where it was made, not at the world's origin.
    correctPlayerPos = node.Position();
    correctPlayerRot = node.Rotation();
    // Starts the sample's age at zero; FollowStream measures from here until the first sample.
    updateTime = Time::Now();
  } else {
    isMine = true;
    info = {node, "You", ""};
    node.name = "YOU";
    car.canControl = true;
    car.listensToDriveDriftKey = true;
    if (const Ref<VKT_MobileButtons> buttons = Scene::Find<VKT_MobileButtons>(Search::All)) buttons->PlayerCar = this;
  }
  car.automaticGear = true;
  // AI cars stay out of the player list, and their engine is not started here.
  if (isAI) return;
  if (GameManager::Instance) GameManager::Instance->playersInfo.push_back(info);
  if (InRoom() && !tafjeerMap) InstantiateDrone();
  // Unless it already runs or is starting: a second toggle here would stop it again.
  car.EnsureEngineRunning();
}

// The order matters: the car's own drive type is saved in burnoutWheelType, then rear drive is
// forced, and UseParticlesLOD(BIASED) reads that forced type, so at first it is the rear wheels
// that may smoke.
void NetworkedCar::OnStart() {
  VKT_CarControllerV3& car = *carScript_;
  burnoutWheelType = car._wheelTypeChoise;
  car._wheelTypeChoise = WheelType::RWD;
  oldDrag_ = rigid_->drag;
  if (!isAI) UseParticlesLOD(WheelType::BIASED);
  MakeCharacter();
  // Another player's car carries its owner's name on this screen.
  if (!isAI && !isMine && InRoom()) OpenWorld_PlayerUI::CreateFor(*this);
  // Every player's car in a King match keeps its own time as king.
  if (!isAI && InRoom() && KingModManager::IsKingMatch())
    node.Add<KingModPlayer>().UserID = View()->OwningPlayer().userId;
}

// Decides which wheels may smoke. BIASED as an argument means the car's current type; if that is
// BIASED as well, the flags stay as they are. FWD turns on the front pair, RWD the rear, AWD both,
// and the extra rear wheels are turned off.
void NetworkedCar::UseParticlesLOD(WheelType wheelType) {
  VKT_CarControllerV3& car = *carScript_;
  if (wheelType == WheelType::BIASED) wheelType = car._wheelTypeChoise;
  // A car on its rims smokes from no wheel until its tyres are fixed.
  const Ref<CarBurnout> burnout = node.FindInChildren<CarBurnout>();
  if (burnout && burnout->needFix) {
    for (const auto& wheel : car.allWheelColliders) wheel->UseParticle = false;
    return;
  }
  if (GameInstance::playerSettings.levelOfDetail == PlayerSettings::LevelOfDetail::Low && !isMine) {
    for (const auto& wheel : car.allWheelColliders) wheel->UseParticle = false;
    return;
  }
  const auto set = [](const Ref<VKT_WheelCollider>& wheel, bool on) {
    if (wheel) wheel->UseParticle = on;
  };
  const bool front = wheelType == WheelType::FWD || wheelType == WheelType::AWD;
  const bool rear = wheelType == WheelType::RWD || wheelType == WheelType::AWD;
  if (wheelType == WheelType::BIASED) return;
  set(car.FrontLeftWheelCollider, front);
  set(car.FrontRightWheelCollider, front);
  set(car.RearLeftWheelCollider, rear);
  set(car.RearRightWheelCollider, rear);
  for (const auto& wheel : car.ExtraRearWheelsCollider) set(wheel, false);
}

void NetworkedCar::NitroTrails() {
  // Fetched on first use; a car for which none are found is asked again on each frame.
  if (nosTrails_.empty()) nosTrails_ = NitroStreaksOf(*carScript_);
  UpdateNitroStreaks(nosTrails_, *carScript_, 1.5f);
}

void NetworkedCar::OnUpdate() {
  if (!isAI && CharacterScript) DriveCharacter();
  if (!isAI && InRoom()) DroneUpdate();
  if (isAI) return;
  NitroTrails();
  if (!isMine) return;
  // The tyre-blowing map holds the flag itself; elsewhere it is the burnout zones'.
  if (!tafjeerMap) carScript_->InBurnOutArea = inBurnOutArea;
  // A burnout lets the wheels go, to spin on the spot.
  carScript_->handbrakeInput = carScript_->burningRubber ? 0 : handbrakeInput;
  // Computed from the drag saved in OnStart, so that it does not grow with each braked frame: 0.05
  // becomes 0.5 and returns to 0.05 on release.
  rigid_->drag = brakeInput > 0 || handbrakeInput > 0 ? oldDrag_ * 10 : oldDrag_;
}

bool NetworkedCar::InRoom() const { return Rooms::InRoom() && View(); }

void NetworkedCar::OnPhysicsStep() {
  if (isAI || isMine) return;
  FollowStream();
}

// Runs on copies of other players' cars. The last received inputs are applied again on every step,
// so between samples the car goes on driving with them, while FollowSample is given the sample's
// age along with its pose and velocity.
void NetworkedCar::FollowStream() {
  VKT_CarControllerV3& car = *carScript_;
  car.AIController = true;  // driven from here, not by this player's keys
  FollowSample(node, correctPlayerPos, correctPlayerRot, currentVelocity, Time::Now() - updateTime, Time::Step,
               following);
  const DrivingInputs received{.gas = gasInput,
                               .brake = brakeInput,
                               .steer = steerInput,
                               .handbrake = handbrakeInput,
                               .boost = boostInput,
                               .idle = idleInput,
                               .clutch = clutchInput,
                               .fuel = fuelInput,
                               .direction = direction,
                               .gear = currentGear,
                               .changingGear = changingGear};
  received.ApplyTo(car);
  car.InBurnOutArea = inBurnOutArea;
}

// Calls marked Owner are limited to this car's owner; the three character calls are open to anyone
// and check the sender in their own handlers.
void NetworkedCar::OnRemoteCall(RemoteCall& call) {
  call.Bind("Pause", From::Owner, this, &NetworkedCar::Pause);
  call.Bind("_EnterExitCar", From::Anyone, this, &NetworkedCar::EnterExitCarCall);
  call.Bind("_ResetCharacterState", From::Anyone, this, &NetworkedCar::ResetCharacterStateCall);
  call.Bind("_playGesture", From::Anyone, this, &NetworkedCar::PlayGestureCall);
  call.Bind("playHorn", From::Owner, this, &NetworkedCar::playHorn);
  call.Bind("SendInvitation", From::Owner, this, &NetworkedCar::SendInvitation);
  call.Bind("AcceptInvitation", From::Owner, this, &NetworkedCar::AcceptInvitation);
  call.Bind("DeclineInvitation", From::Owner, this, &NetworkedCar::DeclineInvitation);
  // Made by the inviter on the invitee's own car.
  call.Bind("StartRace", From::Anyone, this, &NetworkedCar::StartRace);
}

void NetworkedCar::Horn() {
  if (InRoom()) {
    View()->Call("playHorn", To::AllBufferedViaServer);
  } else {
    playHorn();
  }
}

// Each machine picks a clip on the first honk and keeps it for this car, so players may hear
// different horns from the same car. A honk during a playing one is ignored.
void NetworkedCar::playHorn() {
  if (!hornClip) {
    const std::vector<Clip> horns = DragAudioManager::instance ? DragAudioManager::instance->horn : std::vector<Clip>{};
    if (horns.empty()) {
      Log::Error("Dude ypu must zeft");
      return;
    }
    hornClip = Random().Pick(horns);
  }
  if (hornSource) {
    if (!hornSource->IsPlaying()) hornSource->Play();
    return;
  }
  hornSource = carScript_->NewAudioSource("Horn AudioSource", 5, 10, 1, hornClip, false, true, false);
}

void NetworkedCar::SendInvitation(const Sender& sender, std::string senderID) {
  if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->SendInvitation(sender, senderID);
}

void NetworkedCar::AcceptInvitation(const Sender& sender, std::string senderID) {
  if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->AcceptInvitation(*this, sender, senderID);
}

void NetworkedCar::DeclineInvitation(const Sender& sender, std::string senderID) {
  if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->DeclineInvitation(sender, senderID);
}

void NetworkedCar::StartRace(const Sender& sender, std::string senderID, std::string roomName, int mapIndex) {
  if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->StartRace(sender, senderID, roomName, mapIndex);
}

// Sent by a player whose game goes to the background or closes. It replaces the streamed state
// with a standing car, foot and hand brake full on and no gas or boost, and makes the current pose
// the target, so a copy stops where it is rather than running on towards the last sample.
void NetworkedCar::Pause() {
  Log::Info("Pause {}", node.name);
  changingGear = false;
  boostInput = 0;
  idleInput = clutchInput = 1;
  direction = 1;
  gasInput = 0;
  brakeInput = 1;
  steerInput = 0;
  handbrakeInput = 1;
  fuelInput = 0;
  currentGear = 0;
  carScript_->canControl = true;
  correctPlayerPos = node.Position();
  correctPlayerRot = node.Rotation();
  currentVelocity = {};
}

// Needs a room, which both callers check. `paused` at 0 also multiplies the velocity in
// WriteState, so samples sent after this carry no motion.
void NetworkedCar::PauseForAll() {
  View()->Call("Pause", To::All);
  paused = 0;
}

void NetworkedCar::OnApplicationPause(bool pausing) {
  if (pausing && isMine && InRoom()) {
    Log::Info("game paused");
    PauseForAll();
    return;
  }
  paused = 1;
  // Back in the game, the own car no longer stands on the brakes that the pause put on.
  if (!pausing && isMine) brakeInput = handbrakeInput = 0;
}

void NetworkedCar::OnApplicationQuit() {
  if (!isMine || !InRoom()) return;
  Log::Info("game quit");
  PauseForAll();
}

// What is written depends on the map: the tyre-blowing scene sends rearAvgTemp in place of the
// drone and walking values. ReadState makes the same choice, so both have to change together.
void NetworkedCar::WriteState(StateWriter& state) {
  const VKT_CarControllerV3& car = *carScript_;
  const Ref<CarBurnout> burnout = node.FindInChildren<CarBurnout>();
  WriteDrivingInputs(state, car, paused);
  state.Write(node.Position(), node.Rotation(), (rigid_ ? rigid_->velocity : Vec3()) * paused);
  state.Write(useTwoWheels, car.burningRubber, burnout && burnout->burningRubber, inBurnOutArea);
  if (tafjeerMap) {
    state.Write(burnout ? burnout->rearAvgTemp : 0.f);
    return;
  }
  state.Write(dronePosition, droneRotation, droneRightJoystick, droneleftJoystick, droneActive, inCar, CharacterJoystic,
              sprint, jump, correctCharacterPos, correctCharacterRot, characterVelocity, occupiedSeats);
}

// Reads into locals and touches the fields only after the last check, so an early return leaves no
// half-applied sample. Rotations are normalized on the way in, as a received quaternion need not
// have unit length.
void NetworkedCar::ReadState(StateReader& state) {
  // A sample is taken whole or not at all: one that is short, long, mistyped or not finite leaves the copy as it was.
  DrivingInputs inputs;
  bool control = false;
  Vec3 position, velocity;
  Quat rotation;
  bool twoWheels, carBurning, burning, burnOutArea;
  if (!ReadDrivingInputs(state, inputs, control) || !state.Read(position, rotation, velocity) ||
      !state.Read(twoWheels, carBurning, burning, burnOutArea)) {
    return;
  }
  float heat = 0;
  Vec3 drone, characterPosition, characterSpeed;
  Quat droneTurn, characterTurn;
  Vec2 droneRight, droneLeft, walk;
  bool droneOn, seated, running, jumping;
  int seats;
  if (tafjeerMap ? !state.Read(heat)
                 : !state.Read(drone, droneTurn, droneRight, droneLeft, droneOn, seated, walk, running, jumping,
                               characterPosition, characterTurn, characterSpeed, seats)) {
    return;
  }
  // In a King match the crown's share of the sample follows, for the King component to read.
  if (!state.AtEnd() && !node.Find<KingModPlayer>()) return;

  VKT_CarControllerV3& car = *carScript_;
  gasInput = inputs.gas;
  brakeInput = inputs.brake;
  steerInput = inputs.steer;
  handbrakeInput = inputs.handbrake;
  boostInput = inputs.boost;
  clutchInput = inputs.clutch;
  idleInput = inputs.idle;
  // The gear indexes the controller's gear table.
  const int lastGear =
      car.gearSpeed.empty() ? std::max(0, car.totalGears - 1) : static_cast<int>(car.gearSpeed.size()) - 1;
  // With six gears the last index is 5: a received 9 becomes 5, a -1 becomes 0. With neither table
  // nor gears the index is 0.
  currentGear = std::clamp(inputs.gear, 0, lastGear);
  direction = inputs.direction < 0 ? -1 : 1;
  changingGear = inputs.changingGear;
  fuelInput = inputs.fuel;
  car.canControl = control;
  correctPlayerPos = position;
  correctPlayerRot = Normalized(rotation);
  currentVelocity = velocity;
  // Restarts the age that FollowStream and DriveCharacter reckon with.
  updateTime = Time::Now();
  useTwoWheels = twoWheels;
  if (const Ref<TwoWheelDriving> lift = node.Find<TwoWheelDriving>()) lift->useTwoWheels = twoWheels;
  car.burningRubber = carBurning;
  burningRubber = burning;
  inBurnOutArea = burnOutArea;
  const Ref<CarBurnout> burnout = node.FindInChildren<CarBurnout>();
  if (burnout) burnout->remoteBurning = burning;
  if (tafjeerMap) {
    rearAvgTemp = Clamp01(heat);
    if (burnout) burnout->rearAvgTemp = rearAvgTemp;
    return;
  }
  dronePosition = drone;
  droneRotation = Normalized(droneTurn);
  droneRightJoystick = droneRight;
  droneleftJoystick = droneLeft;
  droneActive = droneOn;
  inCar = seated;
  CharacterJoystic = walk;
  sprint = running;
  jump = jumping;
  correctCharacterPos = characterPosition;
  correctCharacterRot = Normalized(characterTurn);
  characterVelocity = characterSpeed;
  // The owner's count replaces the one _EnterExitCar kept here, so a copy that missed an entry
  // still knows how many seats are taken.
  occupiedSeats = std::max(0, seats);
}

}  // namespace tavix
