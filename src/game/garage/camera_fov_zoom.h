// A pinch that narrows the camera's field of view, beside the orbit's distance zoom. Degrees, vertical.
#pragma once

#include "platform/camera.h"
#include "platform/node.h"

namespace tavix {

class CameraFOVZoom : public Component {
 public:
  Ref<Camera> _camera;
  float targetFov = 0;  ///< The field of view it eases toward; the camera's own at wake.
  float minFov = 30, maxFov = 60;
  float zoomVelocity = 0;
  float zoomSpeed = 5;  ///< Degrees per 100 pixels of pinch.
  float smoothingZoom = 0.1f;
  bool canZoom = true;
  float pinchDist = 0;

  /// The camera's field of view; 0 without a camera, where writing it does nothing.
  float fov() const { return _camera ? _camera->fieldOfView : 0; }
  void fov(float value) {
    if (_camera) _camera->fieldOfView = value;
  }

 private:
  void OnWake() override;
  void OnLateUpdate() override;
};

}  // namespace tavix
