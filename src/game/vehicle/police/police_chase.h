// The own car's side of a police chase: which police cars chase it, and the two timers that end a chase. The bust
// timer fills while a chasing police car is within 20 m and the car is slower than 60 km/h; the escape timer fills
// while none is within 100 m across and 10 m up or down. Whichever reaches 15 s first ends the chase.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class VKT_AICarController;
class VKT_AIBrakeZone;
class VKT_CarControllerV3;
class PoliceChase;

class AI_BustZone : public Component {
 public:
  static constexpr float MAX_TIME = 15, BUST_MAX_SPEED = 60, RADIUS = 20;
  float Timer = 0;
  bool isBusting = false;
  Ref<PoliceChase> owner;

  /// Seconds of bust time after one more step.
  float GetTimer();

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
};

class AI_EscapeZone : public Component {
 public:
  static constexpr float MAX_TIME = 15, MAX_Y_DIFFERENCE = 10, MAX_DISTANCE = 100;
  float Timer = 0;
  Ref<PoliceChase> owner;

  /// Seconds of escape time after one more step; `bustTimer` is the bust progress 0..1.
  float GetTimer(float bustTimer);

 private:
  void OnStart() override;
  void OnDisable() override;
};

class PoliceChase : public Component {
 public:
  std::vector<Ref<VKT_AICarController>> ChasingCars;
  Ref<VKT_AIBrakeZone> brakeZone;
  Ref<AI_EscapeZone> escapeZone;
  Ref<AI_BustZone> bustZone;

  bool IsBeingChased() const { return isBeingChased_; }
  void SetIsBeingChased(bool value);
  int ChasingCarsCount() const { return chasingCarsCount_; }
  void SetChasingCarsCount(int value);
  float BustTimer() const { return bustTimer_; }
  void SetBustTimer(float seconds);
  float EscapeTimer() const { return escapeTimer_; }
  void SetEscapeTimer(float seconds);

  VKT_CarControllerV3* Controller() const;
  /// km/h
  float Speed() const;

  /// A brake zone's speed for a car at `speed` km/h with this much gas.
  static float BrakeZoneSpeed(float speed, float gas);

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  bool isBeingChased_ = false;
  int chasingCarsCount_ = 0;
  float bustTimer_ = 0, escapeTimer_ = 0;
  Ref<VKT_CarControllerV3> controller_;
};

}  // namespace tavix
