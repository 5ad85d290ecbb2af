// The car as one of the players' cars: whose it is, and, for the own car offline, the way its controls reach it. The
// own car drives on its rear wheels, stands on its handbrake with the body's drag raised, and lays its own marks.
//
// In a room the owner streams the car's inputs and pose; the copies on the other players' screens glide toward where
// the last sample says the car is now, and feed the received inputs to their controller, so engine, wheels and sound
// follow the owner's.
#pragma once

#include <string>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/received_driving.h"
#include "platform/network_view.h"

namespace tavix {

class VKT_MobileButtons;

class NetworkedCar : public Networked {
 public:
  static constexpr const char* TyreBlowingScene = "Tafjeer";
  /// A player's car in a room is this followed by its catalogue name, created with {car record JSON, car name, 0}.
  static inline const std::string RoomTemplate = "PlayerCars/";

  bool isMine = false;
  bool isAI = false;  ///< A police car.
  bool offline = false;
  bool tafjeerMap = false;
  float handbrakeInput = 0;  ///< Written by the on-screen controls.
  float brakeInput = 0;      ///< Held while the own car is paused.
  VKT_CarControllerV3::WheelType burnoutWheelType = VKT_CarControllerV3::WheelType::RWD;

  // The last sample of a copy.
  Vec3 correctPlayerPos, currentVelocity;
  Quat correctPlayerRot;
  float updateTime = 0;  ///< Scene time of its arrival, in seconds.
  float gasInput = 0, steerInput = 0, boostInput = 0, idleInput = 0, clutchInput = 0, fuelInput = 1;
  int direction = 1, currentGear = 0;
  bool changingGear = false;
  bool useTwoWheels = false, burningRubber = false, inBurnOutArea = false;
  float rearAvgTemp = 0;
  /// 1, or 0 from the own car's pause until it resumes: what the streamed inputs are multiplied by.
  float paused = 1;

  // The owner's drone and walking character, as streamed.
  Vec3 dronePosition;
  Quat droneRotation;
  Vec2 droneRightJoystick, droneleftJoystick;
  bool droneActive = false;
  bool inCar = true;
  Vec2 CharacterJoystic;
  bool sprint = false, jump = false;
  Vec3 correctCharacterPos, characterVelocity;
  Quat correctCharacterRot;
  int occupiedSeats = 0;

  VKT_CarControllerV3& Controller() const { return *carScript_; }
  /// Smoke from the driven pair only; `BIASED` stands for the car's present drive type.
  void UseParticlesLOD(VKT_CarControllerV3::WheelType wheelType);
  /// Parks the car where it stands, braked, until the owner's stream moves it again.
  void Pause();

 private:
  /// Before the controller's step, which runs on the inputs set here.
  int Order() const override { return VKT_CarControllerV3::StepOrder - 10; }
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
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
  void PauseForAll();

  Ref<VKT_CarControllerV3> carScript_;
  Ref<Rigidbody> rigid_;
  float oldDrag_ = 0;
};

}  // namespace tavix
