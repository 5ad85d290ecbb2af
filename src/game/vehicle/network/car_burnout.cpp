/*
 * Runs a car's burnout and, on the tyre-blowing map, the heating, bursting and mending of its rear
 * tyres. OnStart caches the controller and the car's normal torque and drive type, and each
 * physics step then updates the tyres before the burnout. The two are linked by extraTemp, which a
 * burnout raises and the tyre step adds to the wheels' own heat. In a room, bursts and fixes
 * travel as remote calls so that the copies change together; outside one the same methods are
 * called directly.
 */
#include "game/vehicle/network/car_burnout.h"

#include <algorithm>
#include <cmath>

#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/hud/car_dashboard_hints.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/tips.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/tire_size.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/style_score.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/material.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/trail.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

/// The rim sparks' throw, in the car's axes.
constexpr Vec3 SparksThrow{0, 1.5f, -4};

}  // namespace

void CarBurnout::OnRemoteCall(RemoteCall& call) {
  // The bound names must match the strings passed to Call and DropBufferedCalls.
  call.Bind("TafjeerBlowTires", From::Owner, this, &CarBurnout::TafjeerBlowTires);
  call.Bind("FixTires", From::Owner, this, &CarBurnout::FixTires);
}

// Also requires a view, so callers may use View() without a check once this returns true.
bool CarBurnout::InRoom() const { return Rooms::InRoom() && View(); }

void CarBurnout::RequestFix() {
  if (InRoom()) {
    // This copy does not mend itself here; it waits for the call to come through the server like
    // the others.
    View()->Call("FixTires", To::AllViaServer);
  } else {
    FixTires();
  }
}

void CarBurnout::OnStart() {
  car_ = FindInChildren<VKT_CarControllerV3>();
  if (!car_) return;
  if (const Ref<NetworkView> view = View()) isMine = view->IsMine();
  tafjeerMap = Scene::Name() == TyreBlowingScene;
  // Combined with the old value so that a flag already set on the controller survives in other
  // scenes.
  car_->tafjeerMap = car_->tafjeerMap || tafjeerMap;
  // The player's car drives on its rear wheels; its own drive type shows only in a burnout.
  const Ref<NetworkedCar> player = Find<NetworkedCar>();
  burnoutWheelType = player ? player->burnoutWheelType : car_->_wheelTypeChoise;
  // The unscaled torque, taken before TyreBlowingStep starts multiplying it.
  orgTorque = car_->engineTorque;
}

bool CarBurnout::WantsBurnout() const {
  if (!car_) return false;
  if (!isMine) return remoteBurning;
  const Ref<NetworkedCar> player = Find<NetworkedCar>();
  const float handbrake = player ? player->handbrakeInput : handbrakeInput;
  // Truncation lets a small drift count as standing: 0.9 or -0.9 passes, 1 does not. The gas
  // counts in either direction.
  return std::abs(car_->gasInput) > 0.5f && handbrake > 0.5f && std::trunc(car_->speed) == 0;
}

void CarBurnout::OnPhysicsStep() {
  if (!car_) return;
  // Runs before the burnout, so heat added by a burnout in this step counts towards a burst in the
  // next one.
  if (tafjeerMap) TyreBlowingStep();
  BurnoutStep();
}

void CarBurnout::RimSparks(bool on) {
  for (auto [sparks, velocity] :
       {std::pair(RRWheelSparks, &RRWheelSparksVelocity), std::pair(RLWheelSparks, &RLWheelSparksVelocity)}) {
    // Sparks exist once a tyre on that side has burst, and FixTires deactivates them, so a side
    // with whole tyres is skipped.
    if (!sparks || !sparks->node.IsActive()) continue;
    sparks->emitting = *velocity = on;
    sparks->extraVelocity = on ? SparksThrow : Vec3{0};
  }
}

