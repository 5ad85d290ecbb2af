// The modes that ride on the car: the cockpit, the street view at the nose, the wheel view, and the fly-by.
#pragma once

#include "game/playscene/camera/camera_mode.h"

namespace tavix {

class Interiors;

/// The driver's seat: the cockpit shows and the body hides, and the head leans into the turn.
class CameraInterior final : public CameraMode {
 public:
  void Initialize(Node& self, Ref<Node> target) override;
  void OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void OnDisable(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Ref<Camera> m_camera;
  Ref<VKT_CarControllerV3> m_vehicle;
};

/// Follows a point on the car, shaking with speed.
class CarPointCamera : public CameraMode {
 public:
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 protected:
  /// The car's cockpit builder, on its controller's chassis.
  static Ref<Interiors> InteriorsOf(const Ref<VKT_CarControllerV3>& vehicle);

  Ref<Node> m_attach;
  Ref<VKT_CarControllerV3> m_vehicle;
};

/// Low at the nose, wide.
class StreetCamera final : public CarPointCamera {
 public:
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void OnDisable(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Ref<Camera> m_camera;
  float m_savedFov = 60, m_savedNearClip = 0.3f;
};

/// Beside a rear wheel, looking forward.
class WheelCamera final : public CarPointCamera {
 public:
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
};

/// A fly past the car along its fly-by points; it hands on to the next mode at the end.
class AnimatedCamera final : public CarPointCamera {
 public:
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  /// Ends a fly-by under way.
  void Stop();

 private:
  Routine FlyBy(std::vector<Ref<Node>> points);

  Ref<Node> m_eye;
  float orgFov = 60;
  RoutineHandle flyBy_;
};

}  // namespace tavix
