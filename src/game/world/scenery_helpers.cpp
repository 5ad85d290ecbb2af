/*
 * Small scenery components that adjust a node, its material or a camera, at start or every frame.
 * Those that change a material reach it through OwnMaterial, which first parts it from its other
 * holders so that objects sharing it keep their look. Those that follow a camera ask CurrentCamera
 * again each frame, and skip the frame when there is none.
 */
#include "game/world/scenery_helpers.h"

#include <cmath>
#include <memory>

#include "game/world/lights/night_flares.h"
#include "platform/camera.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix {
namespace {

/// The renderer's own copy of its first material, so that a change touches it alone.
MaterialPtr OwnMaterial(Node& node) {
  const Ref<MeshRenderer> renderer = node.Find<MeshRenderer>();
  if (!renderer || renderer->materials.empty() || !renderer->materials.front()) return nullptr;
  MaterialPtr& material = renderer->materials.front();
  // `material` refers to the renderer's own slot, so the copy replaces the shared one there and
  // later calls find it unshared. A caller that kept the returned pointer would raise the count
  // and cause another copy.
  if (material.use_count() > 1) material = std::make_shared<Material>(*material);
  return material;
}

}  // namespace

void LookAtScript::OnStart() {
  scale_ = node.LocalScale();
  CurrentCamera(camera_);
}

void LookAtScript::OnLateUpdate() {
  const Ref<Camera> camera = CurrentCamera(camera_);
  if (!camera) return;
  if (isClouds) {
    // Distance 4 gives 0, 9 gives half and 14 gives the full size noted at start.
    const float t = (Length(camera->node.Position() - node.Position()) - 4) / 10;
    node.SetLocalScale(Lerp(Vec3(0), scale_, t));
  }
  if (target) {
    Vec3 toward = target->Position() - node.Position();
    // Dropping the height keeps the node upright. A target straight above or below leaves no
    // direction, and the rotation stays as it was.
    toward.y = 0;
    if (Length(toward) > 0) node.SetRotation(LookRotation(toward));
  } else {
    node.SetRotation(camera->node.Rotation());
  }
}

void FlickerTexture::OnStart() {
  renderer_ = Find<MeshRenderer>();
  if (const MaterialPtr material = OwnMaterial(node)) start_ = material->color;
}

void FlickerTexture::OnUpdate() {
  pulseTime_ += 5 * Time::Delta();
  if (const MaterialPtr material = OwnMaterial(node))
    material->color = start_.WithAlpha(maxAlpha * std::sin(pulseTime_));
}

void RoadArrows::OnUpdate() {
  // Set from the clock, not added up, so arrows of equal speed stay in step whenever they were
  // made.
  if (const MaterialPtr material = OwnMaterial(node)) material->textureOffset = {Time::Now() * scrollSpeed, 0};
}

void Offset::OnUpdate() {
  if (const MaterialPtr material = OwnMaterial(node)) material->textureOffset += speed;
}

void OpenWorldMoveOffset::OnStart() {
  if (const MaterialPtr material = OwnMaterial(node)) material->color = material->color.WithAlpha(1);
}

void DesertBG::OnStart() {
  const Ref<Camera> camera = Camera::OnScreen();
  if (!camera) return;
  node.SetLocalScale(node.LocalScale() * (camera->farClip / 200));
  const Vec3 at = node.Position();
  // Only z follows the camera: with the camera at z = 0 and a far clip of 400, the backdrop
  // doubles in scale and stands at z = -650.
  node.SetPosition({at.x, at.y, camera->node.Position().z - camera->farClip - 250});
}

void TrafficSpawnerFollowCam::OnUpdate() {
  if (const Ref<Camera> camera = CurrentCamera(camera_)) node.SetPosition(camera->node.Position());
}

void LightStreak::OnWake() {
  if (const Ref<Node> start = Scene::FindNode("Start Camera")) {
    // Replaces the camera's whole layer mask, not just the streaks' bit.
    if (const Ref<Camera> camera = start->Find<Camera>()) camera->layers = AllLayers & ~MaskOf(StreakLayer);
  }
}

void LightStreak::OnStart() {
  const Ref<SplineFollower> follower = Find<SplineFollower>();
  if (!follower) return;
  if (isReverse) follower->reverse = true;
  // Off from the road's waypoint nearest to where the streak was put, unless someone has sent it already.
  if (!follower->spline || follower->IsMoving() || follower->spline->points.empty()) return;
  const std::vector<SplinePoint>& points = follower->spline->points;
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) {
    // The strict comparison keeps the first of two equally near points.
    if (Distance(points[i].position, node.Position()) < Distance(points[nearest].position, node.Position())) {
      nearest = i;
    }
  }
  follower->StartMovement(nearest, 0, 0, follower->reverse);
}

void LightStreak::Move(Vec3 point) {
  const Vec3 towards = point - node.Position();
  // A point on top of the streak gives no direction; it then flies on along its present heading.
  if (Length(towards) > 1e-4f) node.SetRotation(LookRotation(towards / Length(towards)));
  if (const Ref<Rigidbody> body = Find<Rigidbody>()) body->velocity = node.Forward() * (speed + 20);
}

}  // namespace tavix