void CarBurnout::HoldGrip(bool burning) {
  // The car runs after its wheels' own grip rule and before the physics wheels, so in a burnout the tyres spin on the
  // spot with the highest stiffness the burnout allows them.
  for (const Ref<VKT_WheelCollider>& wheel : car_->allWheelColliders) {
    if (!wheel) continue;
    wheel->minForwardStiffness = wheel->minSidewaysStiffness = burning ? 0.01f : 0.75f;
    wheel->maxForwardStiffness = wheel->maxSidewaysStiffness = burning ? 0.02f : 1.f;
    // Outside a burnout just the bounds are restored; the friction curves are left to the wheel's
    // own grip rule.
    if (!burning) continue;
    wheel->forwardFrictionCurve.stiffness = wheel->maxForwardStiffness;
    wheel->sidewaysFrictionCurve.stiffness = wheel->maxSidewaysStiffness;
    wheel->SetFrictionCurves();
  }
}

void CarBurnout::RimEffects(VKT_WheelCollider& wheel, bool left) {
  const Ref<Node> parent = wheel.node.Parent();
  if (!parent) return;
  const TireSizeC* tyre = TyreOf(Ref<VKT_WheelCollider>(wheel));
  // Without a tyre model the physics wheel's diameter stands in for the rim's.
  const float rim = tyre && tyre->diameterOfRim > 0 ? tyre->diameterOfRim : wheel.Physics().radius * 2;
  const Vec3 at = wheel.node.Position();
  Ref<Trail>& trail = left ? RLWheelTrail : RRWheelTrail;
  if (trail) {
    // Effects from an earlier burst are kept and reactivated rather than built twice.
    trail->node.SetActive(true);
  } else {
    Node& made = parent->AddChild("RimTrail");
    made.SetPosition(at - Axis::Up * (0.4f * rim));
    trail = made.Add<Trail>();
    trail->time = 0.4f;
    trail->startWidth = 0.06f;
    trail->colors = {{{0, Color::Hex(0xFFA030)}, {1, Color::Hex(0xFF4000, 0)}}};
  }
  Ref<ParticleSystem>& sparks = left ? RLWheelSparks : RRWheelSparks;
  if (sparks) {
    sparks->node.SetActive(true);
    return;
  }
  Node& made = parent->AddChild("RimSparks");
  // Half the rim's diameter below the centre is its lowest point: a 0.5 rim puts the sparks 0.25
  // down.
  made.SetPosition(at - Axis::Up * (0.5f * rim));
  ParticleSettings look = ParticleSettings::Sparks();
  look.rate = 60;
  sparks = made.Add<ParticleSystem>(look);
}

void CarBurnout::BurnoutStep() {
  VKT_CarControllerV3& car = *car_;
  if (WantsBurnout()) {
    burningRubber = true;
    car._wheelTypeChoise = burnoutWheelType;
    rpmStep += Time::Step;
    HoldGrip(true);
    car.burningRubber = true;
    car.clutchInput = 0;
    // Clearing the controller's handbrake does not end the burnout, because WantsBurnout reads the
    // networked car's value or this component's own.
    car.handbrakeInput = 0;
    if (car.rigid) car.rigid->constraints = FreezeAll;
    // Revs follow a quarter sine over one second, fast at first and flat at the top: with a
    // maximum of 8000, half a second gives about 5657.
    car.engineRPM = Lerp(0.f, car.maxEngineRPM, std::sin(Clamp01(rpmStep) * Pi / 2));
    if (burnoutWheelType != VKT_CarControllerV3::WheelType::FWD) {
      // At 8 a second the limit of 150 is reached after 18.75 s. Letting go does not cool it;
      // FixTires sets it back to 0.
      extraTemp = std::clamp(extraTemp + temptStep * Time::Step, 0.f, 150.f);
    }
    Smoke(true);
    if (car._wheelTypeChoise != VKT_CarControllerV3::WheelType::FWD) RimSparks(true);
    return;
  }
  HoldGrip(false);
  // Assigned on each step without a burnout, so constraints put on this body elsewhere are cleared
  // here as well.
  if (car.rigid) car.rigid->constraints = FreezeNone;
  car.cutGas = false;
  // True just on the first step after a burnout, so this must come before the flag is cleared
  // below. Otherwise the car would keep its burnout drive type and its smoke.
  if (burningRubber) {
    car._wheelTypeChoise = VKT_CarControllerV3::WheelType::RWD;
    Smoke(false);
  }
  car.burningRubber = false;
  burningRubber = false;
  rpmStep = 0;
  RimSparks(false);
}

