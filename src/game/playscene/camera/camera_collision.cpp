#include "game/playscene/camera/camera_collision.h"

#include <algorithm>

#include "game/vehicle/camera/vkt_camera.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {

void CameraCollision::OnWake() {
  VKTCam = Find<VKT_Camera>();
  m_OriginalDist = m_CurrentDist = OriginalDistance;
}

bool CameraCollision::Passes(const Collider& collider) const {
  if (collider.isTrigger) return true;
  const Ref<Rigidbody> body = collider.AttachedRigidbody();
  return body && body->node.tag == dontClipTag;
}

float CameraCollision::FreeDistance(Vec3 origin, Vec3 forward) {
  Vec3 from = origin + forward * sphereCastRadius;
  const Vec3 back = -forward;
  bool blocked = false;
  for (const Ref<Collider>& near : Physics::OverlapSphere(from, sphereCastRadius)) {
    if (near && !Passes(*near)) blocked = true;
  }
  // Already touching something: a thin ray from a little further forward; else a sphere of the guard's radius.
  float radius = sphereCastRadius, length = m_OriginalDist + sphereCastRadius;
  if (blocked) {
    from += forward * sphereCastRadius;
    radius = 0;
    length = m_OriginalDist - sphereCastRadius;
  }
  // Each cast starts where the last one met something that the camera passes through.
  float travelled = 0;
  while (travelled < length) {
    const Vec3 start = from + back * travelled;
    const auto hit = radius > 0 ? Physics::SphereCast(start, radius, back, length - travelled)
                                : Physics::Raycast(start, back, length - travelled);
    if (!hit) break;
    if (hit->collider && !Passes(*hit->collider)) {
      protecting_ = true;
      return -glm::dot(hit->point - origin, forward);
    }
    travelled += hit->distance + 0.01f;
  }
  return m_OriginalDist;
}

void CameraCollision::OnLateUpdate() {
  if (!VKTCam || !VKTCam->cam || !VKTCam->playerCar || VKTCam->StartingRaceCam) return;
  // The start's shots round the car place the lens themselves: pushed back, it would film the next lane's car.
  Node& camera = VKTCam->cam->node;
  using Mode = VKT_Camera::CameraMode;
  // The cockpit and the wheel ride their anchors, and a roadside camera films from where it stands.
  if (VKTCam->cameraMode != Mode::TPS && VKTCam->cameraMode != Mode::ORBIT) return;
  // Where the chase put the camera this frame is the point the guard hangs it behind; a frame in which the chase
  // left the camera where the guard put it keeps the last point.
  const bool moved = camera.Position() != placed_;
  if (moved) origin_ = camera.Position();
  const Vec3 origin = origin_, forward = camera.Forward();
  protecting_ = false;
  const float target = FreeDistance(origin, forward);
  const float smoothing = target < m_CurrentDist ? clipMoveTime : returnTime;
  m_CurrentDist = smoothing > 0 ? SmoothDamp(m_CurrentDist, target, moveVelocity_, smoothing, Time::Delta()) : target;
  m_CurrentDist = std::clamp(m_CurrentDist, closestDistance, m_OriginalDist);
  placed_ = origin - forward * m_CurrentDist;
  camera.SetPosition(placed_);
}

}  // namespace tavix
