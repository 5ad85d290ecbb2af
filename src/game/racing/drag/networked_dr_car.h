// The drag race's car: holds the car in a burnout until the lights go green, then keeps the throttle open and the
// wheel straight, so that the driver only shifts (rated against each gear's window) and fires one nitro shot. It
// drives the computer cars, smooths the copies of other players' cars toward their stream, runs the ready wait that
// starts the race, and keeps the distance to the finish that the places are sorted on.
#pragma once

#include <vector>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/received_driving.h"
#include "platform/network_view.h"

namespace tavix {

class RacePlace;
class Trail;
class VehicleCameraController;

class Networked_DRCar : public Networked {
 public:
  enum class DR_ShiftQuality { Perfect, Good, Bad, Error };
  /// Before the vehicle controller, and before the drag HUD.
  static constexpr int StepOrder = 100;

  Ref<VKT_CarControllerV3> CarScript;
  bool IsMine = false;
  float DistanceRemained = 10000;  ///< Metres to the finish; (place - 4) million once finished.
  Ref<RacePlace> racePlace;
  bool UseNOS = false;
  bool EasyAI = false;
  bool IsAI = false;
  bool IsNetworkedBot = false;

  int CarIndex() const { return carIndex_; }
  void SetCarIndex(int index) { carIndex_ = index; }

  DR_ShiftQuality ShiftUp();
  bool ShiftDown();
  /// The engine speeds between which a shift out of `gear` is perfect: x lower, y upper.
  Vec2 GetShiftRange(int gear) const;
  DR_ShiftQuality GetShiftQuality() const;
  void BurnOut(bool useBurnout);
  void StartGame();
  void Pause();
  /// Runs the ready wait here when this client has become master before the race started.
  void TakeOverReadyWait();

  float RaceTime() const { return raceTime_; }
  bool Finished() const;
  /// Where the car stood on its lane before the start, and the heading it started with, in degrees.
  Vec3 StartPosition() const { return startPosition_; }
  float OrgYRotation() const { return orgYRotation_; }
  bool Settled() const { return setteled_; }

 private:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnApplicationPause(bool paused) override;
  void OnRemoteCall(RemoteCall& call) override;
  void WriteState(StateWriter& state) override;
  void ReadState(StateReader& state) override;

  void Ready();
  Routine StartGameWait();
  Routine GetCam();
  Routine PerfectBoost(DR_ShiftQuality sq);
  void UseParticlesLOD();
  /// The tail lamps' streaks while the nitro burns at speed; they fade when it stops.
  void NOSEffect();
  void RemoteCopy(float dt);
  void ComputerDriver();
  void MeasureDistance();
  /// The own car's end screen with its reward, once.
  void ShowEnd();
  float StartDistance(int slot) const;
  float AiShiftThreshold() const;

  int carIndex_ = 0;
  bool offline_ = false;
  Ref<Rigidbody> rigid_;
  Vec3 correctPlayerPos_{0};
  Quat correctPlayerRot_{};
  Vec3 currentVelocity_{0};
  float updateTime_ = 0;
  StreamFollowing following_;
  DrivingInputs received_;
  Ref<VehicleCameraController> vktCam_;
  std::vector<Ref<Trail>> NOSTrails_;
  float orgYRotation_ = 0;
  Vec3 startPosition_{0};
  float originalCamDistance_ = 0;
  float boostTime_ = 0;
  float AiChangeThresh_ = 0;
  float AiBoostThresh_ = 0;
  bool setteled_ = false;
  float raceTime_ = 0;
  float paused_ = 1;
  bool perfectBoost_ = false;
  float rpmStep_ = 0;
  bool waiting_ = false;  ///< This client runs the ready wait for this car.
  bool endShown_ = false;
  bool startSeen_ = false;  ///< "StartGame" has arrived for this car.
};

}  // namespace tavix
