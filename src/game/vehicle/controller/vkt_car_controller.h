// The car itself: four inputs and nitro become torque on the wheels and a few helping forces, with the engine, the
// gearbox, stability, damage and the car's sounds. Units: km/h, degrees, N·m, seconds; inputs 0..1, steering -1..1.
#pragma once

#include <vector>

#include "game/vehicle/controller/vkt_settings.h"
#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/curve.h"
#include "platform/event.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"

namespace tavix {

class ConfigurableJoint;
class VKT_WheelCollider;

class VKT_CarControllerV3 : public Component {
 public:
  enum class WheelType { FWD, RWD, AWD, BIASED };
  enum class IndicatorsOn { Off, Right, Left, All };
  /// After the wheels have measured their ground, before the physics wheels roll.
  static constexpr int StepOrder = 900;

  VKT_CarControllerV3();

  // Body, wheels and parts
  Ref<Rigidbody> rigid;
  Ref<Node> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform;
  Ref<VKT_WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider;
  Vec3 originalFrontLeftWheelColliderLocalPosition, originalFrontRightWheelColliderLocalPosition,
      originalRearLeftWheelColliderLocalPosition, originalRearRightWheelColliderLocalPosition;
  std::vector<Vec3> originalExtraRearWheelColliderLocalPositions;
  std::vector<Ref<VKT_WheelCollider>> allWheelColliders;
  std::vector<Ref<Node>> ExtraRearWheelsTransform;
  std::vector<Ref<VKT_WheelCollider>> ExtraRearWheelsCollider;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  Ref<Node> SteeringWheel;
  Ref<MeshRenderer> windshield;  ///< Set by the cockpit; dust gathers on it on loose ground.
  WheelType _wheelTypeChoise = WheelType::RWD;
  float biasedWheelTorque = 100;
  Ref<Node> COM;
  Ref<Node> chassis;
  Ref<Node> allAudioSources, allContactParticles;
  float originalCarMass = 0;

  // Control and engine state
  bool canControl = true;
  bool AIController = false;
  bool engineRunning = false, engineStarting = false;
  bool sleepingRigid = false;
  float speed = 0;
  float engineRPM = 0, rawEngineRPM = 0;
  bool cutGas = false;
  int direction = 1;
  int currentGear = 0;
  int totalGears = 6;
  bool changingGear = false;
  float gearShiftingDelay = 0.35f;
  std::vector<float> gearSpeed;
  std::vector<Curve> engineTorqueCurve;
  bool autoGenerateGearCurves = true;
  float defMaxSpeed = 0;
  bool automaticGear = false, semiAutomaticGear = false, automaticClutch = true;
  bool canGoReverseNow = false;
  float engineTorque = 3000;
  float maxEngineRPM = 7000, minEngineRPM = 1000;
  float engineInertia = 1;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  float maxspeed = 220;
  float brake = 2500;
  float fuelInput = 1;
  bool useNOS = false, useTurbo = false;
  float nitrosCapacity = 100, NoS = 100;
  float NoSConsumption = 25;
  float NoSRegenerateTime = 10;
  float turboBoost = 0;
  int burnoutMaxGear = 3;

  // Inputs
  float gasInput = 0, brakeInput = 0, steerInput = 0, clutchInput = 0, handbrakeInput = 0;
  float boostInput = 1;  ///< Above 1.5 while nitro is held.
  float idleInput = 0;

  // Steering, stability and assists
  float steerAngle = 40, orgSteerAngle = 40;
  float highspeedsteerAngle = 15, highspeedsteerAngleAtspeed = 100;
  float antiRollFrontHorizontal = 5000, antiRollRearHorizontal = 5000, antiRollVertical = 500;
  float downForce = 25;
  bool ABS = true, TCS = true, ESP = true, steeringHelper = true, tractionHelper = true;
  bool ABSAct = false, TCSAct = false, ESPAct = false;
  float ABSThreshold = 0.35f, TCSStrength = 1, ESPThreshold = 0.25f, ESPStrength = 0.5f;
  float steerHelperStrength = 0.1f, tractionHelperStrength = 0.1f;
  bool overSteering = false, underSteering = false;
  float driftAngle = 0;
  bool driftingNow = false;
  bool applyCounterSteering = false;
  float steerHelperMultiplier = 0.8f;
  float frontCamber = 0, rearCamber = 0;
  float frontSlip = 0, rearSlip = 0;
  float oldRotation = 0;
  float resetTime = 0;

  // Damage
  bool useDamage = true;
  std::vector<Ref<MeshRenderer>> deformableMeshFilters;
  float randomizeVertices = 1, damageRadius = 0.5f, minimumVertDistanceForDamagedMesh = 0.002f;
  float maximumDamage = 0.5f, minimumCollisionForce = 5, damageMultiplier = 1;
  int maximumContactSparkle = 5;
  std::vector<Ref<ParticleSystem>> contactSparkeList;
  bool repairNow = false;
  bool sleep = true;
  Vec3 localVector;
  int dents = 0;  ///< Contacts that dented the car.

