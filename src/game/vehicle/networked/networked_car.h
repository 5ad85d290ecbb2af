// The car as one of the players' cars: whose it is, and, for the own car offline, the way its controls reach it. The
// own car drives on its rear wheels, stands on its handbrake with the body's drag raised, and lays its own marks.
//
// In a room the owner streams the car's inputs and pose; the copies on the other players' screens glide toward where
// the last sample says the car is now, and feed the received inputs to their controller, so engine, wheels and sound
// follow the owner's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/playscene/player_info.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/received_driving.h"
#include "game/world/zones.h"
#include "platform/audio.h"
#include "platform/network_view.h"

namespace tavix {

class CharacterController;
class Drone_Controller;
class VKT_MobileButtons;
class VKT_RES_camera;
class Trail;

class NetworkedCar : public Networked {
 public:
  static constexpr const char* TyreBlowingScene = "Tafjeer";
  /// A player's car in a room is this followed by its catalogue name, created with {car record JSON, car name, 0}.
  static inline const std::string RoomTemplate = "PlayerCars/";

  bool isMine = false;
  bool isAI = false;  ///< A police car.
  /// The entry of the scene's police spawn points that a police car was made at; -1 for none.
  int PoliceSpawnpointIndex = -1;
  bool offline = false;
  /// This car's entry in the play's list of players' cars.
  PlayerInfo info;
  bool tafjeerMap = false;
  float handbrakeInput = 0;  ///< Written by the on-screen controls.
  float brakeInput = 0;      ///< Held while the own car is paused.
  VKT_CarControllerV3::WheelType burnoutWheelType = VKT_CarControllerV3::WheelType::RWD;

  // The last sample of a copy.
  Vec3 correctPlayerPos, currentVelocity;
  Quat correctPlayerRot;
  float updateTime = 0;  ///< Scene time of its arrival, in seconds.
  StreamFollowing following;
  float gasInput = 0, steerInput = 0, boostInput = 0, idleInput = 0, clutchInput = 0, fuelInput = 1;
  int direction = 1, currentGear = 0;
  bool changingGear = false;
  bool useTwoWheels = false, burningRubber = false, inBurnOutArea = false;
  /// The burnout zones that the own car is in.
  BurnoutZoneCount burnoutZones;
  float rearAvgTemp = 0;
  /// 1, or 0 from the own car's pause until it resumes: what the streamed inputs are multiplied by.
  float paused = 1;

  // The owner's drone and walking character, as streamed.
  Vec3 dronePosition;
  Quat droneRotation;
  Vec2 droneRightJoystick, droneleftJoystick;
  bool droneActive = false;
  /// In a room, this car's copy of its owner's drone, hidden while the owner drives.
  Ref<Node> playerDrone;
  Ref<Drone_Controller> droneScript;
  bool inCar = true;
  Vec2 CharacterJoystic;
  bool sprint = false, jump = false;
  Vec3 correctCharacterPos, characterVelocity;
  Quat correctCharacterRot;
  int occupiedSeats = 0;
  /// The engine's ears, which register here.
  Ref<VKT_RES_camera> RES_Camera;

  // Getting in and out. The owner's walking character stands beside the car while the owner is on foot.
  static constexpr int PassengersSeatsCount = 3;
  /// The scenes with no walking: tyre blowing and the proving ground.
  static bool WalkingIn(std::string_view scene);
  Ref<CharacterController> CharacterScript;
  Ref<Node> getOutPosition, characterCamera, localDriver;
  bool isDriverIn = false;
  /// Someone sits in the car and may leave; for 1 s after an entry, nobody may.
  bool opened = false, isGettingInOrOut = false;
  bool keepTrackOfLastPosition = false;
  bool InDroneMode = false;

