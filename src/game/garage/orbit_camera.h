// The garage's camera: it orbits a pivot on the stand. A one-finger drag over the garage view turns it, a pinch (the
// mouse wheel) zooms both its distance and its field of view, and a tab that works on one spot of the car, a drone or
// a driver frames that spot and limits how far it turns. Angles are degrees: pitch, yaw, roll.
#pragma once

#include <functional>
#include <string>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace tavix {

class VKT_CarControllerV3;
class CameraFOVZoom;

class ZentraOrbitCamera : public Component {
 public:
  /// Where every preset view of the car, the drones and the drivers ends: its heading is the limits' zero.
  static constexpr float X_VALUE_AFTER_CHANGES = 0, Y_VALUE_AFTER_CHANGES = -5;
  /// The home view.
  static constexpr float HomeDistance = 4.8f, HomeFov = 55;
  static constexpr Vec3 HomeAngles{5, 174, 0};

  /// The pivot; presets move it, and where it stood at start is home.
  Ref<Node> target;
  float distance = 10, maxDistance = 25, minDistance = 1;
  bool mouseControl = true, keyboardControl = false;
  float initialAngleX = 0, initialAngleY = 0;  ///< Yaw and pitch turned at start.
  bool invertAxisX = false, invertAxisY = false, invertAxisZoom = false;
  float xSpeed = 1, ySpeed = 1;                ///< Of the drag axes, per frame.
  float zoomSpeed = 5;                         ///< Metres per 100 pixels of pinch.
  float dampeningX = 0.9f, dampeningY = 0.9f;  ///< Per frame, of the turning velocities.
  float smoothingZoom = 0.1f;                  ///< Per frame, of the way from `distance` to `targetDistance`.
  bool limitY = true;
  float yMinLimit = -60, yMaxLimit = 60, yLimitOffset = 0;
  float yMinOld = 0, yMaxOld = 0;
  bool limitX = false;
  float xMinLimit = -60, xMaxLimit = 60, xLimitOffset = 0;
  bool clickToRotate = true;
  bool autoRotateOn = false, autoRotateReverse = false;
  float autoRotateSpeed = 0.1f;  ///< Added to the yaw velocity per second.
  bool SpinEnabled = false, spinUseAxis = false;
  Key spinKey = Key::Ctrl;
  std::string spinAxis;
  float maxSpinSpeed = 3;
  bool spinning = false;
  float spinSpeed = 0;
  /// Pushes the camera out of whatever stands between it and the pivot.
  bool cameraCollision = false;
  float collisionRadius = 0.25f;
  LayerMask layerMask = 0;
  float xVelocity = 0, yVelocity = 0, zoomVelocity = 0;  ///< This frame's turn, degrees, and zoom, metres.
  float targetDistance = 10;
  /// Yaw and pitch turned since the last preset: what the limits hold.
  float x = 0, y = 0;
  /// Set by the decal studio while it is open: the home view may then look down onto the roof.
  bool IsDecalMode = false;
  int invertXValue = 1, invertYValue = 1, invertZoomValue = 1, autoRotateReverseValue = 1;
  float pinchDist = 0;  ///< Pixels between the two fingers last frame; 0 when not pinching.
  Ref<VKT_CarControllerV3> car;
  Vec3 oldPos{0};             ///< The home pivot.
  Vec2 oldMinMaxDistance{0};  ///< (min, max) at start.
  Vec2 oldMinMaxFOV{0};       ///< (min, max) of the field-of-view zoom at start.
  /// A wheel or smoke view has arrived; the tab that leaves it sends the camera home.
  bool focused = false;
  /// Off, the camera sits 1 m from the pivot and pinching moves nothing.
  bool canZoom = true;

  // The tabs' views. The car's need its controller with at least three wheels, its front left and its rear left.
  void FrontWheel();
  void BackWheel();
  void Wheels();
  /// The driven wheel from where its smoke shows; a car driven on biased wheels keeps the view it has.
  void Smoke();
  void Drone(const Node& tr);
  void Char(const Node& tr);
  void CharBodyPart(const Node& tr, float offset, bool isHead);
  /// Looks the way a decal projector with this rotation throws its picture.
  void MatchDecalRotation(Quat rotation);
  /// Home from a focused view; ignored in the decal studio.
  void ResetFocus();
  /// The home view.
  Routine Default(float Delay, bool waitFrame);
  /// The menu's entrance.
  void StartScene(float Delay);

  /// The pivot, in the world.
  Vec3 Pivot() const;
  void SetPivot(Vec3 pivot);

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  /// Start's first three steps.
  void Begin();
  CameraFOVZoom* FovZoom() const;
  VKT_CarControllerV3* Car();
  void RestoreRanges();
  void SetZoom(bool on);
  void SetFov(float fov);
  /// One wheel from its outer side, `yaw` degrees round.
  void Wheel(std::size_t index, float yaw);
  /// Sets the limits that hold once a wheel or smoke view has arrived.
  void Arrive(float low, float high);
  void TurnTo(Vec3 angles, float seconds, Ease ease, std::function<void()> then = {});
  void MovePivot(Vec3 point, Ease ease = Ease::OutQuad);
  /// Eases the distance and the field of view together over 0.15 s, then runs `then`.
  void ZoomTo(float to, float fov, std::function<void()> then);
};

/// One frame of a limited turn: the velocity that keeps `turned` + velocity within [low, high].
float LimitedTurn(float turned, float velocity, float low, float high);

}  // namespace tavix
