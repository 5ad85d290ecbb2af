// A car's lamps: head and tail lights on at night and off by day, flares that grow as the camera sees a lamp's face,
// and brake and reversing lamps that glow while the car brakes or backs.
#pragma once

#include <vector>

#include "platform/camera.h"
#include "platform/mesh_renderer.h"

namespace tavix {

class VKT_CarControllerV3;
class NetworkedCar;
class Networked_DRCar;
class Collider;

/// Whether a car at `car` is near enough, and far enough in front of a camera at `eye`, to light the road with its
/// beams: within 300 m, and more ahead than level with it.
bool ProjectorsInView(Vec3 car, Vec3 eye, Vec3 eyeForward);

class CarLight : public Component {
 public:
  std::vector<Ref<Node>> flares;      ///< Tail ones first, head ones last: four, tail at 0 and 1.
  std::vector<Ref<Node>> projectors;  ///< The head lamps' beams.
  std::vector<Ref<Node>> spotlights;  ///< Off in both states.
  Ref<MeshRenderer> mesh;             ///< The lit lenses of the head and tail lamps.
  Ref<MeshRenderer> brakeGlow, reverseGlow;
  float intensity = 1;
  Ref<Camera> cam;
  bool lightsOn = false;
  Vec3 orgScaleTail{1}, orgScaleHead{1};
  std::vector<Ref<Node>> NOSLights;
  std::vector<Ref<Node>> NOSTrails;
  Ref<Node> speedometerSpawn;

  void LightON();
  void LightOFF();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Lens(float strength);
  void CullProjectors(const Node& eye);

  Ref<VKT_CarControllerV3> car_;
  Ref<NetworkedCar> networkedCar_;
  Ref<Networked_DRCar> networkedDRCar_;
  float tailBrightness_[2] = {0, 0};  ///< The tail flares' own, without the brake.
};

/// A zone that puts on, or out, the lamps of every car that leaves it.
class TurnLightsScript : public Component {
 public:
  enum class LightsSwitch { ON, OFF };
  LightsSwitch lightsSwitch = LightsSwitch::ON;

 private:
  void OnTriggerExit(Collider& other) override;
};

/// The indicators, which blink 0.6 s on and 0.6 s off.
class CarLights : public Component {
 public:
  Ref<Node> RLights, LLights;
  bool left = false, right = false, both = false;

  /// 0 the left indicator, 1 the right one, 2 the hazard lights.
  void LightsTrigger(int light);
  /// One blink.
  void Lights();

 private:
  void OnStart() override;
  Routine Blink();
  /// The own car's, or any car's offline: binds the HUD's indicator buttons once the HUD is there.
  Routine BindButtons();
};

}  // namespace tavix
