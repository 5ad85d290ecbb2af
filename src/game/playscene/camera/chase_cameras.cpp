/*
 * Computes the chase cameras' position each frame. The shared Update estimates the car's heading
 * of travel from its change of position, lets Place choose heading, height and distance, smooths
 * the rig's angle and height towards them, and then shortens the view line where something blocks
 * it. Reset has to seed the smoothed state before the first Update, which otherwise would measure
 * the car's travel from a stale position. The close and high chases also load their distances and
 * dampings from the car's CameraConfig there.
 */
#include "game/playscene/camera/chase_cameras.h"

#include <algorithm>
#include <cmath>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/camera/camera_config.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/mesh.h"

namespace tavix {
namespace {

float Yaw(const Node& node) { return node.EulerAngles().y; }

/// No shake in the open world's slow motion.
bool ShakeAllowed() {
  const bool drag = GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE;
  return drag || !CarDashboard::Instance || !CarDashboard::Instance->slowMo;
}

const CameraConfig* ConfigOf(const Ref<VKT_CarControllerV3>& vehicle) {
  if (!vehicle) return nullptr;
  const Ref<CameraConfig> config = vehicle->node.FindInChildren<CameraConfig>(Search::All);
  return config ? &*config : nullptr;
}

/// In the collider's own axes, scaled.
Bounds LocalBoundsOf(const Collider& collider) {
  Bounds bounds;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    bounds = {box->center - box->size * 0.5f, box->center + box->size * 0.5f};
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider); mesh && mesh->mesh) {
    bounds = mesh->mesh->LocalBounds();
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    bounds = {sphere->center - Vec3{sphere->radius}, sphere->center + Vec3{sphere->radius}};
  }
  if (bounds.IsEmpty()) return bounds;
  // The absolute value keeps min below max on a mirrored node: a scale of -2 would turn the range
  // -1..1 into 2..-2. Rotation and the parents' scale are left out.
  const Vec3 scale = glm::abs(collider.node.LocalScale());
  return {bounds.min * scale, bounds.max * scale};
}

}  // namespace

// 370 becomes 10, but -730 becomes -370 after its single turn and is then clamped to -360.
float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void ChaseFollow::Reset(Node& self, Ref<Node> target, Vec3 targetOffset) {
  if (!target) return;
  m_vehicle = VehicleOf(target);
  m_smoothLastPos = target->Position() + targetOffset;
  // Starts the velocity along the nose, so the first smoothed headings begin from the car's own
  // direction.
  m_smoothVelocity = target->Forward() * 2.f;
  m_smoothTargetAngle = Yaw(*target);
  m_selfRotationAngle = Yaw(self);
  m_selfHeight = self.Position().y;
}

void ChaseFollow::Update(Node& self, Ref<Node> target, Vec3 targetOffset) {
  const float dt = Time::Delta();
  if (!target || dt <= 0) return;  // A paused frame says nothing about the car's travel.
  Detach(self);
  const Vec3 p = target->Position() + targetOffset;
  Vec3 v = (p - m_smoothLastPos) / dt;
  v.y = 0;
  m_smoothLastPos = p;
  // At a speed of 1 or less the direction of travel says little, so the last heading stays and a
  // standing car doesn't swing the camera.
  if (Length(v) > 1) {
    m_smoothVelocity = Lerp(m_smoothVelocity, v, velocityDamping * dt);
    // With x before z the angle is a yaw measured from the z axis: a velocity of (2, 0, 2) gives
    // 45 degrees.
    m_smoothTargetAngle = Degrees(std::atan2(m_smoothVelocity.x, m_smoothVelocity.z));
  }
  const Placement placement = Place(*target, m_smoothTargetAngle);
  // Stored back so that a mode which follows the nose replaces the heading of travel here too, and
  // the next slow frame starts from it.
  m_smoothTargetAngle = placement.heading;
  m_selfRotationAngle = LerpAngle(m_selfRotationAngle, m_smoothTargetAngle, rotationDamping * dt);
  m_selfHeight = Lerp(m_selfHeight, target->Position().y + targetOffset.y + placement.height, heightDamping * dt);
  // A single half turn: 200 becomes 380 and wraps to 20. Later frames smooth the angle back
  // towards the heading, so the camera swings behind the car again.
  if (ReverseRotation) {
    m_selfRotationAngle = ClampAngle(m_selfRotationAngle + 180, -360, 360);
    ReverseRotation = false;
  }
  const Vec3 back = Euler(0, m_selfRotationAngle, 0) * Axis::Forward * placement.distance;
  Vec3 eye{p.x - back.x, m_selfHeight, p.z - back.z};
  const Vec3 look = p + Axis::Up * (placement.height * viewHeightRatio) + Axis::Up * lookAtHeight;

  if (m_vehicle && controller && controller->cameraCollisions) {
    if (const Ref<Camera> camera = m_camera ? m_camera : CameraOf(self)) {
      const Vec3 dir = Normalized(eye - look);
      const float d = Length(eye - look);
      // Half the height of the near plane plus a margin, so the sphere covers what the near plane
      // could cut into. A near clip of 0.3 and a 60 degree view give about 0.27. The cast runs
      // from the look point outwards and stops one near clip short of the eye.
      const float r = camera->nearClip * std::tan(Radians(camera->fieldOfView * 0.5f)) + 0.1f;
      eye = look + dir * m_vehicle->SphereRaycastOthers(look, dir, r, d - camera->nearClip, controller->collisionMask);
    } else {
      eye = m_vehicle->RaycastOthers(look, eye, controller->collisionMask);
    }
  }
  self.SetPosition(eye);
  self.LookAt(look);

  // The comparison makes the smooth follow shake only during a gear change and the other chases
  // only outside one.
  if (m_vehicle && ShakeAllowed() && m_vehicle->changingGear == (ShakesWhen() == ShakeWhen::ChangingGear)) {
    const float rpm = m_vehicle->maxEngineRPM;
    // The divisor comes to 0.45 of maxEngineRPM, so the engine's part rises from 0 at half of the
    // maximum to 1 at 0.95 of it. With a maximum of 8000, 4000 gives 0, 5800 gives 0.5 and 7600
    // gives 1.
    const float k = Lerp(0.f, 1.f, m_vehicle->speed / 20) *
                    Clamp01((m_vehicle->engineRPM - 0.5f * rpm) / (0.9f * rpm - 0.5f * 0.9f * rpm));
    Shake(self, k, 0.01f, 0.25f);
  }
}

