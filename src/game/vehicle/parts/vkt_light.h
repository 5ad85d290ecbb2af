// The vehicle kit's own lamps, for a template that carries them: a head, brake, reverse or indicator light driven by
// its car, and a lamp glass that glows with its light.
#pragma once

#include "platform/audio.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"

namespace tavix {

class VKT_CarControllerV3;

class VKT_Light : public Component {
 public:
  enum class LightType { HeadLight, BrakeLight, ReverseLight, Indicator };
  LightType lightType = LightType::HeadLight;
  /// For an indicator: the side it blinks for.
  bool rightSide = false;
  /// A pool cast on the ground beside the light, kept on it.
  Ref<Node> lightProjector;

  /// An indicator whose side, or the hazard lights, `car` has on.
  bool Blinking(const VKT_CarControllerV3& car) const;
  /// The light's intensity for `car`'s state.
  float Intensity(const VKT_CarControllerV3& car) const;
  const Ref<Light>& Lamp() const { return light_; }
  /// An indicator's tick, played each time it lights.
  const Ref<AudioSource>& Sound() const { return sound_; }

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<VKT_CarControllerV3> car_;
  Ref<Light> light_;
  Ref<AudioSource> sound_;
  bool lit_ = false;
};

/// Sets the renderer's emission to white (red without a texture) times its light's intensity while it shines.
class VKT_LightEmission : public Component {
 public:
  Ref<MeshRenderer> lightRenderer;
  Ref<Light> sharedLight;
  int materialIndex = 0;
  bool noTexture = false;

 private:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace tavix
