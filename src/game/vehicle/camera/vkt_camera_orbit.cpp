/*
 * Starting from the node's present angles, so that the view doesn't jump, each late update adds
 * the mouse axes to yaw and pitch, limits the pitch and sets the node back from the target along
 * that rotation.
 */
#include "game/vehicle/camera/vkt_camera_orbit.h"

#include "game/playscene/camera/chase_cameras.h"
#include "platform/input.h"

namespace tavix {

// The rig's chase cameras wrap their angles the same way.
float VKT_CameraOrbit::ClampAngle(float angle, float min, float max) { return tavix::ClampAngle(angle, min, max); }

void VKT_CameraOrbit::OnStart() {
  const Vec3 angles = node.EulerAngles();
  x = angles.y;
  y = angles.x;
}

void VKT_CameraOrbit::OnLateUpdate() {
  if (!target) return;
  x += Input::Axis("Mouse X") * xSpeed * 0.02f;
  y -= Input::Axis("Mouse Y") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat rotation = Euler(y, x, 0);
  node.SetPose(target->Position() + rotation * Vec3{0, 0, -distance}, rotation);
}

}  // namespace tavix
