// Small helpers that scenery may carry: billboards, flickering and scrolling textures, a backdrop sized to the
// camera's reach, and a node that follows the current camera. Metres and seconds.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Camera;
class MeshRenderer;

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

}  // namespace tavix
