#include "game/vehicle/wheels/vkt_wheel_collider.h"

#include <array>

#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/vehicle/builder/tire_size.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_create_audio_source.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/skidmarks/vkt_skidmarks.h"
#include "game/world/destructable.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {
namespace {

using Preset = VKT_Settings::BehaviorType;

/// A friction curve's four points: extremum slip and value, asymptote slip and value.
using Curve = std::array<float, 4>;

void SetCurve(WheelFrictionCurve& curve, const Curve& points) {
  curve.extremumSlip = points[0];
  curve.extremumValue = points[1];
  curve.asymptoteSlip = points[2];
  curve.asymptoteValue = points[3];
}

/// Each preset's curves, and the range that the wheel's force point is held to.
struct PresetGrip {
  Curve forward, sideways;
  float low, high;
};

constexpr PresetGrip Grips[] = {
    {{0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0.1f, 1},   // Simulator
    {{0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f, 1},  // Racing
    {{0.2f, 1, 1, 1}, {0.25f, 1, 1, 1}, 0.35f, 1},                // SemiArcade
    {{0.25f, 1, 0.8f, 0.75f}, {0.35f, 1, 0.5f, 0.75f}, 0.1f, 1},  // Drift
    {{0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.75f, 2},                // Fun
};
static_assert(std::size(Grips) == static_cast<std::size_t>(Preset::Custom), "a row for each preset but Custom");

}  // namespace

void VKT_WheelCollider::OnWake() {
  wheel_ = node.Find<WheelCollider>();
  car_ = node.FindInParents<VKT_CarControllerV3>();
}

void VKT_WheelCollider::OnStart() {
  skidmarks_ = Scene::Find<VKT_Skidmarks>();
  if (!skidmarks_) {
    Log::Info("No skidmarks object found. Creating new one...");
    skidmarks_ = Node::Create("Skidmarks").Add<VKT_Skidmarks>();
  }
  wheel_->mass = car_->rigid->mass / 20;
  forwardFrictionCurve = wheel_->forwardFriction;
  sidewaysFrictionCurve = wheel_->sidewaysFriction;
  const bool front = car_->FrontLeftWheelCollider == this || car_->FrontRightWheelCollider == this;
  camber = front ? car_->frontCamber : car_->rearCamber;
  ApplyPreset();
  sidewaysFrictionCurve.stiffness = 3.5f;
  orgForwardStiffness = forwardFrictionCurve.stiffness;
  orgSidewaysStiffness = sidewaysFrictionCurve.stiffness;
  SetFrictionCurves();

  if (VKT_GroundMaterials* grounds = VKT_GroundMaterials::Instance()) {
    for (const GroundMaterialFrictions& ground : grounds->frictions) {
      ParticleSettings smoke = ground.groundParticles;
      smoke.emitting = false;
      allWheelParticles_.push_back(node.AddChild("Wheel Particles").Add<ParticleSystem>(smoke));
    }
  }
  // One squeal for the whole car, driven by whichever wheel slides most, or one at each wheel.
  const auto newSkidSound = [&]() -> Ref<AudioSource> {
    return VKT_CreateAudioSource::NewAudioSource(car_->node, "Skid Sound AudioSource", 5, 50, 0, audioClip_, true, true,
                                                 false);
  };
  if (VKT_Settings::Instance()->useSharedAudioSources) {
    const Ref<Node> shared = car_->node.FindChild("All Audio Sources/Skid Sound AudioSource");
    skidSound_ = shared ? shared->Find<AudioSource>() : newSkidSound();
  } else {
    skidSound_ = newSkidSound();
    skidSound_->node.SetPosition(node.Position());
  }
  // A drag-race car and the showroom car lay no marks, never heat and keep their smoke as it is.
  const bool dragRace = GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE;
  if (!dragRace && !InMainMenu()) StartRoutine(Ownership());
}

Routine VKT_WheelCollider::Ownership() {
  co_await Until([this] { return static_cast<bool>(car_->node.Find<NetworkedCar>()); });
  networked_ = car_->node.Find<NetworkedCar>();
  // Police cars are made on every device and driven there; only another player's car is someone else's.
  isMine = networked_->isMine || networked_->isAI || (GameInstance::Instance && GameInstance::Instance->Offline);
  SetRateOverTime();
}

void VKT_WheelCollider::SetRateOverTime() {
  using Detail = PlayerSettings::LevelOfDetail;
  const Detail detail = GameInstance::playerSettings.levelOfDetail;
  float factor = 1;
  switch (detail) {
    case Detail::Low:
      factor = isMine ? 0.25f : 0;
      break;
    case Detail::Medium:
      factor = isMine ? 0.5f : 0.25f;
      break;
    case Detail::High:
      factor = isMine ? 1 : 0.5f;
      break;
  }
  for (const Ref<ParticleSystem>& particles : allWheelParticles_) {
    if (particles) particles->rate *= factor;
  }
}

void VKT_WheelCollider::ApplyPreset() {
  const Preset preset = car_->AIController ? Preset::Fun : VKT_Settings::Instance()->behaviorType;
  if (preset == Preset::Custom) return;
  const PresetGrip& grip = Grips[static_cast<int>(preset)];
  SetCurve(forwardFrictionCurve, grip.forward);
  SetCurve(sidewaysFrictionCurve, grip.sideways);
  // The semi-arcade preset also takes the stock stiffness back.
  if (preset == Preset::SemiArcade) forwardFrictionCurve.stiffness = sidewaysFrictionCurve.stiffness = 1;
  wheel_->forceAppPointDistance = Clamp(wheel_->forceAppPointDistance, grip.low, grip.high);
}

void VKT_WheelCollider::SetFrictionCurves() {
  wheel_->forwardFriction = forwardFrictionCurve;
  wheel_->sidewaysFriction = sidewaysFrictionCurve;
}

bool VKT_WheelCollider::isSkidding() const {
  // The wheel that slides most of the car's drives the shared squeal.
  for (const auto& other : car_->allWheelColliders) {
    if (other.Get() != this && other->totalSlip > totalSlip) return true;
  }
  return false;
}

void VKT_WheelCollider::OnPhysicsStep() {
  isGrounded = wheel_->IsGrounded();
  hit = wheel_->GroundHit();
  steerAngle = wheel_->steerAngle;
  rpm = wheel_->Rpm();
  wheelRPMToSpeed = rpm * wheel_->radius / 2.8f * Lerp(1, 0.75f, hit.forwardSlip) * car_->node.Scale().y;
  Frictions();
  SkidMarks();
  SkidSound();
}

void VKT_WheelCollider::StiffnessRule() {
  forwardFrictionCurve.extremumSlip = 1.5f;
  sidewaysFrictionCurve.extremumSlip = 1.9f;
  const float grip = car_->tafjeerMap ? 2.f : 5.f;
  if (Scene::Name() == "MainMenu") {
    forwardFrictionCurve.extremumSlip = sidewaysFrictionCurve.extremumSlip = 0.2f;
    forwardFrictionCurve.stiffness = sidewaysFrictionCurve.stiffness = 0.2f;
    return;
  }
  forwardFrictionCurve.stiffness = grip;
  sidewaysFrictionCurve.stiffness = straight ? grip : 1.f;
}

void VKT_WheelCollider::ApplyGround(std::size_t entry, bool testParticle) {
  const GroundMaterialFrictions& ground = VKT_GroundMaterials::Instance()->frictions[entry];
  StiffnessRule();
  SetFrictionCurves();
  wheel_->wheelDampingRate = ground.damp;
  audioClip_ = ground.groundSound;
  if (entry >= allWheelParticles_.size()) return;
  const bool slides = std::abs(hit.sidewaysSlip) > ground.slip || std::abs(hit.forwardSlip) > 2 * ground.slip;
  allWheelParticles_[entry]->emitting = (!testParticle || UseParticle) && slides && isGrounded;
}

void VKT_WheelCollider::Frictions() {
  VKT_GroundMaterials* grounds = VKT_GroundMaterials::Instance();
  if (!grounds || grounds->frictions.empty()) {
    StiffnessRule();
    SetFrictionCurves();
    return;
  }
  bool matched = false;
  if (isGrounded && hit.collider) {
    for (std::size_t i = 0; i < grounds->frictions.size(); ++i) {
      if (hit.collider->material && hit.collider->material == grounds->frictions[i].groundMaterial) {
        ApplyGround(i, true);
        matched = true;
      }
    }
  }
  if (!matched) ApplyGround(0, true);
  if (wheelSlipAmountSideways <= startSlipValue && wheelSlipAmountForward <= 2 * startSlipValue) {
    for (const auto& particles : allWheelParticles_) particles->emitting = false;
  }
}

void VKT_WheelCollider::SkidMarks() {
  if (!useSkidMarks) return;
  wheelSlipAmountSideways = std::abs(hit.sidewaysSlip);
  wheelSlipAmountForward = std::abs(hit.forwardSlip);
  totalSlip = (wheelSlipAmountSideways + wheelSlipAmountForward) / 2;
  if (!skidmarks_ || !isMine) return;
  const float step = Time::Step;
  const bool skidding =
      isGrounded && (wheelSlipAmountSideways > 2 * startSlipValue || wheelSlipAmountForward > 2 * startSlipValue);
  const bool cools = networked_ && !networked_->tafjeerMap && !car_->tafjeerMap;
  if (!skidding) {
    lastSkidmark = -1;
    if (cools) wheelTemparature -= 3 * step;
    wheelTemparature = Clamp(wheelTemparature, 0, 400);
    return;
  }
  VKT_GroundMaterials* grounds = VKT_GroundMaterials::Instance();
  const MaterialPtr material = skidmarks_->Material();
  const bool testDrive = Scene::Name() == "TestDrive";
  const auto groundIs = [&](std::size_t entry) {
    return grounds && entry < grounds->frictions.size() && hit.collider &&
           hit.collider->material == grounds->frictions[entry].groundMaterial;
  };
  if (groundIs(0)) {
    material->color = testDrive ? Color(0.122f, 0.878f, 1, 0.9f) : Color(0, 0, 0, 0.8f);
    timeOnDrit -= 0.05f * step;
  } else if (groundIs(2)) {
    material->color = testDrive ? Color(0.992f, 0, 1, 0.9f) : Color(0.51f, 0.35f, 0.2f, 0.8f);
    Dirt(0.65f, step);
  } else if (groundIs(3)) {
    material->color = Color(0.756f, 0.619f, 0.482f, 0.8f);
    Dirt(0.85f, step);
  }
  const Vec3 velocity = car_->rigid->velocity;
  if (Length(velocity) > 1) {
    const Vec3 point = hit.point + velocity * 2.f * step;
    lastSkidmark = skidmarks_->AddSkidMark(point, hit.normal, totalSlip, lastSkidmark);
    wheelTemparature += totalSlip / (step * 100 * Lerp(1, 5, wheelTemparature / 150));
  } else {
    lastSkidmark = -1;
    if (cools) wheelTemparature -= 2 * step;
  }
  wheelTemparature = Clamp(wheelTemparature, 0, 400);
}

void VKT_WheelCollider::Dirt(float toAlpha, float step) {
  if (!car_->windshield) return;
  timeOnDrit += 0.05f * step;
  // Dust settles on the glass the longer the car slides on loose ground.
  const Color clean(0.2f, 0.15f, 0.1f, 0), dusty(0.2f, 0.15f, 0.1f, toAlpha);
  car_->windshield->OwnMaterial(0)->color = Lerp(clean, dusty, timeOnDrit);
}

void VKT_WheelCollider::SkidSound() {
  if (!skidSound_) return;
  if (VKT_Settings::Instance()->useSharedAudioSources && isSkidding()) return;
  AudioSource& source = *skidSound_;
  const float step = Time::Step;
  if (totalSlip <= startSlipValue || !isGrounded) {
    source.volume = Lerp(source.volume, 0, step * 5);
    if (source.volume <= 0.05f && source.IsPlaying()) source.Stop();
    return;
  }
  if (audioClip_ && source.GetClip() != audioClip_) source.SetClip(audioClip_);
  if (!source.IsPlaying() && source.GetClip()) source.Play();
  source.volume = Length(car_->rigid->velocity) <= 1 ? Lerp(source.volume, 0, step * 5) : Clamp01(totalSlip);
}

void VKT_WheelCollider::OnLateUpdate() {
  // A car at rest needs no new pose for its wheels, once they have been given one.
  if (car_->sleepingRigid && aligned_) return;
  WheelAlign();
  aligned_ = true;
}

bool VKT_WheelCollider::HangsOver(const RaycastHit& ground) {
  // Over a car, or over a prop that is flying off, there is no road to stand the wheel on.
  const Ref<Rigidbody> body = ground.rigidbody;
  return (body && body->node.Find<VKT_CarControllerV3>()) ||
         ground.collider->node.Layer() == Destructable::KnockedLayer;
}

void VKT_WheelCollider::WheelAlign() {
  if (!wheelModel) {
    Log::Error("{} wheel of the {} is missing wheel model. This wheel is disabled", node.name, car_->node.name);
    SetEnabled(false);
    return;
  }
  if (!tireComponent_) tireComponent_ = wheelModel->FindInChildren<TireSizeC>(Search::All);
  const WheelCollider& physics = *wheel_;
  const float scale = node.LocalScale().y;
  const Vec3 centre = node.Position(), up = node.Up();
  // The model finds the road with a ray of its own, as far down as the wheel reaches; zones are seen through.
  const auto ground = Physics::Raycast(centre, -up, (physics.suspensionDistance + physics.radius) * scale,
                                       Physics::DefaultCasts, Triggers::Ignore);
  const Vec3 position = !ground || HangsOver(*ground) ? centre - up * (physics.suspensionDistance * scale)
                                                      : ground->point + up * (physics.radius * scale);
  // Degrees: a turn a minute is six degrees a second.
  wheelRotation = Repeat(wheelRotation + physics.Rpm() * 6 * Time::Delta(), 360);
  const float r = node.Rotation().z;  // the rotation's z component taken as degrees: well under one
  // Camber leans the model in at the top, to the left on the right side and to the right on the left. It leans the
  // model only: a leaning physics wheel reads part of a sideways offset as travel in the anti-roll bars.
  const Quat arm = node.Rotation() * Euler(0, 0, node.LocalPosition().x < 0 ? -camber : camber);
  const Quat turned = arm * Euler(wheelRotation, physics.steerAngle, r);
  wheelModel->SetPose(position, turned);
  // The brake disk steers with the wheel but stands still in it, as the caliper holds it.
  if (tireComponent_ && tireComponent_->disk) {
    const Ref<Node> disk = tireComponent_->disk;
    if (disk != disk_) {
      // A new wheel was built: how its disk sits in the model, before anything turned it.
      disk_ = disk;
      diskInModel_ = Inverse(turned) * disk->Rotation();
    }
    disk->SetRotation(arm * Euler(0, physics.steerAngle, r) * diskInModel_);
  }
}

}  // namespace tavix
