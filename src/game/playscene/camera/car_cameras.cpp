/*
 * Films from places on the car. The cockpit view hangs the rig under a seat and moves it in local
 * axes only, while the street and wheel views look up an attach point in Reset and copy its world
 * pose in a shared Update. The fly-by instead moves the camera's own node, from a routine that the
 * controller runs. Entering the cockpit swaps the car's outside for its inside, and leaving it
 * swaps them back.
 */
#include "game/playscene/camera/car_cameras.h"

#include <cmath>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/parts/interiors.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "game/world/start_weather.h"
#include "platform/camera.h"
#include "platform/scene.h"

namespace tavix {
namespace {

Ref<Interiors> FindInteriors(const Ref<Node>& target) {
  return target ? target->FindInChildren<Interiors>(Search::All) : nullptr;
}

void ShowCockpit(Interiors& interiors, bool inside) {
  if (interiors.interiorSpawn) interiors.interiorSpawn->SetActive(inside);
  if (interiors.exterior) interiors.exterior->SetActive(!inside);
  if (interiors.wheels) interiors.wheels->SetActive(!inside);
}

/// Keeps the rain in front of the driver: far ahead from the cockpit, where the windscreen frames it.
void MoveRain(float forward) {
  const Ref<StartWeather> weather = Scene::Find<StartWeather>();
  if (weather && weather->rainEnabled) weather->SwitchParent(weather->node, false, forward);
}

}  // namespace

void CameraInterior::Initialize(Node& self, Ref<Node>) { m_camera = CameraOf(self); }

// A car with no Interiors leaves the rig's parent and pose and the rain as they were.
void CameraInterior::OnEnable(Node& self, Ref<Node> target, Vec3) {
  m_vehicle = VehicleOf(target);
  const Ref<Interiors> interiors = FindInteriors(target);
  if (!interiors) return;
  ShowCockpit(*interiors, true);
  // The driver's seat, or the one beside it when the player rides along in another's car.
  const bool passenger = CarDashboard::Instance && !CarDashboard::Instance->InCarWith.empty();
  Ref<Node> seat;
  if (interiors->settings) {
    seat = passenger ? interiors->settings->interiorCameraPassenger : interiors->settings->interiorCamera;
  }
  // Covers both missing settings and a seat that the settings leave empty.
  if (!seat) seat = interiors->interiorSpawn;
  if (seat) {
    self.SetParent(seat);
    self.SetLocalPosition({});
    self.SetLocalRotation({});
  }
  MoveRain(25);
}

void CameraInterior::Update(Node& self, Ref<Node> target, Vec3) {
  if (!target) return;
  if (!m_vehicle) m_vehicle = VehicleOf(target);
  float steer = 0, speed = 0;
  if (m_vehicle) {
    if (m_vehicle->FrontLeftWheelCollider) steer = m_vehicle->FrontLeftWheelCollider->steerAngle;
    speed = m_vehicle->speed;
  }
  // Speed strengthens the lean: with the wheels at 30 degrees, s is 4.5 at speed 0 and 30 at speed
  // 100. The view then aims for a yaw of about 1.6 or 10.5 degrees, and at speed 100 the head
  // shifts 0.15 sideways.
  const float s = steer * Lerp(0.15f, 1, speed / 100);
  const float dt = Time::Delta();
  self.SetLocalRotation(Slerp(self.LocalRotation(), Euler(-std::abs(0.05f * s), 0.35f * s, -0.08f * s), 3 * dt));
  self.SetLocalPosition(Lerp(self.LocalPosition(), Vec3{-0.005f * s, 0, 0}, 10 * dt));
}

void CameraInterior::OnDisable(Node& self, Ref<Node> target, Vec3) {
  if (!target) return;
  // The rig leaves the seat before ShowCockpit turns interiorSpawn off, because the seat may be
  // interiorSpawn itself and the rig would then hang under an inactive node.
  Detach(self);
  if (const Ref<Interiors> interiors = FindInteriors(target)) ShowCockpit(*interiors, false);
  MoveRain(10);
}

Ref<Interiors> CarPointCamera::InteriorsOf(const Ref<VKT_CarControllerV3>& vehicle) {
  if (!vehicle) return nullptr;
  if (vehicle->chassis) {
    if (const Ref<Interiors> found = vehicle->chassis->Find<Interiors>()) return found;
  }
  return vehicle->node.FindInChildren<Interiors>(Search::All);
}

void CarPointCamera::Update(Node& self, Ref<Node> target, Vec3) {
  // A car without the wanted point is filmed from its own origin.
  const Ref<Node> point = m_attach ? m_attach : target;
  if (!point) return;
  self.SetPose(point->Position(), point->Rotation());
  // The maxspeed test keeps the division valid. At half of maxspeed the strength is 0.5, which
  // allows offsets up to 0.005 and angles up to 0.2 degrees.
  if (m_vehicle && !m_vehicle->changingGear && m_vehicle->maxspeed > 0) {
    Shake(self, m_vehicle->speed / m_vehicle->maxspeed, 0.01f, 0.4f);
  }
}

void StreetCamera::Reset(Node& self, Ref<Node> target, Vec3) {
  m_vehicle = VehicleOf(target);
  const Ref<Interiors> interiors = InteriorsOf(m_vehicle);
  m_attach = interiors ? interiors->streetCam : nullptr;
  m_camera = CameraOf(self);
  if (!m_camera) return;
  m_savedFov = m_camera->fieldOfView;
  m_savedNearClip = m_camera->nearClip;
  m_camera->fieldOfView = 70;
  m_camera->nearClip = 0.3f;
}

void StreetCamera::OnDisable(Node&, Ref<Node>, Vec3) {
  if (!m_camera) return;
  m_camera->fieldOfView = m_savedFov;
  m_camera->nearClip = m_savedNearClip;
}

void WheelCamera::Reset(Node&, Ref<Node> target, Vec3) {
  m_vehicle = VehicleOf(target);
  const Ref<Interiors> interiors = InteriorsOf(m_vehicle);
  m_attach = interiors ? interiors->wheelCam : nullptr;
}

void AnimatedCamera::Reset(Node& self, Ref<Node> target, Vec3) {
  if (!target) return;
  m_vehicle = VehicleOf(target);
  m_attach = target;
  self.SetParent(target);
  const Ref<Camera> camera = CameraOf(self);
  if (!camera) return;
  m_eye = camera->node;
  orgFov = camera->fieldOfView;
  const Ref<Interiors> interiors = InteriorsOf(m_vehicle);
  if (controller && interiors) {
    // Ends an earlier flight first, so that two routines never move the same eye.
    Stop();
    flyBy_ = controller->StartRoutine(FlyBy(interiors->AnimatedCameraPoints));
  }
}

void AnimatedCamera::Stop() {
  flyBy_.Stop();
  if (controller) controller->StopAllTweens();  // The fly-by's zoom is the only tween the rig runs.
}

// Takes the points by value, so the list lives in the routine's own frame across its suspensions;
// a reference could dangle once Reset returns. Points are read in pairs, leg 2 running from point
// 4 to point 5. Ending early for a lack of points, nodes or camera does not advance the mode.
Routine AnimatedCamera::FlyBy(std::vector<Ref<Node>> points) {
  const Ref<Camera> camera = m_eye ? m_eye->Find<Camera>() : nullptr;
  if (points.size() < 8 || !camera) co_return;
  for (int leg = 0; leg < 4; ++leg) {
    const Ref<Node> from = points[leg * 2], to = points[leg * 2 + 1];
    if (!from || !to || !m_eye) co_return;
    if (leg == 0) controller->Animate(camera->fieldOfView).To(40, 5);
    if (leg == 1) controller->Animate(camera->fieldOfView).To(orgFov, 10);
    // A leg lasts 5 units of scaled time: with a Step of 0.02 at normal scale, t grows by 0.004
    // and the leg takes about 250 steps. A time scale of 0 holds the eye in place.
    for (float t = 0; t < 1; t += Time::Scale() * Time::Step / 5) {
      // Tested again on each step, since other code runs between steps and may have removed a
      // node.
      if (!m_eye || !from || !to) co_return;
      m_eye->SetPose(Lerp(from->Position(), to->Position(), t), Lerp(from->Rotation(), to->Rotation(), t));
      co_await NextPhysicsStep();
    }
  }
  if (controller) controller->NextCameraMode();
}

}  // namespace tavix
