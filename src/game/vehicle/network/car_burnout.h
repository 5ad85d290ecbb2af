// A player car's burnout: with gas and handbrake at a standstill the car is held in place, its wheels lose their grip
// and the engine revs up. On the tyre-blowing map the rear tyres heat past bursting and run on their rims until the
// player pays for a fix.
#pragma once

#include <vector>

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/material.h"
#include "platform/network_view.h"

namespace tavix {

class ParticleSystem;
class TireSizeC;
class Trail;

class CarBurnout : public Networked {
 public:
  static constexpr int RearLeft = 2, RearRight = 3;  ///< In the controller's wheel list.
  static constexpr const char* TyreBlowingScene = "Tafjeer";

  bool isMine = true;  ///< The own car; a copy of someone else's burns as its stream says.
  bool tafjeerMap = false;
  float handbrakeInput = 0;  ///< Held, on a car that is not a player's own.
  VKT_CarControllerV3::WheelType burnoutWheelType = VKT_CarControllerV3::WheelType::RWD;
  bool burningRubber = false;
  float rpmStep = 0;
  float temptStep = 8;  ///< Extra heat per second of burnout.
  float extraTemp = 0;  ///< 0..150.
  float blowupTemp = 200;
  float orgTorque = 0;
  float rearAvgTemp = 0;  ///< 0..1, what the rims glow by.
  float barFade = 0;      ///< Phase of the heat bars' pulse.
  std::vector<int> blownTires;
  bool needFix = false;
  /// Which wheels the stream of a copy says are burning.
  bool remoteBurning = false;
  /// Under a burst rear tyre: sparks from the rim and a glowing trail behind it, made on the side's first burst.
  Ref<ParticleSystem> RRWheelSparks, RLWheelSparks;
  /// The rim sparks' throw, back and up along the car, switched on with their emission.
  bool RRWheelSparksVelocity = false, RLWheelSparksVelocity = false;
  Ref<Trail> RRWheelTrail, RLWheelTrail;

  /// A rear tyre bursts: the car runs on that rim.
  void TafjeerBlowTires(int wheel);
  /// Whole tyres, cold, on every wheel.
  void FixTires();
  /// The player's fix: on every copy of the car, in a room.
  void RequestFix();
  /// Whether the step should burn: gas and handbrake held with the car standing.
  bool WantsBurnout() const;
  /// The radius a wheel stands on by its tyre model: the tyre's, or half its rim's once it has burst; 0 without a
  /// model.
  float GroundRadius(const Ref<VKT_WheelCollider>& wheel) const;

 private:
  int Order() const override { return VKT_CarControllerV3::StepOrder + 50; }  ///< Last of the car's own step.
  void OnStart() override;
  void OnPhysicsStep() override;
  /// Bursts and fixes come only from the car's owner.
  void OnRemoteCall(RemoteCall& call) override;
  bool InRoom() const;
  void BurnoutStep();
  void TyreBlowingStep();
  void SetTyre(const Ref<VKT_WheelCollider>& wheel, bool whole);
  /// The rim's sparks and trail at the wheel that burst.
  void RimEffects(VKT_WheelCollider& wheel, bool left);
  /// The rear rims' sparks, with their throw: on in a burnout on driven rear wheels, off once it ends.
  void RimSparks(bool on);
  /// The tyres' stiffness bounds, and in a burnout the grip they spin with.
  void HoldGrip(bool burning);
  TireSizeC* TyreOf(const Ref<VKT_WheelCollider>& wheel) const;
  /// The own car's tyre heat on the HUD's gauge.
  void ShowHeat(float left, float right);
  /// Smoke from every wheel that slips, as the ground's particles show it.
  void Smoke(bool on);

  Ref<VKT_CarControllerV3> car_;
  MaterialPtr rearRim_;
};

}  // namespace tavix
