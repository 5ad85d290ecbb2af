// One tyre of a car, beside its physics wheel: the grip the present ground and drive/drift mode give it, the smoke it
// throws, the marks it leaves, the squeal it makes, its heat, and the wheel model that follows it.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/wheel_collider.h"

namespace tavix {

class VKT_CarControllerV3;
class VKT_Skidmarks;
class NetworkedCar;
class TireSizeC;

class VKT_WheelCollider : public Component {
 public:
  /// Before the controller, which reads what this measured, and before the physics wheel.
  static constexpr int StepOrder = WheelCollider::StepOrder - 200;

  Ref<Node> wheelModel;        ///< Set by the controller when it is created.
  float wheelTemparature = 0;  ///< 0..400.
  bool useSkidMarks = true;
  bool UseParticle = true;
  bool straight = false;  ///< Drive mode: the tyre holds sideways.
  float startSlipValue = 0.25f;
  float camber = 0;         ///< Degrees the wheel model leans in at the top.
  float wheelRotation = 0;  ///< Degrees the model has turned about its axle, 0..360.

  WheelFrictionCurve forwardFrictionCurve, sidewaysFrictionCurve;
  float orgForwardStiffness = 1, orgSidewaysStiffness = 1;
  /// The bounds a burnout holds the tyre's stiffness in; the stiffness rule below leaves them alone.
  float minForwardStiffness = 0.75f, maxForwardStiffness = 1, minSidewaysStiffness = 0.75f, maxSidewaysStiffness = 1;

  // Measured each step.
  bool isGrounded = false;
  WheelHit hit;
  float rpm = 0, steerAngle = 0;
  float wheelRPMToSpeed = 0;  ///< Roughly km/h.
  float wheelSlipAmountSideways = 0, wheelSlipAmountForward = 0, totalSlip = 0;
  int lastSkidmark = -1;
  /// Simulated on this device: the own car, or any car offline. Only such wheels lay marks and heat. Set once the car
  /// has its gameplay component; never in a drag race or the showroom.
  bool isMine = false;
  float timeOnDrit = 0;  ///< Dirt on the windscreen, from driving on dirt and sand; unbounded.

  WheelCollider& Physics() const { return *wheel_; }
  VKT_CarControllerV3& Car() const { return *car_; }
  bool isSkidding() const;
  /// Pushes the working curves to the physics wheel.
  void SetFrictionCurves();
  /// The ground's smoke, one per ground material.
  const std::vector<Ref<ParticleSystem>>& Particles() const { return allWheelParticles_; }
  /// Thins the ground's smoke by the detail level, and again for a car of another player.
  void SetRateOverTime();

 private:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

  void ApplyPreset();
  void Frictions();
  void ApplyGround(std::size_t entry, bool testParticle);
  void StiffnessRule();
  void SkidMarks();
  void SkidSound();
  /// Stands the model where its own ray finds the road, spun by the wheel's rpm and steered.
  void WheelAlign();
  /// Whether the model hangs at full stretch over what its ray met.
  static bool HangsOver(const RaycastHit& ground);
  Routine Ownership();
  void Dirt(float toAlpha, float step);

  Ref<WheelCollider> wheel_;
  Ref<VKT_CarControllerV3> car_;
  Ref<VKT_Skidmarks> skidmarks_;
  Ref<NetworkedCar> networked_;
  Ref<TireSizeC> tireComponent_;
  Ref<Node> disk_;
  bool aligned_ = false;
  Quat diskInModel_;  ///< How the brake disk sits in the model as built.
  Ref<AudioSource> skidSound_;
  Clip audioClip_;
  std::vector<Ref<ParticleSystem>> allWheelParticles_;
};

}  // namespace tavix
