/*
 * Films the car from places not fixed to it: an orbit steered by input, a free camera that turns
 * towards the car, and roadside cameras. The first two keep wanted values, which input changes at
 * once, and ease the rig or the lens towards them each frame. The roadside mode places nothing
 * itself while a camera holds the rig; it passes the rig and the car to the shared
 * VKT_MainFixedCamera and switches its tracking on and off.
 */
#include "game/playscene/camera/watching_cameras.h"

#include <cmath>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/vehicle/camera/fixed_cameras.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace tavix {

void CameraMouseOrbit::Initialize(Node& self, Ref<Node>) {
  m_camera = CameraOf(self);
  m_orbitDistance = distance;
  const Vec3 angles = self.EulerAngles();
  m_orbitX = angles.y;
  m_orbitY = angles.x;
}

void CameraMouseOrbit::Reset(Node& self, Ref<Node> target, Vec3) {
  if (!target) return;
  m_vehicle = VehicleOf(target);
  // While this flag is set, a reset keeps the orbit angles instead of taking them from the rig.
  if (anyTouches_) return;
  const Vec3 angles = self.EulerAngles();
  m_orbitX = angles.y;
  m_orbitY = angles.x;
}

// Any number of touches but two counts as a distance of 0 and so gives no zoom.
float CameraMouseOrbit::PinchValue() {
  const auto& touches = Input::Touches();
  const float current = touches.size() == 2 ? Distance(touches[0].position, touches[1].position) : 0;
  pinchDist = current;
  const float value = current < lastPinchDist ? -current : current;
  lastPinchDist = current;
  return value;
}

Vec2 CameraMouseOrbit::DragAxes() {
  const Vec2 axes{GetInputForAxis(horizontalAxis), GetInputForAxis(verticalAxis)};
  if (axes != Vec2{}) return axes;
  // Where no on-screen control sets the axes, the finger's own travel does, a tenth of a unit per pixel.
  const auto& touches = Input::Touches();
  if (touches.size() != 1) {
    dragId_ = -1;
    return {};
  }
  const Touch& touch = touches.front();
  // Only a finger already followed yields travel: from (100, 50) to (130, 50) it gives (3, 0). A
  // new finger gives zero on its first frame, so the view doesn't jump to where it lands.
  const Vec2 travel = touch.id == dragId_ ? (touch.position - lastDrag_) * 0.1f : Vec2{};
  dragId_ = touch.id;
  lastDrag_ = touch.position;
  return travel;
}

void CameraMouseOrbit::Update(Node& self, Ref<Node> target, Vec3 targetOffset) {
  // Read before the target test, so the stored pinch distance keeps up with the fingers while
  // there is no car.
  const float pinch = anyTouches_ ? 0 : PinchValue();
  if (!target) return;
  const float dt = Time::Delta();
  if (anyTouches_) {
    m_orbitX += (GetInputForAxis(horizontalAxis) + GetInputForAxis("Camera X")) * horizontalSpeed;
    m_orbitY -= (GetInputForAxis(verticalAxis) + GetInputForAxis("Camera Y")) * verticalSpeed;
  } else if (Input::Touches().size() == 1) {
    const Vec2 drag = DragAxes();
    m_orbitX += drag.x * horizontalSpeed;
    m_orbitY -= drag.y * verticalSpeed;
  } else {
    // Called for its side effect, the result being dropped: with the axes at rest it forgets the
    // last finger, and the next touch starts from zero travel.
    DragAxes();
  }
  distance -= distanceSpeed * (GetInputForAxis(distanceAxis) + 0.2f * pinch * dt);
  m_orbitY = Clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
  distance = Clamp(distance, minDistance, maxDistance);
  m_orbitDistance = Lerp(m_orbitDistance, distance, distanceDamping * dt);
  // The rotation is set before `back` is read from it, so the position below matches this frame's
  // view and the car stays centred.
  self.SetRotation(Slerp(self.Rotation(), Euler(m_orbitY, m_orbitX, 0), orbitDamping * dt));

  const Vec3 p = target->Position() + targetOffset;
  const Vec3 back = self.Rotation() * -Axis::Forward;
  if (m_vehicle && controller && controller->cameraCollisions) {
    if (m_camera) {
      // Half the near plane's height plus a margin: a near clip of 0.3 and a 60 degree view give
      // about 0.22.
      const float radius = m_camera->nearClip * std::tan(Radians(m_camera->fieldOfView / 2)) + 0.05f;
      self.SetPosition(p + back * m_vehicle->SphereRaycastOthers(p, back, radius, m_orbitDistance - m_camera->nearClip,
                                                                 controller->collisionMask));
    } else {
      self.SetPosition(m_vehicle->RaycastOthers(p, p + back * m_orbitDistance, controller->collisionMask));
    }
  } else {
    self.SetPosition(p + self.Rotation() * Vec3{0, 0, -m_orbitDistance});
  }
}

