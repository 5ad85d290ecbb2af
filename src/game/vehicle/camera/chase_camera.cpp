/*
 * Each late update eases a remembered heading towards the target's and places this node from it;
 * starting or changing mode first sets that heading straight to the car's.
 */
#include "game/vehicle/camera/chase_camera.h"

#include <cmath>

#include "platform/rigidbody.h"

namespace tavix {

// The remainder brings the last mode round to the first: Hood is 2, and (2 + 1) % 3 is Near.
void ChaseCamera::NextCameraMode() {
  mode = static_cast<Mode>((static_cast<int>(mode) + 1) % static_cast<int>(Mode::Count));
  Snap();
}

void ChaseCamera::OnStart() { Snap(); }

void ChaseCamera::Snap() {
  if (!target) return;
  heading_ = target->EulerAngles().y;
  OnLateUpdate();
}

void ChaseCamera::OnLateUpdate() {
  if (!target) return;
  const Node& car = *target;
  if (mode == Mode::Hood) {
    heading_ = car.EulerAngles().y;
    node.SetPose(car.PointToWorld({0, 1.35f, 0.6f}), car.Rotation() * Euler(4, 0, 0));
    return;
  }
  // Between where the car points and where it goes, so a slide is seen from its outside.
  float aim = car.EulerAngles().y;
  // At 3 m/s or less the velocity gives no steady direction, so the car's own yaw is used alone.
  if (const Ref<Rigidbody> body = car.Find<Rigidbody>(); body && Length(body->velocity) > 3) {
    const Vec3 v = body->velocity;
    aim = LerpAngle(aim, Degrees(std::atan2(v.x, v.z)), 0.45f);
  }
  heading_ = LerpAngle(heading_, aim, Time::Delta() * swing);
  const float far = mode == Mode::Far ? 1.5f : 1;
  const Vec3 back = Euler(0, heading_, 0) * Axis::Forward;
  const Vec3 focus = car.Position() + Vec3{0, 0.9f, 0};
  node.SetPosition(car.Position() - back * distance * far + Vec3{0, height * far, 0});
  node.LookAt(focus + back * 2.f);
}

}  // namespace tavix