void CarBurnout::Smoke(bool on) {
  const bool front = burnoutWheelType != VKT_CarControllerV3::WheelType::RWD;
  const bool rear = burnoutWheelType != VKT_CarControllerV3::WheelType::FWD;
  for (std::size_t i = 0; i < car_->allWheelColliders.size(); ++i) {
    const Ref<VKT_WheelCollider>& wheel = car_->allWheelColliders[i];
    if (!wheel || !wheel->UseParticle || wheel->Particles().empty()) continue;
    // Indices 0 and 1 are the front wheels; the rest count as rear.
    const bool driven = i < 2 ? front : rear;
    const Ref<ParticleSystem>& smoke = wheel->Particles().front();
    if (!smoke) continue;
    // Started only when idle, since this runs on each step of a burnout.
    if (on && driven && !smoke->IsPlaying()) smoke->Play();
    if (!on && smoke->IsPlaying()) smoke->Stop();
  }
}

void CarBurnout::TyreBlowingStep() {
  VKT_CarControllerV3& car = *car_;
  car.InBurnOutArea = true;
  // Reset from the stored value first, so the tenfold torque below never compounds from step to
  // step.
  car.engineTorque = orgTorque;
  const auto temperature = [&](int index) {
    return index < static_cast<int>(car.allWheelColliders.size()) && car.allWheelColliders[index]
               ? car.allWheelColliders[index]->wheelTemparature
               : 0.f;
  };
  const float left = temperature(RearLeft), right = temperature(RearRight);
  if (isMine) {
    car.engineTorque = orgTorque * 10;
    rearAvgTemp = (left + right) / 2 + (burnoutWheelType != VKT_CarControllerV3::WheelType::FWD ? extraTemp : 0);
    ShowHeat(left, right);
    // Scaled after the sum: wheels at 50 and 30 with 20 extra give 60, which becomes a glow of
    // 0.75. From 80 upwards the glow is full.
    rearAvgTemp = Clamp01(rearAvgTemp / 80);
  }
  // Retried each step until the builder yields a material, then kept.
  if (!rearRim_) {
    if (const Ref<CarModificationBuilder> builder = node.FindInChildren<CarModificationBuilder>(Search::All)) {
      rearRim_ = builder->RearRimMaterial();
    }
  }
  // The rear rims glow with the heat, on every copy.
  if (rearRim_) rearRim_->emission = Color{0.678f, 0.3f, 0.06f, 1}.Scaled(rearAvgTemp);
  if (blownTires.size() >= 2) return;
  for (const int wheel : {RearLeft, RearRight}) {
    if (std::ranges::find(blownTires, wheel) != blownTires.end()) continue;
    // Burnout heat counts in full for each wheel: with 150 extra, a wheel at 50 reaches the
    // default limit of 200.
    if (temperature(wheel) + extraTemp < blowupTemp) continue;
    // Recorded before the call goes out, so the following steps do not send the same burst again
    // while it is on its way.
    blownTires.push_back(wheel);
    if (InRoom()) {
      // Buffered, so that a later joiner sees the rim too.
      View()->Call("TafjeerBlowTires", To::AllBufferedViaServer, wheel);
    } else {
      TafjeerBlowTires(wheel);
    }
  }
}

