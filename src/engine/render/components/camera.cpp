/*
 * Builds the camera's matrices, converts between world and screen, and picks which running camera
 * counts as the main one or the one on screen. View space looks along +z, and the conversions
 * share Projection, so WorldToScreen and ScreenRay have to change together with it.
 */
#include "platform/camera.h"

#include <tuple>

#include "engine/render/frustum.h"
#include "platform/input.h"
#include "platform/render_texture.h"

namespace tavix {

Mat4 Lens::Projection(float aspect) const {
  const float depth = farClip - nearClip;
  Mat4 projection(0);
  if (orthographicSize > 0) {
    projection[1][1] = 1 / orthographicSize;
    projection[2][2] = 2 / depth;
    projection[3] = {0, 0, -(farClip + nearClip) / depth, 1};
  } else {
    // The field of view is vertical; the width follows from the aspect below. With w equal to z,
    // nearClip lands on -1 and farClip on 1: for 1 and 3, z = 1 gives (2 - 3) / 1 = -1.
    projection[1][1] = 1 / std::tan(Radians(fieldOfView) / 2);
    projection[2] = {0, 0, (farClip + nearClip) / depth, 1};
    projection[3][2] = -2 * farClip * nearClip / depth;
  }
  projection[0][0] = projection[1][1] / aspect;
  return projection;
}

Ref<Camera> Camera::Main() {
  for (Camera* camera : Running()) {
    if (camera->node.tag == MainTag) return camera;
  }
  return nullptr;
}

Ref<Camera> Camera::OnScreen() {
  // Priority decides first, and among equals the camera enabled last wins.
  const auto rank = [](const Camera* camera) { return std::tuple(camera->priority, camera->enabledAt_); };
  Camera* top = nullptr;
  for (Camera* camera : Running()) {
    if (!camera->target && (!top || rank(camera) > rank(top))) top = camera;
  }
  return top;
}

void Camera::OnEnable() {
  static int enables = 0;
  enabledAt_ = ++enables;
  Listed::OnEnable();
}

Vec2 Camera::PixelSize() const { return target ? target->Size() : Screen::Size(); }

Mat4 Camera::ViewProjection() const {
  const Vec2 size = PixelSize();
  return Projection(size.x / size.y) * engine::ViewMatrix(node.Position(), node.Rotation());
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  const Vec4 clip = ViewProjection() * Vec4(point, 1);
  // A point in the eye's own plane has w = 0 and is put at the middle of the screen instead of
  // being divided by zero.
  const Vec2 flat = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
  return {(flat * 0.5f + 0.5f) * PixelSize(), Dot(point - node.Position(), node.Forward())};
}

Ray Camera::ScreenRay(Vec2 point) const {
  const Vec2 size = PixelSize();
  const Mat4 projection = Projection(size.x / size.y);
  // Undoes the projection: sideways offset per unit of depth in perspective, or the offset itself
  // when orthographic.
  const Vec2 slope = (point / size * 2.f - 1.f) / Vec2(projection[0][0], projection[1][1]);
  if (orthographicSize > 0) return {node.Position() + node.DirectionToWorld({slope, nearClip}), node.Forward()};
  const Vec3 direction = node.DirectionToWorld({slope, 1});
  // The direction is scaled before it is normalized: its z is 1, so nearClip times it lies exactly
  // on the near plane.
  return {node.Position() + direction * nearClip, Normalized(direction)};
}

bool Camera::Sees(const Bounds& bounds) const { return engine::Frustum(ViewProjection()).Touches(bounds); }

}  // namespace tavix
