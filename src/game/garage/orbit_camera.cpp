/*
 * Turns drag, pinch and preset views into the pose of a camera that circles a pivot. Each late
 * frame adds the input to the turning velocities, holds them within the limits, turns the node,
 * eases the distance and then sets the position back from the pivot along the node's own rotation.
 * Presets therefore place no camera themselves: they move the pivot, animate the rotation and set
 * distance and field of view, and the late frame follows. The start records the home pivot and the
 * zoom and pitch ranges, so it has to run before a preset changes them or a reset restores them.
 */
#include "game/garage/orbit_camera.h"

#include <algorithm>

#include "game/drone/drone_tab.h"
#include "game/garage/camera_fov_zoom.h"
#include "game/garage/garage.h"
#include "game/garage/pinch.h"
#include "game/garage/wardrobe.h"
#include "game/shell/layout/safe_area.h"
#include "game/shell/menus/main_menu.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"

namespace tavix {

// Cuts the turn to what is left before the limit: turned 58, velocity 5, high 60 gives 2. When
// `turned` is already outside, the answer is the step that brings it back to the edge.
float LimitedTurn(float turned, float velocity, float low, float high) {
  if (turned + velocity < low) return low - turned;
  if (turned + velocity > high) return high - turned;
  return velocity;
}

void ZentraOrbitCamera::OnStart() {
  Begin();
  // Read before any preset moves the pivot. Without a target, home is the world's origin.
  oldPos = target ? target->Position() : Vec3(0);
  oldMinMaxDistance = {minDistance, maxDistance};
  if (const CameraFOVZoom* zoom = FovZoom()) oldMinMaxFOV = {zoom->minFov, zoom->maxFov};
  yMinOld = yMinLimit;
  yMaxOld = yMaxLimit;
}

// Turns the switches into signs and puts the camera at its starting angles, on top of the rotation
// the node has now.
void ZentraOrbitCamera::Begin() {
  targetDistance = distance;
  invertXValue = invertAxisX ? -1 : 1;
  invertYValue = invertAxisY ? -1 : 1;
  invertZoomValue = invertAxisZoom ? -1 : 1;
  autoRotateReverseValue = autoRotateReverse ? -1 : 1;
  if (const Ref<Rigidbody> body = Find<Rigidbody>()) body->constraints |= FreezeRotation;
  // The starting angles count as turned already, so the limits are measured from the view before
  // them.
  x = initialAngleX;
  y = initialAngleY;
  // Yaw multiplies from the left and turns about the world's up; pitch multiplies from the right
  // and turns about the camera's own right. Swapped, the horizon would tilt.
  node.SetRotation(AngleAxis(initialAngleX, Axis::Up) * node.Rotation() * AngleAxis(initialAngleY, Axis::Right));
  if (target) node.SetPosition(node.Rotation() * Vec3(0, 0, -distance) + target->Position());
}

void ZentraOrbitCamera::OnEnable() {
  // A close-up camera of the face starts over each time it is switched on, with the head's own aim off.
  if (node.name != "faceCamera") return;
  if (const Ref<Node> effector = node.FindChild("Head Effector")) effector->SetActive(false);
  Begin();
}

CameraFOVZoom* ZentraOrbitCamera::FovZoom() const { return Find<CameraFOVZoom>().Get(); }

// Looked up on first need and then kept. While the garage or its builder is not there the answer
// is null, and the next call tries again.
VKT_CarControllerV3* ZentraOrbitCamera::Car() {
  if (!car && Garage::Instance && Garage::Instance->carModificationBuilder) {
    car = Garage::Instance->carModificationBuilder->carController;
  }
  return car.Get();
}

// Undoes the narrow ranges of the drone and driver views. The present distance is not touched
// here; the late frame pulls it into the range.
void ZentraOrbitCamera::RestoreRanges() {
  if (CameraFOVZoom* zoom = FovZoom()) {
    zoom->minFov = oldMinMaxFOV.x;
    zoom->maxFov = oldMinMaxFOV.y;
  }
  minDistance = oldMinMaxDistance.x;
  maxDistance = oldMinMaxDistance.y;
}

// Distance and field of view zoom by the same pinch, so both are switched together.
void ZentraOrbitCamera::SetZoom(bool on) {
  canZoom = on;
  if (CameraFOVZoom* zoom = FovZoom()) zoom->canZoom = on;
}

// Goal and present value are set together, so the change is a jump with nothing left to ease.
void ZentraOrbitCamera::SetFov(float fov) {
  if (CameraFOVZoom* zoom = FovZoom()) {
    zoom->targetFov = fov;
    zoom->fov(fov);
  }
}

// Restarts the counters at the view just reached, so the limits are measured from it: with -35 and
// 60 a drag can turn 35 degrees one way and 60 the other. `focused` is what lets ResetFocus act
// later.
void ZentraOrbitCamera::Arrive(float low, float high) {
  x = X_VALUE_AFTER_CHANGES;
  y = Y_VALUE_AFTER_CHANGES;
  limitX = true;
  xMinLimit = low;
  xMaxLimit = high;
  focused = true;
}

// Only the rotation is animated. The late frame reads it each time and moves the camera round the
// pivot to match.
void ZentraOrbitCamera::TurnTo(Vec3 angles, float seconds, Ease ease, std::function<void()> then) {
  Tween turn = Animate(RotationOf(node)).To(Euler(angles), seconds).With(ease);
  if (then) turn.Then(std::move(then));
}

void ZentraOrbitCamera::MovePivot(Vec3 point, Ease ease) {
  if (target) Animate(PositionOf(*target)).To(point, 0.15f).With(ease);
}

void ZentraOrbitCamera::ZoomTo(float to, float fov, std::function<void()> then) {
  // Started together and as long: the last one's end is all of theirs.
  Animate(distance).To(to, 0.15f).With(Ease::InOutSine);
  Tween last = Animate(targetDistance).To(to, 0.15f).With(Ease::InOutSine);
  // Without a field-of-view zoom `last` stays the distance tween, so `then` is run in either case.
  if (CameraFOVZoom* zoom = FovZoom()) {
    Animate(zoom->targetFov).To(fov, 0.15f).With(Ease::InOutSine);
    last = Animate(zoom->fov(), [zoom](float value) { zoom->fov(value); }).To(fov, 0.15f).With(Ease::InOutSine);
  }
  last.Then(std::move(then));
}

Vec3 ZentraOrbitCamera::Pivot() const { return target ? target->Position() : oldPos; }

void ZentraOrbitCamera::SetPivot(Vec3 pivot) {
  if (target) target->SetPosition(pivot);
}

void ZentraOrbitCamera::Wheel(std::size_t index, float yaw) {
  const VKT_CarControllerV3* controller = Car();
  // Index 2 is the highest one asked for, hence at least three colliders.
  if (!controller || controller->allWheelColliders.size() < 3 || !controller->allWheelColliders[index]) return;
  MovePivot(controller->allWheelColliders[index]->node.Position());
  TurnTo({1, yaw, 0}, 0.15f, Ease::OutSine, [this] { Arrive(-35, 60); });
  // Both are set, so the distance jumps while pivot and heading still glide for 0.15 s.
  distance = targetDistance = 3;
  SetFov(30);
}

void ZentraOrbitCamera::FrontWheel() { Wheel(0, 115); }

void ZentraOrbitCamera::BackWheel() { Wheel(2, 65); }

void ZentraOrbitCamera::Wheels() {
  // The home pivot brought down to height 0, level with the ground rather than the body.
  MovePivot({oldPos.x, 0, oldPos.z});
  TurnTo({1, 90, 0}, 0.15f, Ease::OutSine, [this] { Arrive(-35, 85); });
  distance = targetDistance = maxDistance;
  SetFov(60);
}

void ZentraOrbitCamera::Smoke() {
  const VKT_CarControllerV3* controller = Car();
  if (!controller) return;
  using Type = VKT_CarControllerV3::WheelType;
  const Type type = controller->_wheelTypeChoise;
  if (type != Type::FWD && type != Type::RWD && type != Type::AWD) return;
  // A car with all wheels driven is shown from its front wheel, like a front-driven one.
  const bool rear = type == Type::RWD;
  const Ref<VKT_WheelCollider>& wheel = rear ? controller->RearLeftWheelCollider : controller->FrontLeftWheelCollider;
  if (!wheel) return;
  MovePivot(wheel->node.Position());
  TurnTo({1, rear ? 315.f : 155.f, 0}, 0.3f, Ease::OutSine, [this] { Arrive(0, 30); });
  distance = targetDistance = 3;
  SetFov(30);
}

void ZentraOrbitCamera::Drone(const Node& tr) {
  MovePivot(tr.Position() + Vec3(0, 0.3f, 0));
  // The heading follows the drone's: one facing 180 is seen with the camera at yaw 20, nearly from
  // its front.
  TurnTo({20, tr.EulerAngles().y - 160, node.EulerAngles().z}, 0.15f, Ease::OutSine, [this] {
    distance = targetDistance = 2;
    SetFov(25);
    y = Y_VALUE_AFTER_CHANGES;
  });
  if (CameraFOVZoom* zoom = FovZoom()) {
    zoom->minFov = 20;
    zoom->maxFov = 30;
  }
  // These hold at once, before the turn ends: coming from 4.8 m, the next late frame pulls the
  // goal in to 2.5, and the arrival then sets 2.
  minDistance = 1.5f;
  maxDistance = 2.5f;
}

void ZentraOrbitCamera::Char(const Node& tr) {
  CameraFOVZoom* zoom = FovZoom();
  if (zoom) {
    zoom->minFov = 30;
    zoom->maxFov = 45;
  }
  minDistance = 3;
  maxDistance = 4.5f;
  // The pivot is 0.4 above home, not at `tr`; only the driver's heading is taken from there.
  MovePivot(oldPos + Vec3(0, 0.4f, 0), Ease::InOutSine);
  TurnTo({10, tr.EulerAngles().y - 210, 0}, 0.15f, Ease::InOutSine);
  ZoomTo(4, 35, [this] { SetZoom(true); });
  x = X_VALUE_AFTER_CHANGES;
  y = Y_VALUE_AFTER_CHANGES;
  limitX = true;
  // The range lies to one side of the heading turned to. `x` starts at 0, outside it, so with no
  // offset the next late frame takes it to -10.
  xMinLimit = -80;
  xMaxLimit = -10;
  yMinLimit = -10;
  yMaxLimit = 20;
}

void ZentraOrbitCamera::CharBodyPart(const Node& tr, float offset, bool isHead) {
  // Needed before the close-up: the 3 m minimum that Char sets would push the head's 1.5 m back
  // out.
  RestoreRanges();
  TurnTo({10, tr.EulerAngles().y - (isHead ? 130.f : 220.f), 0}, 0.15f, Ease::OutSine);
  MovePivot(oldPos + Vec3(0, offset, 0), Ease::InOutSine);
  // Zooming goes off only when the easing is over; from then on the late frame keeps the camera 1
  // m from the pivot, whatever `distance` says.
  ZoomTo(isHead ? 1.5f : 3.5f, isHead ? 40.f : 55.f, [this] { SetZoom(false); });
  // Held in place: neither turning nor pitching.
  x = X_VALUE_AFTER_CHANGES;
  y = Y_VALUE_AFTER_CHANGES;
  limitX = true;
  // With both limits 0, LimitedTurn cancels any drag: `x` stays at 0 and `y` goes from -5 to 0 in
  // the first frame.
  xMinLimit = xMaxLimit = 0;
  yMinLimit = yMaxLimit = 0;
}

void ZentraOrbitCamera::MatchDecalRotation(Quat rotation) {
  node.SetRotation(rotation * AngleAxis(90, Axis::Right) * AngleAxis(30, Axis::Up));
  // Level at once, as every frame leaves it, so that the view the studio records for the decal is the one it keeps.
  const Vec3 angles = node.EulerAngles();
  node.SetRotation(Euler(angles.x, angles.y, 0));
  y = Y_VALUE_AFTER_CHANGES;
}

void ZentraOrbitCamera::ResetFocus() {
  // `focused` is set by Arrive, so a call before a wheel or smoke view has arrived changes
  // nothing.
  if (IsDecalMode || !focused) return;
  RestoreRanges();
  SetZoom(true);
  if (target) MovePivot(oldPos);
  // Jumps out to the far end first; Default then eases from there to the home distance.
  distance = targetDistance = maxDistance;
  SetFov(60);
  limitX = false;
  focused = false;
  // The limits from the start stand if the node is inactive; otherwise Default replaces them a
  // frame later.
  yMinLimit = yMinOld;
  yMaxLimit = yMaxOld;
  y = Y_VALUE_AFTER_CHANGES;
  // As the menu closes, its tabs send the camera home on their way out.
  if (node.IsActive()) StartRoutine(Default(0, true));
}

Routine ZentraOrbitCamera::Default(float Delay, bool waitFrame) {
  RestoreRanges();
  // The tabs are checked after the wait, so what counts is the tab open by then, not at the call.
  // `Delay` is unused when only a frame is waited for.
  if (waitFrame) {
    co_await NextFrame();
  } else {
    co_await Seconds(Delay);
  }
  // The drones and the drivers keep the view of the one in focus.
  if (DroneTab::Instance && DroneTab::Instance->node.IsActive()) co_return;
  if (CharactersTab::Instance && CharactersTab::Instance->node.IsActive()) co_return;
  SetZoom(true);
  yMinLimit = -10;
  // Home pitch 5 counts as `y` -5, so -10 to 30 allows pitches from 0 to 40, and 83 allows 88,
  // almost straight down.
  yMaxLimit = IsDecalMode ? 83 : 30;
  const float seconds = waitFrame ? 0.3f : 1.5f;
  // Only the goal is eased; `distance` trails it through the late frame's own smoothing.
  Animate(targetDistance).To(HomeDistance, seconds).With(Ease::OutSine);
  if (CameraFOVZoom* zoom = FovZoom()) Animate(zoom->targetFov).To(HomeFov, seconds).With(Ease::OutSine);
  TurnTo(HomeAngles, seconds, Ease::OutSine, [this] {
    x = X_VALUE_AFTER_CHANGES;
    y = Y_VALUE_AFTER_CHANGES;
  });
}

void ZentraOrbitCamera::StartScene(float Delay) {
  RestoreRanges();
  // Starts level with the home heading, so the entrance only tilts by 5 degrees while it draws
  // back from 4 m to 4.8.
  node.SetRotation(Euler(0, HomeAngles.y, 0));
  if (MainMenu::Instance && MainMenu::Instance->safeArea) {
    Node& panel = MainMenu::Instance->safeArea->node;
    // Enlarged and transparent at once, then held so for `Delay`, the same wait as the camera's,
    // so menu and view come in together.
    panel.SetLocalScale(Vec3(1.1f));
    if (const Ref<CanvasGroup> group = panel.Find<CanvasGroup>()) {
      group->alpha = 0;
      Animate(group->alpha).To(1, 1).With(Ease::OutSine).After(Delay);
    }
    Animate(LocalScaleOf(panel)).To(Vec3(1), 1).With(Ease::OutSine).After(Delay);
  }
  distance = targetDistance = 4;
  SetFov(50);
  StartRoutine(Default(Delay, false));
}

void ZentraOrbitCamera::OnLateUpdate() {
  if (!target) {
    Log::Warning("Orbit Cam - No Target Given");
  } else {
    if (autoRotateOn) xVelocity += Time::Delta() * autoRotateSpeed * static_cast<float>(autoRotateReverseValue);
    // Exactly one finger turns; a second one makes it a pinch, which must not turn the view as
    // well.
    if (Input::Touches().size() == 1) {
      xVelocity += Input::Axis("Horizontal") * xSpeed * static_cast<float>(invertXValue) * 0.2f;
      yVelocity -= Input::Axis("Vertical") * ySpeed * static_cast<float>(invertYValue) * 0.2f;
    }
    if (SpinEnabled && ((mouseControl && clickToRotate) || keyboardControl)) {
      const bool trigger = spinUseAxis ? Input::Axis(spinAxis) != 0 : Input::IsHeld(spinKey);
      if (trigger) {
        spinning = true;
        spinSpeed = std::min(xVelocity, maxSpinSpeed);
      }
      // The captured speed replaces the yaw velocity in each frame and goes on after the trigger
      // is let go, as `spinning` is not cleared here.
      if (spinning) xVelocity = spinSpeed;
    }
    if (limitX) {
      // The velocity itself is cut, so no push is stored up against a limit. `x` counts only while
      // the limit is on.
      xVelocity = LimitedTurn(x, xVelocity, xMinLimit + xLimitOffset, xLimitOffset + xMaxLimit);
      x += xVelocity;
    }
    node.SetRotation(AngleAxis(xVelocity, Axis::Up) * node.Rotation());
    if (limitY) {
      yVelocity = LimitedTurn(y, yVelocity, yMinLimit + yLimitOffset, yLimitOffset + yMaxLimit);
      y += yVelocity;
    }
    node.SetRotation(node.Rotation() * AngleAxis(yVelocity, Axis::Right));

    if (const std::optional<float> spread = TwoFingerSpread()) {
      // With speed 5, fingers going from 200 to 240 pixels apart bring the goal 2 m nearer.
      targetDistance += PinchChange(pinchDist, *spread, zoomSpeed, invertZoomValue);
      pinchDist = *spread;
      targetDistance = std::clamp(targetDistance, minDistance, maxDistance);
    } else {
      // Forgets the spread once the fingers lift, or the next pinch would jump by the difference
      // from the old one.
      pinchDist = 0;
      targetDistance += WheelPinchChange(zoomSpeed, invertZoomValue);
    }
    // Runs in every frame with a target, so it also holds the mouse wheel and a range that a
    // preset has just narrowed.
    if (targetDistance + zoomVelocity < minDistance) {
      zoomVelocity = minDistance - targetDistance;
    } else if (targetDistance + zoomVelocity > maxDistance) {
      zoomVelocity = maxDistance - targetDistance;
    }
    targetDistance += zoomVelocity;
    // At 0.1, a gap of 2 m closes by 0.2 in the first frame and by less in each one after.
    distance = Lerp(distance, targetDistance, smoothingZoom);

    const Vec3 pivot = target->Position();
    if (cameraCollision) {
      const Vec3 from = node.Position();
      if (const auto hit = Physics::SphereCast(from, collisionRadius, pivot - from, distance, layerMask);
          hit && hit->distance < 1.3f) {
        // Backs away by what is lacking to 1.3 m: a hit 0.5 m ahead adds 0.8 to the distance.
        distance = distance + 1.3f - hit->distance;
      }
    }
    node.SetPosition(node.Rotation() * Vec3(0, 0, canZoom ? -distance : -1) + pivot);
    if (!spinning) {
      // At 0.9 a turn of 10 degrees goes on as 9, then 8.1, so a drag glides out. A spin keeps its
      // speed.
      xVelocity *= dampeningX;
      yVelocity *= dampeningY;
    }
    zoomVelocity = 0;
  }
  // Takes out the roll that tweens and multiplied turns can leave, with or without a target.
  const Vec3 angles = node.EulerAngles();
  node.SetRotation(Euler(angles.x, angles.y, 0));
}

}  // namespace tavix
