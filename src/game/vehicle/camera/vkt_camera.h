// The vehicle controller's own follow camera. Where the driving camera rig films the car (the open world, the drag
// race) it is switched off and only keeps the followed car; the lane race films with it: a chase that rolls with the
// car's slide, and on C (or Q) the cockpit. While `StartingRaceCam` is set the start sequence moves the camera itself.
#pragma once

#include "platform/node.h"

namespace tavix {

class Camera;
class Rigidbody;
class VKT_MainFixedCamera;

class VKT_Camera : public Component {
 public:
  enum class CameraMode { TPS, FIXED, FPS, WHEEL, ORBIT };

  Ref<Node> playerCar;
  Ref<Rigidbody> playerRigid;
  Ref<Camera> cam;
  /// Carries the camera's shake from knocks; back at rest whenever the camera resets.
  Ref<Node> pivot;
  CameraMode cameraMode = CameraMode::TPS;
  bool useHoodCameraMode = true, useWheelCameraMode = true;
  float TPSDistance = 6, TPSHeight = 1.5f;
  float TPSHeightDamping = 5, TPSRotationDamping = 3;
  float maximumTilt = 15, tiltAngle = 0;
  int cameraSwitchCount = 0;
  Ref<Node> hoodCam, wheelCam;
  float speed = 0;  ///< Smoothed forward speed, km/h.
  bool StartingRaceCam = false;
  Ref<VKT_MainFixedCamera> fixedCam;
  bool UseFixedCamera = true;
  bool IsFixedCamModeActive = false;
  // The orbit round the car, turned by the "Mouse X" and "Mouse Y" axes; degrees, and degrees a second per unit.
  float orbitX = 0, orbitY = 0, smoothedOrbitX = 0, smoothedOrbitY = 0;
  bool useSmoothOrbit = true;
  float minOrbitY = 0, maxOrbitY = 80;
  float orbitXSpeed = 10, orbitYSpeed = 10;

  void SetPlayerCar(Node& car);
  void ChangeCamera();
  /// A drag race's speed blur on this node follows: on for the chase at High detail, off for the other views.
  void ChangeCamera(CameraMode mode);
  /// Level, at rest and in perspective, then where the mode puts the camera.
  void ResetCamera();
  /// Puts the chase's camera at `position`, from where it glides back to its place behind the car, watching the car
  /// all the way.
  void Place(Vec3 position);

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void GetPlayerCar();
  void Chase();
  void Orbit();

  float yaw_ = 0, height_ = 0;
  Vec3 placed_{0};  ///< Where the camera stands from its place in the chase; shrinks as it glides back.
};

}  // namespace tavix