void CameraSmoothFollow::Initialize(Node& self, Ref<Node> target) {
  m_camera = CameraOf(self);
  const Ref<VKT_CarControllerV3> vehicle = VehicleOf(target);
  if (!vehicle) return;
  float halfHeight = 0, length = 0;
  if (const Ref<Node> colliders = vehicle->node.FindChild("Colliders")) {
    for (const Ref<Collider>& collider : colliders->FindAllInChildren<Collider>(Search::All)) {
      const Bounds bounds = LocalBoundsOf(*collider);
      if (bounds.IsEmpty()) continue;
      // The tallest collider sets the height, while the lengths of all usable ones are added up.
      halfHeight = std::max(halfHeight, bounds.Size().y * 0.5f);
      length += bounds.Size().z;
    }
  }
  // A half height of 0.55 keeps the scale at 1; 0.66 gives 1.2, which lifts a height of 5 to 6.
  // With no usable collider the scale stays as it was.
  if (halfHeight > 0) m_Height = halfHeight / 0.55f;
  distance = vehicle->ExtraRearWheelsCollider.empty() ? 6 : length;
}

ChaseFollow::Placement CameraSmoothFollow::Place(const Node& target, float travelHeading) {
  // With a vehicle the flag is rewritten on each call, so a value set from outside lasts only
  // while there is none.
  if (m_vehicle) followVelocity = !m_vehicle->straight;
  return {followVelocity ? travelHeading : Yaw(target), m_Height * height, distance};
}

void CloseCameraFollow::OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) {
  m_camera = CameraOf(self);
  Reset(self, target, targetOffset);
}

const CameraConfig::Follow* ChaseFollow::ResetFromConfig(Node& self, Ref<Node> target, Vec3 targetOffset,
                                                         CameraConfig::Follow CameraConfig::* follow) {
  ChaseFollow::Reset(self, target, targetOffset);
  // Applies even to a car without a CameraConfig, which otherwise keeps the dampings already set.
  viewHeightRatio = 0.3f;
  const CameraConfig* config = ConfigOf(m_vehicle);
  if (!config) return nullptr;
  const CameraConfig::Follow& own = config->*follow;
  heightDamping = own.heightDamp;
  rotationDamping = own.rotationDamp;
  return &own;
}

void CloseCameraFollow::Reset(Node& self, Ref<Node> target, Vec3 targetOffset) {
  if (!target) return;
  if (const CameraConfig::Follow* own = ResetFromConfig(self, target, targetOffset, &CameraConfig::closeFollow)) {
    m_Height = own->height;
    distance = own->distance;
  }
}

// m_Height is the height itself here, not a scale; `height` has no part in this chase.
ChaseFollow::Placement CloseCameraFollow::Place(const Node& target, float) { return {Yaw(target), m_Height, distance}; }

void HighCameraFollow::OnEnable(Node& self, Ref<Node> target, Vec3 targetOffset) {
  m_camera = CameraOf(self);
  m_vehicle = VehicleOf(target);
  Reset(self, target, targetOffset);
}

void HighCameraFollow::Reset(Node& self, Ref<Node> target, Vec3 targetOffset) {
  if (!target) return;
  if (const CameraConfig::Follow* own = ResetFromConfig(self, target, targetOffset, &CameraConfig::highFollow)) {
    orgHeight = own->height;
    orgDistance = own->distance;
  }
  m_Height = 1;
  // The fly-by moves the camera's node, so it has to end before that child is put back at the
  // rig's origin.
  if (controller) controller->animatedCamera.Stop();
  Detach(self);
  if (self.ChildCount() > 0) {
    self.Child(0).SetLocalPosition({});
    self.Child(0).SetLocalRotation({});
  }
}

ChaseFollow::Placement HighCameraFollow::Place(const Node& target, float) {
  const float speed = m_vehicle ? m_vehicle->speed : 0;
  // Speed 10 gives the configured values and speed 30 adds 1.65 to the height and 2 to the
  // distance. From 5 and 10, speed 20 gives 5.825 and 11.
  height = Lerp(orgHeight, orgHeight + 1.65f, (speed - 10) / 20);
  distance = Lerp(orgDistance, orgDistance + 2, (speed - 10) / 20);
  return {Yaw(target), m_Height * height, distance};
}

}  // namespace tavix
