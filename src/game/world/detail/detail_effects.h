// What the player's detail level decides in a play scene: which costly objects exist, which shading the scenery
// takes, and the two picture effects of High, light shafts that grow with the own car's speed and the drag race's
// speed blur; and surfaces that take on a look of motion as the own car speeds up. Speeds in km/h.
#pragma once

#include <vector>

#include "platform/material.h"
#include "platform/node.h"

namespace tavix {

class Light;
class LightShaftsEffect;
class MeshRenderer;
class MotionBlurEffect;
class VKT_CarControllerV3;
class VehicleCameraController;

/// Removes at scene start what lies above the level, and can swap the scenery's shading between Low and the rest.
class AutoMobileShaderSwitch : public Component {
 public:
  struct ReplacementDefinition {
    Material::Shading original, replacement;
  };
  std::vector<ReplacementDefinition> replacements;
  /// Gone below High, and below Medium.
  std::vector<Ref<Node>> highQualityElements, mediumQualityElements;
  bool alreadyChanged = false, wasLow = false;

  void SwitchShaders();
  void SwitchShadersToLow();
  void SwitchShadersToHigh();

 private:
  void OnStart() override;
  void ReplacementPass();

  std::vector<Ref<MeshRenderer>> renderers_;
  std::vector<MaterialPtr> oldMaterials_, newMaterials_;
};

/// Light shafts on the driving camera, at High only.
class VolumetricImageEffect : public Component {
 public:
  struct Values {
    float exposure, density, weight;
  };
  float _exposureDay = 1, _exposureNight = 0.75f;
  float _densityDay = 0.35f, _densityNight = 0.35f;
  float _weightDay = 0.7f, _weightNight = 0.7f;
  float speed = 80, speedOffset = 20;
  float exposure = 0.6f, decay = 0.95f, density = 0.96f, weight = 0.4f, clamp = 1;
  int samples = 16;

  /// From nothing at `speedOffset` to full strength at `speedOffset` + `speed`.
  Values At(float carSpeed, bool day) const;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  Routine WaitForCar();

  bool isDay_ = true;
  Ref<VKT_CarControllerV3> car_;
  Ref<LightShaftsEffect> effect_;
};

/// The drag race's speed blur on its camera, at High only.
class MotionBlur : public Component {
 public:
  float blurAmount = 0.2f, maxBlur = 0.25f, maxDotProductDifference = 0.85f;

  /// None below 20 km/h or when the camera looks more than about 30 degrees off the travel.
  static float Blur(float carSpeed, float lookAlongTravel, float maxBlur, float maxDotProductDifference);

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  Routine WaitForCar();

  Ref<VKT_CarControllerV3> car_;
  Ref<MotionBlurEffect> effect_;
  bool ready_ = false;
};

/// Blends its renderer's material from the solid look it starts with toward `motionLook` as the player's car speeds
/// up, all the way at 100 km/h: colour, glow, gloss and the texture's tiling. The material is shared, so everything
/// that wears it blends together.
class SolidToMotion : public Component {
 public:
  MaterialPtr motionLook;

  /// 0 standing, 1 from 100 km/h on.
  static float BlendAt(float carSpeed) { return Clamp01(carSpeed / 100); }
  float Blend() const { return blend_; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  Routine WaitForCar();

  Ref<VKT_CarControllerV3> car_;
  MaterialPtr material_;
  Material solid_;
  float blend_ = 0;
};

/// The test drive's light gate: blue while a car is inside it, magenta after.
class TD_LightChange : public Component {
 public:
  Ref<Light> lightSource;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void TurnTo(Color color);
};

}  // namespace tavix