void CarBurnout::ShowHeat(float left, float right) {
  if (!CarDashboard::Instance) return;
  CarDashboard& hud = *CarDashboard::Instance;
  // The fire goes by the wheels' own heat, without extraTemp, and needs both past the limit. The
  // bars keep their last fill meanwhile.
  if (left / blowupTemp > 1 && right / blowupTemp > 1) {
    hud.SetFire(true);
  } else {
    if (hud.rearLeftHeatLvl) hud.rearLeftHeatLvl->fillAmount = Clamp01((left + extraTemp) / blowupTemp);
    if (hud.rearRightHeatLvl) hud.rearRightHeatLvl->fillAmount = Clamp01((right + extraTemp) / blowupTemp);
    hud.SetFire(false);
  }
  hud.tafjeerWheelSpeed = car_->speed / 20;
  // A pulse between half and full that quickens with the heat.
  barFade += Lerp(0.01f, 0.15f, (left + extraTemp) / blowupTemp);
  if (hud.heatBars) hud.heatBars->alpha = (std::sin(barFade) + 1) * 0.25f + 0.5f;
}

// Finds the tyre model that belongs to a collider, pairing the four main wheels by position and
// the extra rear ones by index. The pointer refers to the builder's model; callers must handle
// null.
TireSizeC* CarBurnout::TyreOf(const Ref<VKT_WheelCollider>& wheel) const {
  if (!wheel || !car_) return nullptr;
  const Ref<CarModificationBuilder> builder = node.FindInChildren<CarModificationBuilder>(Search::All);
  if (!builder) return nullptr;
  const VKT_CarControllerV3& car = *car_;
  const std::pair<Ref<TireSizeC>, Ref<VKT_WheelCollider>> pairs[] = {
      {builder->frontLeftTire, car.FrontLeftWheelCollider},
      {builder->frontRightTire, car.FrontRightWheelCollider},
      {builder->rearLeftTire, car.RearLeftWheelCollider},
      {builder->rearRightTire, car.RearRightWheelCollider}};
  for (const auto& [model, collider] : pairs) {
    if (collider == wheel && model) return &*model;
  }
  for (std::size_t i = 0; i < builder->extraRearTires.size() && i < car.ExtraRearWheelsCollider.size(); ++i) {
    if (car.ExtraRearWheelsCollider[i] == wheel && builder->extraRearTires[i]) return &*builder->extraRearTires[i];
  }
  return nullptr;
}

float CarBurnout::GroundRadius(const Ref<VKT_WheelCollider>& wheel) const {
  const TireSizeC* tyre = TyreOf(wheel);
  if (!tyre) return 0;
  bool burst = false;
  for (const int index : blownTires) {
    if (index < static_cast<int>(car_->allWheelColliders.size()) && car_->allWheelColliders[index] == wheel)
      burst = true;
  }
  return GroundedRadius(tyre->radiusOfTire, tyre->diameterOfRim, burst);
}

void CarBurnout::SetTyre(const Ref<VKT_WheelCollider>& wheel, bool whole) {
  if (!wheel) return;
  TireSizeC* tyre = TyreOf(wheel);
  if (tyre) {
    // A burst wheel drops onto its rim: with a tyre radius of 0.33 and a rim diameter of 0.4 the
    // physics radius goes from 0.33 to 0.2.
    const float radius = whole ? tyre->radiusOfTire : tyre->diameterOfRim / 2;
    if (radius > 0) wheel->Physics().radius = radius;
    if (const Ref<Node> rubber = tyre->node.FindChild("Tire")) rubber->SetActive(whole);
  }
  if (!whole) {
    wheel->UseParticle = false;
    wheel->useSkidMarks = false;
  } else if (isMine) {
    // UseParticle is not restored here; FixTires turns smoke back on after all wheels are whole.
    wheel->useSkidMarks = true;
  }
}