void CameraLookAt::Initialize(Node& self, Ref<Node>) { m_camera = CameraOf(self); }

void CameraLookAt::OnEnable(Node& self, Ref<Node>, Vec3) {
  // The free camera starts where the previous mode left the rig, and keeps the lens setting to
  // give it back in OnDisable.
  m_position = self.Position();
  if (m_camera) m_fov = m_savedFov = m_camera->fieldOfView;
}

void CameraLookAt::Update(Node& self, Ref<Node> target, Vec3 targetOffset) {
  const float dt = Time::Delta();
  if (enableMovement) {
    const float step = movementSpeed * dt;
    Vec3 forward = self.Forward();
    // Flattened and normalised, so that moving forward keeps its height and its pace when the
    // camera looks up or down.
    forward.y = 0;
    m_position += Normalized(forward) * (step * GetInputForAxis(forwardAxis)) +
                  self.Right() * (step * GetInputForAxis(sidewaysAxis)) +
                  self.Up() * (step * GetInputForAxis(verticalAxis));
  }
  self.SetPosition(Lerp(self.Position(), m_position, movementDamping * dt));
  if (target) {
    const Vec3 toward = target->Position() + targetOffset - self.Position();
    // Within about a millimetre of the point there is no usable direction, so the rotation stays.
    if (LengthSquared(toward) > 1e-6f) self.SetRotation(Slerp(self.Rotation(), LookRotation(toward), damping * dt));
  }
  if (m_camera) {
    // Input moves the clamped goal, and the lens follows it with damping.
    m_fov = Clamp(m_fov - GetInputForAxis(fovAxis) * fovSpeed, minFov, maxFov);
    m_camera->fieldOfView = Lerp(m_camera->fieldOfView, m_fov, fovDamping * dt);
  }
}

void CameraLookAt::OnDisable(Node&, Ref<Node>, Vec3) {
  if (m_camera) m_camera->fieldOfView = m_savedFov;
}

// Looked up once; in a scene without such an object m_fixed stays null and the mode's other
// methods do nothing.
void FixedCamera::Initialize(Node&, Ref<Node>) { m_fixed = Scene::Find<VKT_MainFixedCamera>(Search::All); }

void FixedCamera::Reset(Node& self, Ref<Node> target, Vec3) {
  if (!m_fixed) return;
  m_fixed->rig = self;
  m_fixed->canTrackNow = false;
  m_fixed->player = target;
}

void FixedCamera::Update(Node& self, Ref<Node> target, Vec3 targetOffset) {
  if (!m_fixed) return;
  m_fixed->rig = self;
  // Set on each update, because Reset clears it; tracking therefore starts with the first Update
  // after a reset.
  m_fixed->canTrackNow = true;
  m_fixed->player = target;
  // The roadside camera that holds the rig turns it; between cameras the rig keeps the car in sight itself.
  if (!m_fixed->Holder() && target) {
    // Freed from any parent first, so nothing else carries the rig while it turns on the spot.
    self.SetParent(nullptr);
    self.LookAt(target->Position() + targetOffset);
  }
}

void FixedCamera::OnDisable(Node& self, Ref<Node> target, Vec3) {
  if (!m_fixed) return;
  // Tracking ends before the rig is detached, which leaves it at the top of the scene for the next
  // mode.
  m_fixed->canTrackNow = false;
  m_fixed->player = target;
  Detach(self);
}

}  // namespace tavix
