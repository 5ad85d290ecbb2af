/*
 * Eases the camera's field of view toward a target moved by a pinch or the wheel.
 */
#include "game/garage/camera_fov_zoom.h"

#include <algorithm>

#include "game/garage/pinch.h"

namespace tavix {

void CameraFOVZoom::OnWake() {
  _camera = Find<Camera>();
  targetFov = fov();
}

void CameraFOVZoom::OnLateUpdate() {
  if (!canZoom) return;
  if (const std::optional<float> spread = TwoFingerSpread()) {
    targetFov = std::clamp(targetFov + PinchChange(pinchDist, *spread, zoomSpeed), minFov, maxFov);
    pinchDist = *spread;
  } else {
    pinchDist = 0;
    targetFov += WheelPinchChange(zoomSpeed);
  }
  // Wheel steps arrive unclamped: with zero velocity, a target of 63 against a maximum of 60 gets
  // -3 and lands on 60.
  if (targetFov + zoomVelocity < minFov) {
    zoomVelocity = minFov - targetFov;
  } else if (targetFov + zoomVelocity > maxFov) {
    zoomVelocity = maxFov - targetFov;
  }
  targetFov += zoomVelocity;
  zoomVelocity = 0;
  fov(Lerp(fov(), targetFov, smoothingZoom));
}

}  // namespace tavix