  /// The walking character `player` gets in: its owner as the driver, anyone else as a passenger.
  void GetIn(Node& player);
  /// The player with that user id ("" offline) gets out, unless nobody is seated or an entry is under 1 s old.
  void GetOut(const std::string& targetPlayer);
  void _EnterExitCar(bool gettingIn, bool isDriver, const std::string& playerID);
  /// Puts the local player back on foot near the HUD's last position.
  void ResetCharacterState();
  void _ResetCharacterState(Vec3 position);
  /// Chooses the get-out side and moves the walking character there.
  void ResetCharacterPosition();
  void ResetCarState(bool isEngineOn);
  void PlayGesture(const std::string& gesture);
  void _playGesture(const std::string& gesture);
  /// Where a player gets out, in the car's frame: the left, else the right, else the roof.
  static Vec3 GetOutSide(bool leftBlocked, bool rightBlocked);

  VKT_CarControllerV3& Controller() const { return *carScript_; }
  /// Smoke from the driven pair only; `BIASED` stands for the car's present drive type.
  void UseParticlesLOD(VKT_CarControllerV3::WheelType wheelType);
  /// Parks the car where it stands, braked, until the owner's stream moves it again.
  void Pause();
  /// Sounds the horn on every copy of the car, also for those who join later.
  void Horn();
  /// The first horn of a car picks its sound, which stays its own; a horn that sounds is not started again.
  void playHorn();

  Clip hornClip;
  Ref<AudioSource> hornSource;

  /// Makes the copy of the owner's drone from the creation data: {.., .., .., drone name, drone record JSON}.
  void InstantiateDrone();
  /// The owner's copy is streamed; another player's copy follows the stream and flies on its sticks.
  void DroneUpdate();
  /// Parks the car while its drone flies, and shows or hides the drone.
  void SetDroneState(bool active);

 private:
  /// Before the controller's step, which runs on the inputs set here.
  int Order() const override { return VKT_CarControllerV3::StepOrder - 10; }
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnRemoteCall(RemoteCall& call) override;
  // A challenge's calls, passed on to the scene's challenge manager.
  void SendInvitation(const Sender& sender, std::string senderID);
  void AcceptInvitation(const Sender& sender, std::string senderID);
  void DeclineInvitation(const Sender& sender, std::string senderID);
  void StartRace(const Sender& sender, std::string senderID, std::string roomName, int mapIndex);
  void WriteState(StateWriter& state) override;
  void ReadState(StateReader& state) override;
  bool InRoom() const;
  void FollowStream();
  /// The owner's walking character, made beside the car at the start of a play.
  void MakeCharacter();
  Routine StartSeated();
  void ChooseGetOutPosition();
  void DriveCharacter();
  void EnterGuard();
  Routine EnterGuardRoutine();
  Routine CarReset(bool engineOn);
  /// Who hears, for the local player getting in or out: this car's own ears when `enabled`, and the driving rig's
  /// when `stockEnabled` (a passenger hears the ride from the rig, not from the own car parked far off).
  Routine ToggleRES(bool enabled, bool stockEnabled);
  std::string OwnerId() const;
  Ref<Node> CharacterOf(const std::string& playerID) const;
  void EnterExitCarCall(const Sender& sender, bool gettingIn, bool isDriver, const std::string& playerID);
  void ResetCharacterStateCall(const Sender& sender, Vec3 position);
  void PlayGestureCall(const Sender& sender, const std::string& gesture);
  /// A passenger who leaves the room frees the seat; the owner of the car the own player rides in leaving puts
  /// the own player back on foot.
  void OnPlayerLeft(const RoomPlayer& player);
  std::vector<std::string> passengers_;
  void PauseForAll();
  /// Blue streaks behind the car while its nitro burns above 50 km/h; they fade over about a quarter second.
  void NitroTrails();

  Ref<VKT_CarControllerV3> carScript_;
  Ref<Rigidbody> rigid_;
  float oldDrag_ = 0;
  std::vector<Ref<Trail>> nosTrails_;
};

}  // namespace tavix