  // Sounds
  Ref<AudioSource> engineStartSound, engineSoundOn, engineSoundOff, engineSoundIdle, gearShiftingSound, crashSound,
      reversingSound, windSound, brakeSound, NOSSound, turboSound, blowSound;
  Ref<AudioSource> exhaustFlameSound;  ///< Not made by the car.
  Clip engineStartClip, engineClipOn, engineClipOff, engineClipIdle;
  float minEngineSoundPitch = 0.75f, maxEngineSoundPitch = 1.75f;
  float minEngineSoundVolume = 0.05f, maxEngineSoundVolume = 0.85f;

  // Lights
  bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0;

  // Game flags and hooks
  bool InBurnOutArea = false, burningRubber = false, inBurnOutMode = false;
  bool isMainMenu = false;
  float mainMenuSteer = 0;
  bool mainMenuBurnout = false;
  bool duvaZudo = true;
  bool tafjeerMap = false;
  bool straight = false;  ///< Drive mode; drift mode when false.
  bool NOSGas = true;
  float originalCameraDistance = -1;  ///< The follow camera's distance before a down-shift pulled it in; -1 when none.
  Tween endDownShiftEffect;           ///< The camera's way back out.
  Event<> onCollisionEnter;
  bool OnCollision = false;
  std::vector<Ref<Collider>> m_colliders;  ///< Hidden from the car's own casts.
  std::vector<int> m_colLayers;
  /// Whether this car answers the L key: only the own car, outside a drag race.
  bool listensToDriveDriftKey = false;

  // Effective inputs
  float _gasInput() const;
  float _brakeInput() const;
  float _boostInput() const;

  /// Starts a stopped engine and stops a running one. A starting engine is stopped once it runs.
  void KillOrStartEngine();
  /// Starts the engine unless it is running or starting, and drops a pending stop.
  /// A 3D sound of the car's, in the effects group, under its sound holder.
  AudioSource& NewAudioSource(std::string name, float minDistance, float maxDistance, float volume, Clip clip,
                              bool loop, bool play, bool destroyAfter);
  void EnsureEngineRunning();
  Routine StartEngine();
  Routine ChangingGear(int gear, bool useDownShiftEffect);
  void DriveDriftSwitch(bool isDriveMode);
  /// Puts a drag-race car back on the lane it started in, 2 m up and facing down the strip, unless it has finished.
  void DuvaZudoResetCar();
  void UpdateTrackWidth(float frontOffest, float rearOffset);
  /// Builds the gears for `maxspeed`, when it changed.
  void TorqueCurve();
  /// The torque factor of the present gear at a wheel speed in km/h.
  float GearCurve(float wheelSpeed) const;
  /// How far a ball flies before it meets anything but this car; `maxDistance` when it meets nothing.
  float SphereRaycastOthers(Vec3 origin, Vec3 direction, float radius, float maxDistance, LayerMask layerMask);
  /// Where a ray from `from` to `to` first meets anything but this car; `to` when it meets nothing.
  Vec3 RaycastOthers(Vec3 from, Vec3 to, LayerMask layerMask);
  /// The wheel's rpm in km/h of the rear pair, averaged.
  float RearWheelSpeed() const;

 private:
  int Order() const override { return StepOrder; }
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  void ApplyPreset(VKT_Settings::BehaviorType preset, bool resetAntiRoll);
  void GearBox();
  void Clutch();
  void Turbo();
  void ResetCar();
  void NOS();
  void RevLimiter();
  void Engine();
  void ApplyMotorTorque(VKT_WheelCollider& wheel, float torque);
  /// The engine's own three loops: on load, off load and idling. `input` is the torque just given to a wheel.
  void ApplyEngineSound(float input);
  void Braking();
  void ApplyBrakeTorque(VKT_WheelCollider& wheel, float torque);
  void AntiRollBars();
  void DriftVariables();
  void ApplySteering(VKT_WheelCollider& wheel);
  void PresetYaw();
  void SteerHelper();
  void ESPCheck();
  void DownForce();
  void Sounds();
  void CollisionParticles(Vec3 point);
  void Dent(const Collision& collision, float cos);
  void Repair();
  /// Hangs the chassis on a sprung joint, so that the body sways on the car.
  void ChassisJoint();
  void Shake();
  Routine ReEnable();
  Routine DownShift(bool useDownShiftEffect);
  Routine DownShiftCamera();
  Routine KillWhenRunning();
  void HideOwnColliders();
  void ShowOwnColliders();

  VKT_Settings& settings_;
  std::vector<std::vector<Vertex>> originalMeshData_;
  bool stopPending_ = false;
  Ref<ConfigurableJoint> chassisJoint_;  ///< The joint the chassis hangs on, once the car has started.
};

}  // namespace tavix
