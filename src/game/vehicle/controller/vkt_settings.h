// What every car shares: the behaviour preset, the control scheme, the car sounds and the ground materials. One of
// each for the whole run, so a preset switched by one car reaches every car that reads it afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/particles.h"

namespace tavix {

struct VKT_Settings {
  enum class BehaviorType { Simulator, Racing, SemiArcade, Drift, Fun, Custom };
  enum class ControllerType { Keyboard, Mobile, Custom };
  enum class Units { KMH, MPH };
  enum class UIType { UI, NGUI, None };

  float fixedTimeStep = 0.02f;
  float maxAngularVelocity = 6;  ///< rad/s.
  BehaviorType behaviorType = BehaviorType::Simulator;
  ControllerType controllerType = ControllerType::Keyboard;
  bool runEngineAtAwake = true;
  bool autoReverse = true;
  ParticleSettings contactParticles = ParticleSettings::Sparks();
  Units units = Units::KMH;
  UIType uiType = UIType::UI;  ///< None hides the kit's dashboard.
  bool useTelemetry = false;
  bool useAccelerometerForSteering = false, useSteeringWheelForSteering = false;
  float UIButtonSensitivity = 3, UIButtonGravity = 5, gyroSensitivity = 2;
  ParticleSettings exhaustGas = ParticleSettings::TyreSmoke();

  std::vector<Clip> gearShiftingClips, crashClips;
  Clip reversingClip, windClip, brakeClip, indicatorClip, NOSClip, turboClip;
  std::vector<Clip> blowoutClip, exhaustFlameClips;
  bool useSharedAudioSources = true;
  float maxGearShiftingSoundVolume = 0.25f, maxCrashSoundVolume = 1, maxWindSoundVolume = 0.1f,
        maxBrakeSoundVolume = 0.1f;

  /// Loaded at first use from "VKTAssets/VKT_Settings"; null when that resource is missing.
  static VKT_Settings* Instance();
};

/// How a ground treats tyres. Found by the physics material of the collider under a wheel.
struct GroundMaterialFrictions {
  PhysicMaterialPtr groundMaterial;
  float forwardStiffness = 1, sidewaysStiffness = 1;  ///< Kept for the table; the tyre's own rule decides.
  float slip = 0.25f;                                 ///< Above this the ground's particles fly.
  float damp = 1;                                     ///< The wheel's damping rate on it.
  ParticleSettings groundParticles = ParticleSettings::TyreSmoke();
  Clip groundSound;
};

struct VKT_GroundMaterials {
  /// Entry 0 is asphalt, 2 dirt and 3 sand: the skid marks take their colours from those.
  std::vector<GroundMaterialFrictions> frictions;

  /// Loaded at first use from "VKTAssets/VKT_GroundMaterials"; null when missing.
  static VKT_GroundMaterials* Instance();
};

}  // namespace tavix
