// The glows of the world at night: flares on street beacons and lasers that dim with the camera's distance, flares
// on the traffic's lamps, and spotlights that sweep the sky. Metres, degrees, seconds.
#pragma once

#include <optional>

#include "platform/color.h"
#include "platform/flare.h"
#include "platform/node.h"

namespace tavix {

class Camera;

/// The play scene's current camera: the first running one of the scene's cameras, looked up again when it goes.
Ref<Camera> CurrentCamera(Ref<Camera>& held);

class NightFlaresHandler : public Component {
 public:
  bool nightOnly = false, isPulsing = false, isLaser = false;
  bool delayed = false;  ///< Pulses in the opposite phase.
  Color flareColor = Colors::White;
  /// The flare to add; none adds none.
  std::optional<Flare::Style> customFlare;
  float flareRadius = 1;
  float tafjeerMax = 0.7f;

  /// The brightness at `distance` from the camera: from its peak down to nothing at 250 m, or 500 m in the drag race.
  static float Brightness(float distance, float peak, bool dragRace);

 private:
  void OnStart() override;
  void OnUpdate() override;
  Routine Sweep();

  Ref<Flare> flare_;
  Ref<Camera> camera_;
  float pulseTime_ = 0;
  bool burnOutStage_ = false, duvaZudo_ = false, rotateOnX_ = false;
};

/// Head and tail glows on a traffic car at night.
class TrafficFlares : public Component {
 public:
  Flare::Style headLensFlare = Flare::Style::Star, tailLensFlare = Flare::Style::Glow;
  /// Half the car's width, height and length.
  Vec3 extents{0.9f, 0.7f, 2.2f};

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::vector<Ref<Flare>> flares_;
  Ref<Camera> camera_;
};

/// Swings between `min` and `max` about its z axis, turning back once at each end.
class TokyoSpotLightMovment : public Component {
 public:
  float min = 20, max = 80;
  float speed = 20;  ///< Degrees per second; the sign is the way it turns.
  bool changeFlag = false;

 private:
  void OnStart() override;
  void OnPhysicsStep() override;

  float angle_ = 0;
};

}  // namespace tavix
