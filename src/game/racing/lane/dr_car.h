// The lane race's car. It holds a lane of the road's spline and steers toward the follower's target point in it;
// the driver only moves the lane it aims for, shifts by hand (each upshift judged) and fires the nitro. Close passes
// score and refill the nitro, a lugged engine stalls, and a hard frontal hit throws the car, which is put back on the
// road 2.5 s later. `PlayerCar` is the local player's driver, `AICar` a computer's.
#pragma once

#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/received_driving.h"
#include "platform/network_view.h"
#include "platform/spline.h"

namespace tavix {

class Image;
class RacePlace;
class RpmLocator;
class VKT_Camera;

enum class ShiftQuality { TooEarly, TooLate, GoodShift, PerfectShift };

class DR_Car : public Networked, public SplineHooks {
 public:
  static constexpr float STEER_MULTIPLAYER = 1.5f;
  static constexpr float STALL_DELAY = 2.5f, EXPLODE_DELAY = 2.5f;
  /// Before the vehicle controller, which reads the inputs set here.
  static constexpr int StepOrder = 90;
  /// How far above the car's root, which lies on the road, its scans for bodies around it run: at the height of the
  /// bodies of other cars, not under them.
  static constexpr float BodyHeight = 0.7f;

  int carIndex() const { return carIndex_; }
  void SetCarIndex(int index) { carIndex_ = std::clamp(index, 0, 3); }
  float currentLane = 0;
  Ref<VKT_CarControllerV3> carController;
  int score = 0;
  float raceTime = 0;
  bool finished = false;
  Ref<SplineFollower> splineFollower;
  int targetLane = 0;
  Vec3 targetPoint{0};
  Ref<RacePlace> racePlace;
  float distanceCovered = 0;
  bool gotHitWithinTime = false;
  Ref<Image> frostImage;
  Ref<VKT_Camera> vktCam;
  Ref<RpmLocator> speedometer;
  bool checkRightScore = true, checkLeftScore = true;
  int scoreToAdd = 0;
  float faultDegree = 0;
  bool didCrash = false;
  Quat preCrashRot{};
  Vec3 preCrashPos{0};

  /// Outside a room, or the client's own car in one.
  bool mine() const;

  static ShiftQuality GetShiftQuality(float currentRPM, float maxRPM);

  virtual bool ShiftUp();
  virtual bool ShiftDown();
  virtual void AvoidAccidentScore(int s);
  /// Starts the follower from the road's first waypoint and lets the car go.
  void StartRace();
  /// Back on its own lane beside the road's nearest waypoint, upright and facing along the road.
  void ResetOnLane();

  // What the follower calls.
  void Move(Vec3 point) override;
  void ChooseSubway(int index, const std::vector<Vec3>& positions) override;
  void OnFinish() override;
  void CallMethod(std::string_view name) override;
  void SkipLane();
  void ClampLane();
  void CalculateLane();

 protected:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void WriteState(StateWriter& state) override;
  void ReadState(StateReader& state) override;

  virtual void SetupCar() = 0;
  virtual void HandleInputs() {}
  virtual void Finished() {}
  virtual void CrashEffect(const Collision& collision);

  /// The highest and lowest lane at the follower's waypoint: x lowest, y highest.
  Vec2 LaneRange() const;
  /// Sets the follower's sideways offset for `lane`, in lane units.
  void SetOffset(float lane);
  const SplinePoint* CurrentWaypoint() const;
  /// Where the near-miss and slipstream scans start.
  Vec3 ScanOrigin() const;
  Vec3 RoadDirection() const;

 private:
  Routine SetUp();
  void SelectLane();
  void CalculateScores();
  bool CheckHitScore(const RaycastHit& hit);
  void CheckFaults();
  void ControlNOS();
  void NOSEffect();
  Routine StallEngine();
  Routine ResetCar();
  Routine ArmSide(bool right);
  Routine ResetGotHit();
  Routine UpdateSteerValue(float value);

 protected:
  Routine DestroyLater(Ref<Node> other, float seconds);

 private:
  int carIndex_ = 0;
  Ref<Rigidbody> rigidbody_;
  std::vector<Ref<Node>> NOSTrails_;
  int lastPoint_ = 0;
  float lastSeg_ = 0;
  Vec3 lastPos_{0};
  bool stalling_ = false;
  // A copy of another client's car.
  DrivingInputs received_;
  Vec3 correctPlayerPos_{0}, carVelocity_{0};
  Quat correctPlayerRot_{};
  float updateTime_ = 0;
  StreamFollowing following_;
  bool sampled_ = false;
};

class PlayerCar final : public DR_Car {
 public:
  Ref<VKT_Camera> vktCamera;
  Vec2 lastClampValues{-2, 1};

  /// -1, 0 or +1: toward the lane aimed for, or the way the phone is tilted.
  int steerInput();

  bool ShiftUp() override;
  void AvoidAccidentScore(int s) override;

 private:
  void OnUpdate() override;
  void SetupCar() override;
  void HandleInputs() override;
  void Finished() override;
  void CrashEffect(const Collision& collision) override;
  Routine CrashSlowMotion();
};

class AICar final : public DR_Car {
 public:
  int shiftUpRPM = 0, shiftDownRPM = 0;
  float steerInput = 0;
  bool escapeShifting = false;
  float steerMultiplier = 0.1f;
  float halfLaneCount = 2;

  void SetupShifts();
  /// Seconds until this car would reach `other`; negative or infinite when it never would.
  float EstimateCollisionTime(const Node& other) const;
  /// Weighs moving a lane up against a lane down, from what stands around the target point, and picks one.
  void CalculateUsingSphereCast();

 private:
  void SetupCar() override { SetupShifts(); }
  void HandleInputs() override;
  void CrashEffect(const Collision& collision) override;
};

}  // namespace tavix
