// The three modes that chase the car from behind. They share one follow step and differ in where the heading comes
// from, how high and far the camera sits, and when it shakes.
#pragma once

#include "game/playscene/camera/camera_mode.h"
#include "game/vehicle/camera/camera_config.h"

namespace tavix {

class ChaseFollow : public CameraMode {
 public:
  float distance = 10, height = 5;  ///< Metres.
  float viewHeightRatio = 0.5f;
  float heightDamping = 2, rotationDamping = 3, velocityDamping = 5;  ///< Per second.
  float lookAtHeight = 0;
  /// Turns the camera round once, to look at the car's front.
  bool ReverseRotation = false;

  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 protected:
  enum class ShakeWhen { ChangingGear, NotChangingGear };
  struct Placement {
    float heading;  ///< Degrees.
    float height, distance;
  };
  /// This frame's heading, height and distance, given the heading of travel.
  virtual Placement Place(const Node& target, float travelHeading) = 0;
  virtual ShakeWhen ShakesWhen() const { return ShakeWhen::NotChangingGear; }
  /// The close and high chases' reset: the common one, a lower look, and the dampings of the car's own settings for
  /// that chase, which it returns; null when the car has none.
  const CameraConfig::Follow* ResetFromConfig(Node& self, Ref<Node> target, Vec3 targetOffset,
                                              CameraConfig::Follow CameraConfig::* follow);

  Ref<VKT_CarControllerV3> m_vehicle;
  Ref<Camera> m_camera;
  Vec3 m_smoothLastPos{}, m_smoothVelocity{};
  float m_smoothTargetAngle = 0, m_selfRotationAngle = 0, m_selfHeight = 0;
  float m_Height = 1;  ///< Scales `height`.
};

class CameraSmoothFollow final : public ChaseFollow {
 public:
  bool followVelocity = true;  ///< Follows the direction of travel, not the nose; drift mode turns it on.

  void Initialize(Node& self, Ref<Node> target) override;

 private:
  Placement Place(const Node& target, float travelHeading) override;
  ShakeWhen ShakesWhen() const override { return ShakeWhen::ChangingGear; }
};

class CloseCameraFollow final : public ChaseFollow {
 public:
  void OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Placement Place(const Node& target, float travelHeading) override;
};

/// Rises and falls back with speed.
class HighCameraFollow final : public ChaseFollow {
 public:
  float orgHeight = 5, orgDistance = 10;

  void OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Placement Place(const Node& target, float travelHeading) override;
};

/// As the controller's chase cameras wrap their angles: once up or down by a turn, then clamped.
float ClampAngle(float angle, float min, float max);

}  // namespace tavix
