// The own car's walking driver: getting in and out, passengers, and the character's inputs each frame.
#include <algorithm>
#include <string>

#include "game/garage/wardrobe.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/character/character_controller.h"
#include "game/playscene/character/character_orbit_camera.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/camera/vkt_res_camera.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/networked/vkt_enter_exit_player.h"
#include "game/world/start_weather.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/network_view.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/controls.h"

namespace tavix {
namespace {

constexpr const char* NoOne = "none";
// A player's room property: the user ID of the owner of the car they sit in, or NoOne on foot. A
// driver's value is therefore their own ID, which is how StartSeated tells driving from riding.
constexpr const char* InCarProperty = "InCar";

Ref<CarDashboard> Hud() { return CarDashboard::Instance; }

/// `driving` false: seated as a passenger, who sees the ride and the way out but neither wheel, pedals nor gauges.
void ShowCarView(bool inCar, bool driving = true) {
  const Ref<CarDashboard> hud = Hud();
  if (!hud) return;
  hud->InCar = inCar;
  if (hud->CarCamera) hud->CarCamera->node.SetActive(inCar);
  if (hud->CharacterCamera) hud->CharacterCamera->SetActive(!inCar);
  if (hud->CarUI) hud->CarUI->SetActive(inCar);
  for (const Ref<Node>& controls : hud->DrivingControls) {
    if (controls) controls->SetActive(!inCar || driving);
  }
  if (hud->CharacterUI) hud->CharacterUI->SetActive(!inCar);
  // The drone is launched from the wheel of a parked car, not from the pavement or a passenger's seat.
  if (hud->droneButton) hud->droneButton->node.SetActive(inCar && driving);
  // The rain falls round whichever camera is on; its own node is the driving camera.
  const Ref<StartWeather> weather = Scene::Find<StartWeather>(Search::All);
  if (weather && weather->rainEnabled) {
    Node& camera = !inCar && hud->CharacterCamera ? *hud->CharacterCamera : weather->node;
    weather->SwitchParent(camera, false, 10);
  }
}

}  // namespace

bool NetworkedCar::WalkingIn(std::string_view scene) { return scene != TyreBlowingScene && scene != "TestDrive"; }

// Offsets in the car's own space: 3 m to the left by preference, then 3 m to the right, and 5 m
// straight up when both sides are blocked. With the left blocked and the right free the result is
// {3, 0, 0}.
Vec3 NetworkedCar::GetOutSide(bool leftBlocked, bool rightBlocked) {
  if (!leftBlocked) return {-3, 0, 0};
  if (!rightBlocked) return {3, 0, 0};
  return {0, 5, 0};
}

// Empty outside a room. MakeCharacter stores the character under the same value, so
// CharacterOf(OwnerId()) finds the own walker offline too.
std::string NetworkedCar::OwnerId() const {
  const Ref<NetworkView> view = View();
  return InRoom() && view ? view->OwningPlayer().userId : std::string();
}

Ref<Node> NetworkedCar::CharacterOf(const std::string& playerID) const {
  const Ref<CarDashboard> hud = Hud();
  if (!hud) return nullptr;
  const auto found = hud->Characters.find(playerID);
  return found == hud->Characters.end() ? nullptr : found->second;
}

// The first part frees the seat that the leaving player held in this car. The second acts on the
// local player's own car when they were riding with the one who left, and puts them back on foot;
// InCarWith, set in GetIn, is the link.
void NetworkedCar::OnPlayerLeft(const RoomPlayer& player) {
  if (const auto seat = std::ranges::find(passengers_, player.userId); seat != passengers_.end()) {
    passengers_.erase(seat);
    occupiedSeats = std::max(0, occupiedSeats - 1);
  }
  const Ref<CarDashboard> hud = Hud();
  if (isMine && hud && !hud->InCarWith.empty() && hud->InCarWith == player.userId) {
    hud->InCarWith.clear();
    hud->OtherzCar = nullptr;
    ResetCharacterState();
    hud->InCar = false;
  }
}

// Builds the walking character for this car's player and registers it in the HUD's map by owner
// ID. AI cars and scenes without walking get none, so code that calls CharacterOf has to accept
// null.
void NetworkedCar::MakeCharacter() {
  if (!isAI) Rooms::Events().playerLeft.Subscribe(this, &NetworkedCar::OnPlayerLeft);
  const Ref<CarDashboard> hud = Hud();
  if (isAI || !hud || !WalkingIn(Scene::Name())) return;
  // The own player's chosen driver, or the one that a remote car's owner sent with it.
  std::optional<DriverSaveData> look;
  if (isMine && GameInstance::playerStats) {
    look = GameInstance::playerStats->GetSelectedDriver();
  } else if (const Ref<NetworkView> view = View()) {
    look = DriverSaveData::FromJson(view->CreationData()[5].As<std::string>().value_or(""));
  }
  // The name becomes part of a resource path below, and for a remote car it came over the network,
  // so a name outside DriverNames drops the whole look and the first driver is used.
  if (look && std::ranges::find(DriverNames, look->name) == DriverNames.end()) look.reset();
  const std::string driver = look ? look->name : DriverNames[0];
  Template made = Resources::LoadTemplate("Characters/" + driver);
  if (!made) made = Resources::LoadTemplate(std::string("Characters/") + DriverNames[0]);
  const Ref<Node> character = made ? made.CreateAt(node.PointToWorld({-3, 0, 0}), node.Rotation()) : nullptr;
  if (!character) return;
  // Worn through the wrap rules, so that a damaged or foreign look is worn as none and the first outfit.
  if (const Ref<DriverModificationBuilder> dress = character->Find<DriverModificationBuilder>(); dress && look) {
    dress->saveData(std::make_shared<DriverSaveData>(*look));
  }
  character->name = (InRoom() ? View()->OwningPlayer().nickname : std::string("YOU")) + "_Character";
  CharacterScript = character->Find<CharacterController>();
  if (const Ref<VKTEnterExitPlayer> enter = character->Find<VKTEnterExitPlayer>()) {
    enter->isMine = isMine;
    enter->OwnerID = OwnerId();
    if (isMine) enter->carDashboard = hud;
  }
  if (isMine && CharacterScript && hud->CharacterCamera) CharacterScript->playerCamera = hud->CharacterCamera;
  hud->Characters[OwnerId()] = character;
  StartRoutine(StartSeated());
}

// Settles the starting state a frame after the character is made. The own player is put straight
// into the car; a remote car's owner is placed by their room property, which covers an entry made
// before this copy existed.
Routine NetworkedCar::StartSeated() {
  co_await NextFrame();
  const Ref<CarDashboard> hud = Hud();
  if (!hud) co_return;
  characterCamera = hud->CharacterCamera;
  if (!getOutPosition) getOutPosition = node.AddChild("Get Out Position", {-3, 0, 0});
  const Ref<Node> character = CharacterOf(OwnerId());
  if (isMine) {
    ShowCarView(false);
    if (character) GetIn(*character);
    co_return;
  }
  // A copy learns once where its owner sits.
  const RoomPlayer* owner = InRoom() ? Rooms::FindPlayer(OwnerId()) : nullptr;
  if (!owner) co_return;
  const std::string where = owner->properties[InCarProperty].As<std::string>().value_or(NoOne);
  Log::Info("InCarOwner = {}", where);
  if (where == OwnerId()) {
    _EnterExitCar(true, true, where);
  } else if (where != NoOne && character) {
    character->SetActive(false);
  }
}

// In a room this publishes the property and sends _EnterExitCar, which does the seating on each
// machine; offline the character is hidden and the car started right here. Camera and HUD switch
// at once in both cases, without waiting for the call to come back.
void NetworkedCar::GetIn(Node& player) {
  const Ref<CarDashboard> hud = Hud();
  if (!hud) return;
  bool driving = true;
  if (InRoom()) {
    const Ref<VKTEnterExitPlayer> enter = player.Find<VKTEnterExitPlayer>();
    const std::string entering = enter ? enter->OwnerID : std::string();
    const std::string owner = OwnerId();
    if (entering == owner) {
      if (hud->CarUI) hud->CarUI->SetActive(true);
      Rooms::SetOwnProperties({{InCarProperty, NetValue(entering)}});
      View()->Call("_EnterExitCar", To::AllViaServer, true, true, entering);
    } else {
      // Checked before anything is published, so a full car leaves the player on foot with no
      // state changed.
      if (occupiedSeats >= PassengersSeatsCount) {
        Log::Info("No seats Available (2glb wejhk xD)");
        return;
      }
      Rooms::SetOwnProperties({{InCarProperty, NetValue(owner)}});
      // From now on DriveCharacter writes this car's position to the HUD's LastPosition, which is
      // where the rider is set down if the owner leaves the room.
      keepTrackOfLastPosition = true;
      hud->InCarWith = owner;
      driving = false;
      View()->Call("_EnterExitCar", To::AllViaServer, true, false, entering);
    }
    hud->OtherzCar = this;
  } else {
    localDriver = player;
    isDriverIn = true;
    player.SetParent(node, Keep::LocalPose);
    player.SetLocalPosition({});
    player.SetLocalRotation({});
    player.SetActive(false);
    carScript_->canControl = true;
    EnterGuard();
    StartRoutine(CarReset(true));
  }
  if (hud->CarCamera) {
    hud->CarCamera->target = node;
    hud->CarCamera->ResetCamera(true);
  }
  ShowCarView(true, driving);
}

// Works only once `opened` is set and the one-second guard from EnterGuard has run out, so one
// press cannot get in and straight out again. `targetPlayer` is whoever leaves: the owner gives up
// the wheel, another player frees a seat.
void NetworkedCar::GetOut(const std::string& targetPlayer) {
  if (!opened || isGettingInOrOut) return;
  const Ref<CarDashboard> hud = Hud();
  ShowCarView(false);
  if (!InRoom()) {
    isDriverIn = false;
    ChooseGetOutPosition();
    if (localDriver) {
      localDriver->SetParent(nullptr);
      localDriver->SetPose(getOutPosition->Position(), getOutPosition->Rotation());
      localDriver->SetActive(true);
      if (hud && hud->CharacterCamera) {
        if (const Ref<CharacterOrbitCamera> camera = hud->CharacterCamera->Find<CharacterOrbitCamera>()) {
          camera->SetPlayer(localDriver);
        }
      }
    }
    carScript_->canControl = false;
    carScript_->engineRunning = false;
    StartRoutine(CarReset(false));
  } else {
    Rooms::SetOwnProperties({{InCarProperty, NetValue(std::string(NoOne))}});
    if (hud) hud->OtherzCar = nullptr;
    if (targetPlayer == OwnerId()) {
      View()->Call("_EnterExitCar", To::AllViaServer, false, true, targetPlayer);
    } else {
      keepTrackOfLastPosition = false;
      if (hud) hud->InCarWith.clear();
      View()->Call("_EnterExitCar", To::AllViaServer, false, false, targetPlayer);
    }
  }
  opened = isGettingInOrOut = false;
}

// Bound for anyone, since passengers call it on cars they do not own, so the sender is checked
// here. If B sends A's ID, or asks to drive A's car, the call is dropped.
void NetworkedCar::EnterExitCarCall(const Sender& sender, bool gettingIn, bool isDriver, const std::string& playerID) {
  // Each player moves only themselves, and only the owner drives.
  if (sender.userId != playerID || (isDriver && playerID != OwnerId())) return;
  _EnterExitCar(gettingIn, isDriver, playerID);
}

void NetworkedCar::ResetCharacterStateCall(const Sender& sender, Vec3 position) {
  if (sender.userId == OwnerId()) _ResetCharacterState(position);
}

void NetworkedCar::PlayGestureCall(const Sender& sender, const std::string& gesture) {
  if (sender.userId == OwnerId()) _playGesture(gesture);
}

// Applies one player's entry or exit to this machine's copy of the car: character, seat count,
// engine and listeners. It runs from the network call and from StartSeated, for an owner found
// already driving. The switch between car and walking view is left to GetIn and GetOut.
void NetworkedCar::_EnterExitCar(bool gettingIn, bool isDriver, const std::string& playerID) {
  // A player with no walking character here still takes or frees a seat.
  const Ref<Node> character = CharacterOf(playerID);
  // The ears are this game's own: only the local player's comings and goings move them.
  const bool local = playerID == Rooms::LocalPlayer().userId;
  if (gettingIn) {
    if (character) character->SetActive(false);
    if (isDriver) {
      isDriverIn = true;
      carScript_->EnsureEngineRunning();
      carScript_->canControl = true;
    } else {
      ++occupiedSeats;
      passengers_.push_back(playerID);
    }
    // A driver hears through the RES camera's own listener, a passenger through the stock one, and
    // after getting out both are off.
    if (local) StartRoutine(ToggleRES(isDriver, !isDriver));
    EnterGuard();
    return;
  }
  if (local) StartRoutine(ToggleRES(false, false));
  ChooseGetOutPosition();
  if (isDriver) {
    isDriverIn = false;
    carScript_->engineRunning = false;
    carScript_->canControl = false;
    StartRoutine(CarReset(false));
  } else {
    occupiedSeats = std::max(0, occupiedSeats - 1);
    if (const auto seat = std::ranges::find(passengers_, playerID); seat != passengers_.end()) passengers_.erase(seat);
  }
  if (character) {
    character->SetPose(getOutPosition->Position(), getOutPosition->Rotation());
    character->SetActive(true);
    const Ref<CarDashboard> hud = Hud();
    if (hud && hud->CharacterCamera && playerID == Rooms::LocalPlayer().userId) {
      if (const Ref<CharacterOrbitCamera> camera = hud->CharacterCamera->Find<CharacterOrbitCamera>()) {
        camera->SetPlayer(character);
      }
    }
  }
}

Routine NetworkedCar::ToggleRES(bool enabled, bool stockEnabled) {
  if (isAI) co_return;
  co_await Until([this] { return bool(RES_Camera); });
  if (const Ref<AudioListener> ears = RES_Camera->OwnListener()) ears->SetEnabled(enabled);
  RES_Camera->ToggleStockAudioListener(stockEnabled);
}

// Marks the car as occupied and holds off GetOut for a second. A call while either flag is set
// does nothing, so a second entry does not start another timer.
void NetworkedCar::EnterGuard() {
  if (opened || isGettingInOrOut) return;
  opened = isGettingInOrOut = true;
  StartRoutine(EnterGuardRoutine());
}

Routine NetworkedCar::EnterGuardRoutine() {
  co_await Seconds(1);
  isGettingInOrOut = false;
}

// Tests each side with a 4 m ray, longer than the 3 m step, so that something just beyond the spot
// also blocks it. Hits on the car's own nodes do not count. A wall 3.5 m to the left sends the
// player to the right if that side is free.
void NetworkedCar::ChooseGetOutPosition() {
  if (!getOutPosition) getOutPosition = node.AddChild("Get Out Position");
  const auto blocked = [this](Vec3 direction) {
    const std::optional<RaycastHit> hit = Physics::Raycast(node.Position() + Axis::Up * 0.5f, direction, 4);
    return hit && hit->collider && !hit->collider->node.IsWithin(node);
  };
  getOutPosition->SetLocalPosition(GetOutSide(blocked(-node.Right()), blocked(node.Right())));
  getOutPosition->SetLocalRotation({});
}

void NetworkedCar::ResetCharacterPosition() {
  ChooseGetOutPosition();
  if (const Ref<Node> character = CharacterOf(OwnerId())) {
    character->SetPose(getOutPosition->Position(), getOutPosition->Rotation());
  }
}

void NetworkedCar::ResetCarState(bool isEngineOn) { StartRoutine(CarReset(isEngineOn)); }

// Besides switching the engine, this zeroes the speeds and keeps the body kinematic for 0.1 s, so
// the car does not roll on from its earlier motion.
Routine NetworkedCar::CarReset(bool engineOn) {
  VKT_CarControllerV3& car = *carScript_;
  if (engineOn) {
    car.EnsureEngineRunning();
  } else {
    // The toggle stops a running or starting engine, and would start a stopped one.
    if (!car.engineStarting) car.engineRunning = true;
    // GetOut and _EnterExitCar clear engineRunning before this routine starts, so without the line
    // above the toggle would start the engine they mean to stop.
    car.KillOrStartEngine();
  }
  rigid_->velocity = rigid_->angularVelocity = {};
  rigid_->isKinematic = true;
  co_await Seconds(0.1f);
  rigid_->isKinematic = false;
}

// Sets the player down on foot near the last recorded position of the car they rode in, 2 to 5 off
// on both horizontal axes and 2 up. Draws of 3 and 4 give LastPosition + (3, 2, 4).
void NetworkedCar::ResetCharacterState() {
  const Ref<CarDashboard> hud = Hud();
  if (!hud) return;
  if (hud->CarCamera) {
    hud->CarCamera->node.SetActive(false);
    hud->CarCamera->target = hud->PlayerCar;
  }
  const Vec3 near = hud->LastPosition + Vec3(static_cast<float>(GameInstance::Rng().Range(2, 5)), 2,
                                             static_cast<float>(GameInstance::Rng().Range(2, 5)));
  // The spot is drawn once and sent along, so that all machines put the character in the same
  // place.
  if (InRoom()) {
    View()->Call("_ResetCharacterState", To::AllViaServer, near);
  } else {
    _ResetCharacterState(near);
  }
  ShowCarView(false);
}

void NetworkedCar::_ResetCharacterState(Vec3 position) {
  const Ref<Node> character = CharacterOf(OwnerId());
  if (!character) return;
  character->SetParent(nullptr);
  character->SetPosition(position);
  character->SetActive(true);
}

void NetworkedCar::PlayGesture(const std::string& gesture) {
  if (InRoom()) {
    View()->Call("_playGesture", To::AllViaServer, gesture);
  } else {
    _playGesture(gesture);
  }
}

void NetworkedCar::_playGesture(const std::string& gesture) {
  if (CharacterScript) CharacterScript->PlayGesture(gesture);
}

// For the own car this reads the input and fills the fields that WriteState sends; for a remote
// one it uses the same fields as ReadState left them, and both then feed the same
// CharacterController. While the character is hidden in a car, that whole block is skipped.
void NetworkedCar::DriveCharacter() {
  const Ref<Node> character = CharacterOf(OwnerId());
  if (character && character->IsActive() && CharacterScript) {
    if (isMine) {
      CharacterJoystic = {Clamp(Input::Axis("Horizontal"), -1, 1), Clamp(Input::Axis("Vertical"), -1, 1)};
      jump = Input::WasButtonPressed("Jump");
      sprint = Input::IsButtonHeld("Sprint");
      correctCharacterPos = character->Position();
      correctCharacterRot = character->Rotation();
      if (const Ref<Rigidbody> body = character->Find<Rigidbody>()) characterVelocity = body->velocity;
    } else {
      // Estimates where the walker is by now from the last sample: at 4 m/s and 0.25 s old, 1 m
      // further on.
      const Vec3 predicted = correctCharacterPos + characterVelocity * (Time::Now() - updateTime);
      // Small gaps are closed smoothly, about a tenth per frame at 50 frames a second (5 * 0.02);
      // from 15 m on the character jumps to the sample instead of gliding across the map.
      if (Length(character->Position() - correctCharacterPos) < 15) {
        character->SetPosition(Lerp(character->Position(), predicted, 5 * Time::Delta()));
        character->SetRotation(Slerp(character->Rotation(), correctCharacterRot, 5 * Time::Delta()));
      } else {
        character->SetPose(correctCharacterPos, correctCharacterRot);
      }
    }
    CharacterScript->MoveInput = CharacterJoystic;
    CharacterScript->JumpInput = jump;
    CharacterScript->SprintInput = sprint;
  }
  // Written each frame, so it overrides what getting in or out set: control follows isDriverIn,
  // and drone mode takes it away for as long as it lasts.
  if (isMine) carScript_->canControl = isDriverIn && !InDroneMode;
  if (keepTrackOfLastPosition && Hud()) Hud()->LastPosition = node.Position();
}

}  // namespace tavix
