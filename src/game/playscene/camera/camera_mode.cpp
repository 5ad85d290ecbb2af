/*
 * Shared helpers for the camera modes: null-tolerant lookups of the camera and the car's
 * controller, axis reading, and the two changes made to the rig's nodes.
 */
#include "game/playscene/camera/camera_mode.h"

#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/random.h"

namespace tavix {

float CameraMode::GetInputForAxis(std::string_view axisName) { return axisName.empty() ? 0 : Input::Axis(axisName); }

Ref<Camera> CameraMode::CameraOf(const Node& self) { return self.FindInChildren<Camera>(Search::All); }

Ref<VKT_CarControllerV3> CameraMode::VehicleOf(const Ref<Node>& target) {
  return target ? target->Find<VKT_CarControllerV3>() : nullptr;
}

// Each call overwrites the child's local pose with fresh random offsets, so shakes don't add up.
// The ranges start at 0, so a positive strength pushes to one side only.
void CameraMode::Shake(Node& self, float strength, float position, float angle) {
  if (self.ChildCount() == 0) return;
  Node& eye = self.Child(0);
  RandomGenerator& random = Random();
  const float u1 = random.Range(0.f, position), u2 = random.Range(0.f, position);
  const float u3 = random.Range(0.f, angle), u4 = random.Range(0.f, angle);
  eye.SetLocalPosition({strength * u1, strength * u2, 0});
  eye.SetLocalRotation(Euler(strength * u3, strength * u4, 0));
}

void CameraMode::Detach(Node& self) {
  if (self.Parent()) self.SetParent(nullptr);
}

}  // namespace tavix
