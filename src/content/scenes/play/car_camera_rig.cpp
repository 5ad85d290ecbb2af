#include "content/scenes/play/car_camera_rig.h"

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/vehicle/camera/fixed_cameras.h"
#include "game/world/world_marks.h"
#include "platform/audio.h"
#include "platform/camera.h"

namespace tavix::content {

Ref<VehicleCameraController> AddCarCameraRig(Node& scene) {
  const Ref<Camera> camera = scene.FindInChildren<Camera>(Search::All);
  if (!camera) return nullptr;
  Node& eye = camera->node;
  Node& rig = scene.AddChild("CarCamera", eye.Position(), eye.Rotation());
  eye.SetParent(rig);
  eye.SetLocalPosition({});
  eye.SetLocalRotation({});
  eye.SetSiblingIndex(0);
  // Until the own car brings its own ears, and again while a roadside camera films it.
  eye.FindOrAdd<AudioListener>();
  auto& controller = rig.Add<VehicleCameraController>();
  // The car sits in the lower middle of the picture, clear of the speed dial below it.
  controller.smoothFollow.lookAtHeight = -0.55f;
  // The roadside cameras each watch about a block's length of road.
  if (const Ref<Node> fixed = scene.FindChild(world::FixedCameras)) {
    fixed->FindOrAdd<VKT_MainFixedCamera>();
    for (const Ref<Node>& point : fixed->Children()) point->FindOrAdd<VKT_ChildFixedCamera>().distance = 60;
  }
  return controller;
}

}  // namespace tavix::content
