// One way of filming the car, driven by the camera rig: it moves the rig's own node, never the car.
#pragma once

#include <string_view>

#include "platform/node.h"

namespace tavix {

class Camera;
class VehicleCameraController;
class VKT_CarControllerV3;

class CameraMode {
 public:
  /// The rig that owns the mode; set before Initialize.
  VehicleCameraController* controller = nullptr;

  virtual ~CameraMode() = default;

  /// `self` is the rig's node; `target` the car, absent while there is none; `targetOffset` in metres, world axes.
  virtual void Initialize(Node& /*self*/, Ref<Node> /*target*/) {}
  virtual void OnEnable(Node& /*self*/, Ref<Node> /*target*/, Vec3 /*targetOffset*/) {}
  virtual void Reset(Node& /*self*/, Ref<Node> /*target*/, Vec3 /*targetOffset*/) {}
  virtual void Update(Node& /*self*/, Ref<Node> /*target*/, Vec3 /*targetOffset*/) {}
  virtual void OnDisable(Node& /*self*/, Ref<Node> /*target*/, Vec3 /*targetOffset*/) {}

  /// 0 for an empty axis name.
  static float GetInputForAxis(std::string_view axisName);

 protected:
  /// The first camera on the rig or below it.
  static Ref<Camera> CameraOf(const Node& self);
  static Ref<VKT_CarControllerV3> VehicleOf(const Ref<Node>& target);
  /// Shakes the rendering camera, the rig's first child, by `strength` (0..1) of `position` metres and `angle` degrees.
  static void Shake(Node& self, float strength, float position, float angle);
  /// Moves the rig to the top of the scene when it hangs under something.
  static void Detach(Node& self);
};

}  // namespace tavix
