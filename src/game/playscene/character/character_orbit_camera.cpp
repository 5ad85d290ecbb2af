/*
 * Orbits the player by two angles and shortens its distance when something blocks the view. Each
 * late update turns the angles by the look axes, clamps the vertical one, searches for the
 * farthest clear distance and eases the position toward it. `SetPlayer` must run before the view
 * is right, because it derives the ray length and resets both the target and the smoothed offsets;
 * `OnStart` calls it if a player is already assigned.
 */
#include "game/playscene/character/character_orbit_camera.h"

#include <cmath>

#include "platform/collider.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {
namespace {

/// A hit that does not block the view.
bool SeesPast(const std::optional<RaycastHit>& hit, const Node& player, const Node* camera) {
  if (!hit || !hit->collider || hit->collider->isTrigger) return true;
  const Node& hitNode = hit->collider->node;
  return hitNode.IsWithin(player) || (camera && hitNode.IsWithin(*camera));
}

float HalfHeight(const Node& player) {
  const Ref<CapsuleCollider> capsule = player.Find<CapsuleCollider>();
  return capsule ? capsule->height / 2 : 0.9f;
}

}  // namespace

void CharacterOrbitCamera::OnStart() {
  if (player) SetPlayer(player);
}

void CharacterOrbitCamera::SetPlayer(Ref<Node> target) {
  player = target;
  if (!player) return;
  node.SetPose(player->Position() + pivotOffset + camOffset, {});
  // With the default offsets the camera is 2.53 m from the player, which leaves a ray of 2.03 m
  // for the first test in `ViewClear`.
  relCameraPosMag_ = Length(node.Position() - player->Position()) - 0.5f;
  smoothPivotOffset_ = targetPivotOffset_ = pivotOffset;
  smoothCamOffset_ = targetCamOffset_ = camOffset;
  angleH = player->EulerAngles().y;
  angleV = 0;
  targetMaxVerticalAngle_ = maxVerticalAngle;
}

void CharacterOrbitCamera::SetTargetOffsets(Vec3 pivot, Vec3 cam) {
  targetPivotOffset_ = pivot;
  targetCamOffset_ = cam;
}

void CharacterOrbitCamera::ResetTargetOffsets() {
  targetPivotOffset_ = pivotOffset;
  targetCamOffset_ = camOffset;
}

// The view must be clear both ways: from the point toward the chest, then from the chest outward
// over `reach`. Only the second ray disregards the camera's own colliders.
bool CharacterOrbitCamera::ViewClear(Vec3 point, float reach) const {
  const Vec3 chest = player->Position() + Axis::Up * HalfHeight(*player);
  const Vec3 toChest = chest - point;
  if (!SeesPast(Physics::Raycast(point, toChest, relCameraPosMag_), *player, nullptr)) return false;
  const Vec3 out = point - player->Position();
  return SeesPast(Physics::Raycast(chest, out, reach), *player, &node);
}

void CharacterOrbitCamera::OnLateUpdate() {
  if (!player) return;
  angleH += Input::Axis(lookAxisX) * horizontalAimingSpeed;
  angleV -= Input::Axis(lookAxisY) * verticalAimingSpeed;
  if (followsPlayer && Input::Axis(lookAxisX) == 0) {
    // Behind the walker, a little at a time.
    const float behind = player->EulerAngles().y;
    // The remainder picks the short way round: from 350 to 10 degrees the gap is 20, not -340.
    const float gap = std::remainder(behind - angleH, 360.f);
    if (Length(player->Find<Rigidbody>() ? player->Find<Rigidbody>()->velocity * Vec3(1, 0, 1) : Vec3{}) > 0.5f) {
      angleH += gap * Clamp01(1.5f * Time::Delta());
    }
  }
  angleV = Clamp(angleV, minVerticalAngle, targetMaxVerticalAngle_);
  const Quat yaw = Euler(0, angleH, 0);
  const Quat view = Euler(-angleV, angleH, 0);
  node.SetRotation(view);
  const Vec3 pivot = player->Position() + yaw * targetPivotOffset_;
  float z = targetCamOffset_.z;
  // From -2 it tries -2, -1.5, -1, -0.5 and 0, and stops at the first clear one. The last distance
  // tried stands even if blocked, and a positive z skips the search.
  for (float tried = z; tried <= 0; tried += 0.5f) {
    z = tried;
    const Vec3 point = pivot + view * Vec3(targetCamOffset_.x, targetCamOffset_.y, tried);
    if (ViewClear(point, std::abs(tried)) || tried == 0) break;
  }
  const float dt = Time::Delta();
  // The search works on the target offsets and only its result is eased, so a pull-in is spread
  // over several frames.
  smoothPivotOffset_ = Lerp(smoothPivotOffset_, targetPivotOffset_, smooth * dt);
  smoothCamOffset_ = Lerp(smoothCamOffset_, Vec3(targetCamOffset_.x, targetCamOffset_.y, z), smooth * dt);
  node.SetPosition(player->Position() + yaw * smoothPivotOffset_ + view * smoothCamOffset_);
}

}  // namespace tavix