void CarBurnout::TafjeerBlowTires(int wheel) {
  needFix = true;
  // The arena's hint says how to fix them, to the player whose tyres burst, unless hints are off.
  if (isMine && GameInstance::playerSettings.showHints && !Tips::TafjeerHintSeen() && Tips::Instance &&
      Tips::Instance->TafjeerIndex > 0 && CarDashboard::Instance) {
    if (const Ref<CarDashboard_Hints> hints = CarDashboard::Instance->node.Find<CarDashboard_Hints>()) {
      hints->ShowHint(Tips::Instance->TafjeerIndex);
    }
  }
  // The index may arrive by remote call, so it is checked before use. Another index still marks
  // the car for a fix and plays the sound.
  if (car_ && (wheel == RearLeft || wheel == RearRight) && wheel < static_cast<int>(car_->allWheelColliders.size())) {
    Ref<VKT_WheelCollider> burst = car_->allWheelColliders[wheel];
    SetTyre(burst, false);
    // A car on extra rear wheels bursts the one on the same side too.
    const auto& extras = car_->ExtraRearWheelsCollider;
    if (!extras.empty() && extras.front()) {
      const bool leftFirst = extras.front()->node.LocalPosition().x < 0;
      // Picks the extra wheel on the burst side whichever way the list is ordered: if the first
      // one sits on the right and the left tyre bursts, side is 1.
      const std::size_t side = (wheel == RearLeft) == leftFirst ? 0 : 1;
      if (side < extras.size() && extras[side]) {
        SetTyre(extras[side], false);
        // The sparks and trail then go under the extra wheel instead of the main one.
        burst = extras[side];
      }
    }
    if (burst) RimEffects(*burst, wheel == RearLeft);
  }
  if (DragAudioManager::instance) DragAudioManager::instance->PlayTireExplode();
}

void CarBurnout::FixTires() {
  needFix = false;
  // A later joiner gets whole tyres, not the bursts from before the fix.
  if (InRoom() && isMine) View()->DropBufferedCalls("TafjeerBlowTires");
  // The flag and the buffered bursts are cleared even when there is no controller.
  if (!car_) return;
  for (std::size_t i = RearLeft; i < car_->allWheelColliders.size(); ++i) {
    if (car_->allWheelColliders[i]) car_->allWheelColliders[i]->wheelTemparature = 0;
  }
  blownTires.clear();
  for (const Ref<ParticleSystem>& sparks : {RRWheelSparks, RLWheelSparks}) {
    // Deactivated, not destroyed, so that RimEffects can reuse them at the next burst.
    if (sparks) sparks->node.SetActive(false);
  }
  for (const Ref<Trail>& trail : {RRWheelTrail, RLWheelTrail}) {
    if (trail) trail->node.SetActive(false);
  }
  for (const Ref<VKT_WheelCollider>& wheel : car_->allWheelColliders) SetTyre(wheel, true);
  for (const Ref<VKT_WheelCollider>& wheel : car_->ExtraRearWheelsCollider) SetTyre(wheel, true);
  // Left as it was, this heat would count towards a new burst in the very next tyre step.
  extraTemp = 0;
  rearAvgTemp = 0;
  // Smoke again from the wheels that drive, as the car's detail allows.
  if (const Ref<NetworkedCar> player = Find<NetworkedCar>()) {
    player->UseParticlesLOD(VKT_CarControllerV3::WheelType::BIASED);
  } else {
    for (const Ref<VKT_WheelCollider>& wheel : car_->allWheelColliders) {
      // SetTyre switched smoke off on the burst wheels, so it has to be allowed again here.
      if (wheel) wheel->UseParticle = true;
    }
  }
  if (const Ref<CarModificationBuilder> builder = node.FindInChildren<CarModificationBuilder>(Search::All)) {
    for (const MaterialPtr& rim : {builder->FrontRimMaterial(), builder->RearRimMaterial()}) {
      if (rim) rim->emission = Colors::Black;
    }
  }
}

}  // namespace tavix
