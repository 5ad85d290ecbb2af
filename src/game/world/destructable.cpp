/*
 * Lets a prop be knocked flying or stand firm, then puts it back once it is out of sight. Waking
 * records the starting pose, which both reset routines restore. While the collider is a trigger,
 * OnTriggerEnter decides between standing and flying; a knocked prop comes back through
 * KnockDownReset, a solid one that was struck through SolidReset. The routines wait across frames,
 * so further contacts can happen while one is pending. The last three methods are layout tools
 * outside this cycle.
 */
#include "game/world/destructable.h"

#include <cmath>

#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/tag_of.h"
#include "game/world/world_marks.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {
namespace {

bool InDragRace() { return GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE; }

}  // namespace

// Height is dropped, so the knock neither lifts the prop nor presses it into the ground. With a
// multiplier of 2, (12, 3, 4) gives (6, 0, 2); a multiplier of 0 gives no impulse instead of a
// division by zero.
Vec3 Destructable::KnockImpulse(Vec3 velocity, float multiplier) {
  if (multiplier == 0) return {};
  return Vec3(velocity.x, 0, velocity.z) / multiplier;
}

void Destructable::OnWake() {
  startPosition_ = node.LocalPosition();
  startRotation_ = node.LocalRotation();
  body_ = Find<Rigidbody>();
  if (body_) body_->useGravity = true;
  collider_ = Find<Collider>();
  if (!collider_) collider_ = FindInChildren<Collider>();
  trigger_ = collider_ && collider_->isTrigger;
}

void Destructable::SetTrigger(bool trigger) {
  if (collider_) collider_->isTrigger = trigger;
}

void Destructable::OnTriggerEnter(Collider& other) {
  if (!collider_ || !collider_->isTrigger || !body_ || InDragRace()) return;
  const std::string& tag = TagOf(other);
  const bool car = tag == world::PlayerTag;
  // `broken` is this prop's own flag: once knocked, it ignores other props until it is put back,
  // though not cars.
  if (!car && !(tag == PropTag && !broken)) return;
  const Ref<Rigidbody> hitter = other.AttachedRigidbody();
  const Vec3 velocity = hitter ? hitter->velocity : Vec3{};
  if (car) {
    const Ref<VKT_CarControllerV3> controller = other.node.FindInParents<VKT_CarControllerV3>();
    if (controller && controller->speed < KnockSpeed) {
      collider_->isTrigger = false;  // The car stops against the prop as against a post.
      return;
    }
  }
  collider_->isTrigger = false;
  // A kinematic body does not respond to forces, so it has to be released before the impulse.
  body_->isKinematic = false;
  body_->AddForce(KnockImpulse(velocity, multiplier), ForceMode::Impulse);
  broken = true;
  StartRoutine(KnockDownReset());
}

void Destructable::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider) return;
  const std::string& tag = TagOf(*collision.collider);
  if (tag == world::PlayerTag || (tag == PropTag && !broken)) StartRoutine(SolidReset());
}

void Destructable::OnCollisionExit(const Collision&) {
  // The cast truncates, so any speed below 1 counts as rest: 0.9 becomes 0.
  if (!body_ || static_cast<int>(Length(body_->velocity)) != 0) return;
  // Left at rest: back to how it started.
  body_->isKinematic = trigger_;
  SetTrigger(trigger_);
}

Ref<MeshRenderer> Destructable::Renderer() const {
  const Ref<MeshRenderer> own = Find<MeshRenderer>();
  return own ? own : FindInChildren<MeshRenderer>();
}

bool Destructable::Unseen() const {
  // A prop without a renderer counts as unseen, so the resets do not wait forever for it.
  const Ref<MeshRenderer> renderer = Renderer();
  return !renderer || !renderer->IsVisible();
}

// The prop changes layer 0.2 s after the hit, moves freely for ResetDelay and is then frozen where
// it lies. It is a trigger again from that moment, but `broken` stays set until the prop is out of
// view and its pose is restored.
Routine Destructable::KnockDownReset() {
  co_await Seconds(0.2f);
  node.SetLayer(KnockedLayer);
  co_await Seconds(ResetDelay);
  if (body_) {
    body_->isKinematic = true;
    body_->velocity = body_->angularVelocity = {};
  }
  SetTrigger(true);
  // Never put back before the player's eyes.
  co_await Until([this] { return Unseen(); });
  broken = false;
  node.SetLocalPosition(startPosition_);
  node.SetLocalRotation(startRotation_);
  node.SetLayer(Layers::Default);
}

Routine Destructable::SolidReset() {
  co_await Seconds(ResetDelay);
  co_await Until([this] { return Unseen(); });
  node.SetLocalPosition(startPosition_);
  node.SetLocalRotation(startRotation_);
}

void Destructable::PositionCollider() {
  constexpr float Buried = 1.209678f;
  std::vector<std::pair<Ref<Node>, Vec3>> kept;
  // World positions are taken before the prop moves, because its children move along with it. A
  // prop at height 2 ends at 0.790322 with its children where they were.
  for (const Ref<Node>& child : node.Children()) kept.emplace_back(child, child->Position());
  node.SetPosition(node.Position() - Vec3(0, Buried, 0));
  for (auto& [child, at] : kept) child->SetPosition(at);
}

void Destructable::ReplacePoles() {
  if (!newPole) return;
  for (const Ref<Node>& pole : Scene::FindTagged("Poles")) {
    const Ref<Node> copy = newPole.Create(pole->Parent());
    if (copy) copy->SetPose(pole->Position(), pole->Rotation());
    pole->Destroy();
  }
}

void Destructable::AddPoleLights() {
  if (!newPole) return;
  for (const Ref<Node>& pole : Scene::FindTagged("Poles")) {
    if (const Ref<Node> copy = newPole.Create(pole)) {
      // A zero local pose and unit scale make the copy take on the pole's own place, rotation and
      // size.
      copy->SetLocalPosition({});
      copy->SetLocalRotation({});
      copy->SetLocalScale(Vec3(1));
    }
  }
}

}  // namespace tavix
