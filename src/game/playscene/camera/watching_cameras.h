// The modes that watch the car from off it: the touch orbit, a still camera that turns after the car, and the
// roadside cameras.
#pragma once

#include <string>

#include "game/playscene/camera/camera_mode.h"

namespace tavix {

class VKT_MainFixedCamera;

/// Dragged round the car with one finger, pinched nearer or farther with two.
class CameraMouseOrbit : public CameraMode {
 public:
  float distance = 10;  ///< The wanted distance, metres.
  float minVerticalAngle = -20, maxVerticalAngle = 80;
  float horizontalSpeed = 5, verticalSpeed = 2.5f;
  float orbitDamping = 4;
  float minDistance = 5, maxDistance = 50;
  float distanceSpeed = 10, distanceDamping = 4;
  std::string horizontalAxis = "Mouse X", verticalAxis = "Mouse Y", distanceAxis = "Mouse ScrollWheel";

  void Initialize(Node& self, Ref<Node> target) override;
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;

  /// This frame's two-finger zoom: the spread between the fingers, negative while they close.
  float PinchValue();

 protected:
  /// The variant's ways: turned by any number of fingers and by the camera axes, never pinched, and a reset that
  /// keeps the angles.
  bool anyTouches_ = false;

 private:
  /// The one-finger drag, as the touch controls' axes: degrees of turn per pixel of drag.
  Vec2 DragAxes();

  Ref<VKT_CarControllerV3> m_vehicle;
  Ref<Camera> m_camera;
  float m_orbitX = 0, m_orbitY = 0, m_orbitDistance = 10;
  float pinchDist = 0, lastPinchDist = 0;
  Vec2 lastDrag_{};
  int dragId_ = -1;
};

/// The orbit's variant, which no rig holds: the touch axes and the "Camera X" and "Camera Y" axes turn it whatever
/// the number of fingers, and it has no pinch.
class CameraMouseOrbitX final : public CameraMouseOrbit {
 public:
  CameraMouseOrbitX() { anyTouches_ = true; }
};

/// Stays where it was and turns to keep the car in view.
class CameraLookAt final : public CameraMode {
 public:
  float damping = 6;
  float minFov = 10, maxFov = 60, fovSpeed = 20, fovDamping = 4;
  bool autoFov = false;
  std::string fovAxis = "Mouse ScrollWheel";
  bool enableMovement = false;
  float movementSpeed = 2, movementDamping = 5;
  std::string forwardAxis, sidewaysAxis, verticalAxis;

  void Initialize(Node& self, Ref<Node> target) override;
  void OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void OnDisable(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Ref<Camera> m_camera;
  Vec3 m_position{};
  float m_fov = 60, m_savedFov = 60;
};

/// Hands the rig to the map's roadside cameras; out of their range it watches the car from where it was left.
class FixedCamera final : public CameraMode {
 public:
  void Initialize(Node& self, Ref<Node> target) override;
  void Reset(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void Update(Node& self, Ref<Node> target, Vec3 targetOffset) override;
  void OnDisable(Node& self, Ref<Node> target, Vec3 targetOffset) override;

 private:
  Ref<VKT_MainFixedCamera> m_fixed;
};

}  // namespace tavix
