// The driving camera rig over the scene's main camera, and the map's roadside cameras.
#pragma once

#include "platform/node.h"

namespace tavix {
class VehicleCameraController;
}

namespace tavix::content {

/// Puts the scene's main camera under a new rig, at the camera's pose; absent when the scene has no camera.
Ref<VehicleCameraController> AddCarCameraRig(Node& scene);

}  // namespace tavix::content
