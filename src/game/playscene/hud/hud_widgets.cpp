/*
 * Animates small pieces of the HUD and the scene, each class on its own with no state shared
 * between them. Some answer a control's press and release, others step in OnUpdate, and
 * TriggerAnimation chains its tweens into an endless cycle. The tweens of parts held by Ref test
 * the Ref at each step, since a part can go while its tween runs. The sliding arrows and the
 * marker's icon move by a fixed step a frame.
 */
#include "game/playscene/hud/hud_widgets.h"

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {

void NOSButton::OnStart() {
  if (auto control = Find<Control>()) {
    control->onPress.Subscribe(this, [this](const Pointer&) { Press(); });
    control->onRelease.Subscribe(this, [this](const Pointer&) { Release(); });
  }
}

void NOSButton::OnDestroy() {
  // A glow inside this node goes with it; one placed elsewhere has to be destroyed here.
  if (glow && !glow->IsWithin(node)) glow->Destroy();
}

void NOSButton::Press() {
  if (!glow || !dottedCircle || !icon || !transCircle) return;
  for (const Ref<Node>& part : {glow, dottedCircle, icon}) part->SetLocalScale(Vec3(1));
  transCircle->node.SetLocalScale(Vec3(0.95f));
  // Ends what the last release left running, which would otherwise go on writing the same scales
  // and alphas as the tweens below.
  StopAllTweens();
  const auto scale = [this](Ref<Node> part, float to, float seconds) {
    Animate<Vec3>(part->LocalScale(), [part](Vec3 value) {
      if (part) part->SetLocalScale(value);
    }).To(Vec3(to), seconds);
  };
  scale(dottedCircle, 0.85f, 0.5f);
  // The ring that the last release faded out shows again.
  if (auto dots = dottedCircle->Find<Image>()) dots->color.a = 1;
  const float turned = dottedCircle->LocalEulerAngles().z;
  Ref<Node> ring = dottedCircle;
  // For half a second this writes the angle outright, say from 20 to 50 degrees, while Spin adds
  // its own turn; after that Spin alone moves the ring.
  Animate<float>(turned, [ring](float z) {
    if (ring) ring->SetLocalRotation(Euler(0, 0, z));
  }).To(turned + 30, 0.5f);
  scale(transCircle->node, 1.15f, 0.5f);
  transCircle->color = Color{1, 1, 1, 0.25f};
  Animate(transCircle->color.a).To(0.5f, 0.5f);
  scale(glow, 1.5f, 0.5f);
  // Set before Spin starts, whose loop ends as soon as it reads false.
  pressing = true;
  StartRoutine(Spin());
}

Routine NOSButton::Spin() {
  while (pressing && dottedCircle) {
    // 700 degrees a second: a frame of 0.02 s turns the ring by 14.
    dottedCircle->Rotate(Euler(0, 0, Time::Delta() * 700));
    co_await NextFrame();
  }
}

void NOSButton::Release() {
  // Comes before the check for missing parts, so the spin ends in any case.
  pressing = false;
  if (!glow || !dottedCircle || !transCircle) return;
  const auto scale = [this](Ref<Node> part, float to, float seconds) {
    Animate<Vec3>(part->LocalScale(), [part](Vec3 value) {
      if (part) part->SetLocalScale(value);
    }).To(Vec3(to), seconds);
  };
  scale(glow, 1, 0.5f);
  Animate(transCircle->color.a).To(0, 0.7f);
  scale(transCircle->node, 1.25f, 0.7f);
  scale(dottedCircle, 1, 0.7f);
  if (auto dots = dottedCircle->Find<Image>()) Animate(dots->color.a).To(0, 0.8f);
}

void GasPedal::OnStart() {
  if (auto control = Find<Control>()) {
    control->onPress.Subscribe(this, [this](const Pointer&) { tilt_.Aim(Pressed); });
    control->onRelease.Subscribe(this, [this](const Pointer&) { tilt_.Aim({}); });
  }
}

void GasPedal::OnUpdate() {
  // The events only set the target; the way there is worked out from the current angles, and the
  // rotation is left alone at rest.
  if (tilt_.moving) node.SetLocalRotation(Euler(tilt_.Step(node.LocalEulerAngles())));
}

void GearArrows::OnStart() {
  // The rest height is read once. Each bounce is measured from it, so presses that interrupt one
  // another don't shift the arrow for good.
  startYPos = node.LocalPosition().y;
  // On the button, or on the arrow inside it.
  if (auto control = FindInParents<Control>()) control->onPress.Subscribe(this, [this](const Pointer&) { Press(); });
}

void GearArrows::Press() {
  StopAllTweens();
  const auto setY = [this](float y) {
    Vec3 at = node.LocalPosition();
    at.y = y;
    node.SetLocalPosition(at);
  };
  // With a rest height of 100 the arrow springs to 120, or to 80 when it points down, then returns
  // in 0.2 s.
  Animate<float>(node.LocalPosition().y, setY)
      .To(startYPos + (moveUp ? 20.f : -20.f), 0.4f)
      .With(Ease::OutElastic)
      .Then([this, setY] { Animate<float>(node.LocalPosition().y, setY).To(startYPos, 0.2f); });
}

// Wraps from the left end to the right: with width 40 and speed 3, -199 becomes -202, which is
// past -200, so the result is 200.
float SlideArrow(float x, float width, float speed) {
  x -= speed;
  return x < -5 * width ? 5 * width : x;
}

void ArrowEffectSideways::OnWake() {
  const auto rect = Find<UiRect>();
  if (rect) rect->position.x = 5 * rect->size.x;
}

void ArrowEffectSideways::OnUpdate() {
  if (const auto rect = Find<UiRect>()) rect->position.x = SlideArrow(rect->position.x, rect->size.x, speed);
}

void ArrowEffect::OnUpdate() {
  const std::size_t count = arrows.size();
  for (std::size_t i = 0; i < count; ++i) {
    UiRect* arrow = arrows[i].Get();
    if (!arrow) continue;
    UiRect* inside = arrow->node.ChildCount() > 0 ? arrow->node.Child(0).Find<UiRect>().Get() : nullptr;
    // The arrow moves and its child keeps its place on screen.
    const auto move = [&](float by) {
      arrow->position.x += by;
      if (inside) inside->position.x -= by;
    };
    move(-1);
    if (arrow->position.x >= -arrow->size.x) continue;
    // Round again, behind the next one.
    if (const UiRect* next = arrows[(i + 1) % count].Get()) move(next->position.x + next->size.x - arrow->position.x);
  }
}

void TriggerAnimation::OnStart() {
  // The small pose is set first because the tweens of Phase start from the current values.
  if (icon) icon->SetLocalPosition(iconSmall);
  if (inner) inner->SetLocalScale(innerBig);
  if (outter) outter->SetLocalScale(outterSmall);
  Phase(true);
}

void TriggerAnimation::OnUpdate() {
  if (icon) icon->Rotate(Euler(0, 1.5f, 0));
}

void TriggerAnimation::ScaleTo(Ref<Node> part, Vec3 to, std::function<void()> then) {
  if (!part) return;
  auto tween = Animate<Vec3>(part->LocalScale(),
                             [part](Vec3 value) {
                               if (part) part->SetLocalScale(value);
                             })
                   .To(to, speed)
                   .With(Ease::InOutSine);
  if (then) tween.Then(std::move(then));
}

void TriggerAnimation::Phase(bool toBig) {
  if (icon) {
    const Ref<Node> bob = icon;
    Animate<float>(icon->LocalPosition().y,
                   [bob](float y) {
                     if (!bob) return;
                     Vec3 at = bob->LocalPosition();
                     at.y = y;
                     bob->SetLocalPosition(at);
                   })
        .To(toBig ? iconBig.y : iconSmall.y, speed)
        .With(Ease::InOutSine);
  }
  ScaleTo(outter, toBig ? outterBig : outterSmall);
  // The inner part runs against the outer one, and its end starts the opposite phase, so the cycle
  // hangs on this tween: without `inner` there is one phase only. `speed` is the length of a
  // phase, so a larger value is slower.
  ScaleTo(inner, toBig ? innerSmall : innerBig, [this, toBig] { Phase(!toBig); });
}

void Arrow::OnWake() {
  if (myMat) return;
  if (const Ref<MeshRenderer> look = FindInChildren<MeshRenderer>()) myMat = look->OwnMaterial();
}

void Arrow::OnUpdate() {
  // The plain colour is written first each frame, so every early return below leaves the arrow
  // unhovered.
  if (myMat) myMat->color = mainColor;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->ScreenRay(Input::Pointer()), Reach);
  // The collider must sit on this very node; a hit on a child's collider doesn't count.
  if (!hit || !hit->collider || &hit->collider->node != &node) return;
  if (myMat) myMat->color = hoverColor;
  const auto& touches = Input::Touches();
  // Fires when the first touch lifts while still over the arrow, so sliding off before lifting
  // calls nothing.
  if (!touches.empty() && touches.front().phase == Touch::Phase::Ended) CallBack.Raise(subWay);
}

}  // namespace tavix
