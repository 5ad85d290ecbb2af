// Small helpers that scenery may carry: billboards, flickering and scrolling textures, a backdrop sized to the
// camera's reach, a node that follows the current camera and a streak of light that runs along a road. Metres and
// seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/node.h"
#include "platform/spline.h"

namespace tavix {

class Camera;
class MeshRenderer;
class Rigidbody;

/// Faces the camera, or turns its yaw to a target; clouds shrink away as the camera comes close.
class LookAtScript : public Component {
 public:
  Ref<Node> target;
  bool isClouds = false;

 private:
  void OnStart() override;
  void OnLateUpdate() override;

  Vec3 scale_;
  Ref<Camera> camera_;
};

/// Marks a node that faces the camera; it does nothing itself.
class LookAtCamera : public Component {};

/// Pulses its material's alpha: `maxAlpha` x sin of five times the seconds since it started.
class FlickerTexture : public Component {
 public:
  float maxAlpha = 1;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<MeshRenderer> renderer_;
  Color start_;
  float pulseTime_ = 0;
};

/// Scrolls its material's texture sideways: `scrollSpeed` units per second.
class RoadArrows : public Component {
 public:
  float scrollSpeed = 0.5f;

 private:
  void OnUpdate() override;
};

/// Moves its material's texture by `speed` every frame.
class Offset : public Component {
 public:
  Vec2 speed{0, 0};

 private:
  void OnUpdate() override;
};

/// Makes its material fully opaque at start.
class OpenWorldMoveOffset : public Component {
 private:
  void OnStart() override;
};

/// A backdrop as large as the camera's reach, that far and 250 m more behind it.
class DesertBG : public Component {
 private:
  void OnStart() override;
};

/// Keeps its node on the current camera.
class TrafficSpawnerFollowCam : public Component {
 private:
  void OnUpdate() override;

  Ref<Camera> camera_;
};

/// A streak of light flying along a road: the spline follower on its node leads it, backwards when `isReverse`, and
/// it flies straight at each point it is given, 20 m/s faster than `speed`. Unless sent already, it sets off from
/// the road's waypoint nearest to it. The streaks live on their own layer, which the start camera leaves out.
class LightStreak : public Component, public SplineHooks {
 public:
  static constexpr int StreakLayer = 14;
  float speed = 100;
  bool isReverse = false;

  void Move(Vec3 point) override;
  void ChooseSubway(int /*index*/, const std::vector<Vec3>& /*positions*/) override {}
  void OnFinish() override {}
  void CallMethod(std::string_view /*name*/) override {}

 private:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace tavix
