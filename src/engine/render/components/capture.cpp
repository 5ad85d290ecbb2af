/*
 * Takes pictures of the screen, of a camera's view or of a single model, through the active
 * renderer. For a model it collects the enabled meshes and blob shadows, turns their points into
 * the camera's axes, works out where the eye must stand to frame them, and photographs just those.
 * Without a renderer the callers still get a picture of the size they asked for.
 */
#include "platform/capture.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "platform/blob_shadow.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"

namespace tavix {
namespace {

constexpr float BlobCorner = 0.38f;  ///< Where a blob shadow's corner has faded out, in shares of its size.
constexpr float AllDetail = 1e6f;    ///< A zoom at which everything counts as near.

template <class T>
std::vector<T*> EnabledIn(const Node& model) {
  std::vector<T*> enabled;
  for (const Ref<T>& component : model.FindAllInChildren<T>()) {
    if (component->IsEnabled()) enabled.push_back(component.Get());
  }
  return enabled;
}

/// The points that must be in the picture, along the camera's axes.
std::vector<Vec3> Outline(const std::vector<MeshRenderer*>& meshes, const std::vector<BlobShadow*>& blobs,
                          Quat camera) {
  std::vector<Vec3> points;
  for (const BlobShadow* blob : blobs) {
    for (const Vec3 corner : {Vec3(-1, 0, -1), {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}) {
      const Vec3 offset = corner * Vec3(blob->size.x, 0, blob->size.y) * BlobCorner;
      points.push_back(Inverse(camera) * (blob->node.Position() + blob->node.DirectionToWorld(offset)));
    }
  }
  for (const MeshRenderer* renderer : meshes) {
    if (!renderer->mesh) continue;
    // Turns without shifting, so the points stay relative to the world's origin. That is why
    // CaptureModel gets the eye's world position from rotation * eye alone.
    const Mat4 placement = Compose({}, Inverse(camera)) * renderer->node.WorldMatrix();
    for (const Vertex& vertex : renderer->mesh->vertices) points.push_back(TransformPoint(placement, vertex.position));
  }
  return points;
}

/// Where an eye that looks along +z has `points` centred and just inside `slopes`, the tangents of half its angles.
Vec3 EyeThatFrames(const std::vector<Vec3>& points, Vec2 slopes) {
  Vec2 high(-Infinity), low(Infinity);
  for (const Vec3 point : points) {
    high = glm::max(high, Vec2(point) - slopes * point.z);
    low = glm::min(low, Vec2(point) + slopes * point.z);
  }
  const Vec2 depth = (low - high) / (2.f * slopes);
  // The smaller depth is farther back, so the axis that needs more room decides.
  return {(high + low) / 2.f, std::min(depth.x, depth.y)};
}

Picture Unpremultiplied(Picture picture) {
  for (Color32& pixel : picture.pixels) {
    // Undoes the multiplication of colour by alpha: at alpha 51 the factor is 5. Alpha 0 would
    // divide by zero, and 255 needs no change.
    if (pixel.a > 0 && pixel.a < 255) pixel = pixel.ToColor().Scaled(255.f / pixel.a);
  }
  return picture;
}

}  // namespace

Picture CaptureScreen() {
  engine::Renderer* renderer = engine::Renderer::Active();
  return renderer ? renderer->PhotographScreen() : Picture(Screen::Size().x, Screen::Size().y);
}

Picture CaptureCamera(const Camera& camera, int width, int height) {
  engine::Renderer* renderer = engine::Renderer::Active();
  if (!renderer) return {width, height};
  return Unpremultiplied(renderer->Photograph(engine::View::Of(camera, {width, height}, true)));
}

Picture CaptureModel(const Node& model, const Portrait& portrait) {
  engine::Renderer* renderer = engine::Renderer::Active();
  if (!renderer) return {portrait.width, portrait.height};
  const auto meshes = EnabledIn<MeshRenderer>(model);
  const auto blobs = EnabledIn<BlobShadow>(model);
  const Quat rotation = model.Rotation() * portrait.view;
  const std::vector<Vec3> outline = Outline(meshes, blobs, rotation);
  // With no points there is no nearest or farthest one to set the clip planes from, so the result
  // is plain background.
  if (outline.empty()) return {portrait.width, portrait.height, portrait.background};

  const Vec2 pixels(portrait.width, portrait.height);
  const Vec3 eye =
      EyeThatFrames(outline, pixels / pixels.y * std::tan(Radians(portrait.fieldOfView) / 2) * portrait.fill);
  const auto [nearest, farthest] = std::ranges::minmax(outline, {}, [](Vec3 point) { return point.z; });
  // The clip planes leave room on both sides of the model: half the nearest depth and twice the
  // farthest.
  const Lens lens{portrait.fieldOfView, (nearest.z - eye.z) / 2, (farthest.z - eye.z) * 2};

  engine::View view(rotation * eye, rotation, lens, pixels, true);
  view.zoom = AllDetail;
  view.meshes = &meshes;
  view.blobs = &blobs;
  view.background = portrait.background;
  view.lighting = portrait.lighting;
  view.lighting.fog.enabled = false;
  // The sun turns with the camera's yaw, so a model is lit from the same side of the picture
  // whichever way it faces.
  view.lighting.sunRotation = Euler(0, EulerAngles(rotation).y, 0) * portrait.lighting.sunRotation;
  return Unpremultiplied(renderer->Photograph(view));
}

}  // namespace tavix
