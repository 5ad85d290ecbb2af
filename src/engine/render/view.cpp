/*
 * Turns a camera into a View: the geometry to draw with, what may be drawn, and the light on it.
 * View::Of lets the constructor work out axes, matrix and frustum, then fills in the rest from the
 * running Environment, the current Budget and the lights. The renderer and blob lists are pointers
 * to the live ones, so they change with the scene.
 */
#include "engine/render/view.h"

#include <algorithm>

#include "engine/render/budget.h"
#include "platform/blob_shadow.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"

namespace tavix::engine {
namespace {

// The environment's own sun wins while it runs, however dim. Otherwise the brightest directional
// light is taken, the first among equals, or null if there is none.
const Light* FindSun(const Environment* environment) {
  if (environment && environment->sun && environment->sun->IsRunning()) return environment->sun.Get();
  const Light* brightest = nullptr;
  for (const Light* light : Light::Running()) {
    if (light->kind != Light::Kind::Directional) continue;
    if (!brightest || light->intensity > brightest->intensity) brightest = light;
  }
  return brightest;
}

Lighting SceneLighting(const Environment* environment) {
  Lighting lighting{.sunIntensity = 0, .shadowStrength = 0};
  if (environment) lighting = {environment->sky, environment->ambient, environment->fog, {}, 0, 0};
  if (const Light* sun = FindSun(environment)) {
    lighting.sunColor = sun->color;
    lighting.sunIntensity = sun->intensity;
    lighting.shadowStrength = sun->shadowStrength;
    lighting.sunRotation = sun->node.Rotation();
  } else {
    lighting.sky.sunSize = 0;
  }
  return lighting;
}

}  // namespace

// The frustum is built from viewProjection, which must therefore stay declared before it. The flip
// scales y by -1 after projection, which also reverses the winding of triangles.
View::View(Vec3 eye, Quat rotation, const Lens& lens, Vec2 pixels, bool upsideDown)
    : eye(eye),
      right(rotation * Axis::Right),
      up(rotation * Axis::Up),
      forward(rotation * Axis::Forward),
      lens(lens),
      pixels(pixels),
      upsideDown(upsideDown),
      viewProjection(Compose({}, {}, {1, upsideDown ? -1 : 1, 1}) * lens.Projection(pixels.x / pixels.y) *
                     ViewMatrix(eye, rotation)),
      frustum(viewProjection) {}

View View::Of(const Camera& camera, Vec2 pixels, bool upsideDown) {
  const Environment* environment = Environment::Running().empty() ? nullptr : &Environment::Current();
  const Budget& budget = Budget::Current();
  View view(camera.node.Position(), camera.node.Rotation(), camera, pixels, upsideDown);
  // A narrow lens magnifies: half the default field of view gives twice the reach. A wide one
  // counts as 1, so it never shortens the reach.
  view.zoom = budget.reach * std::max(1.f, Lens{}.fieldOfView / camera.fieldOfView);
  view.layers = camera.layers;
  view.meshes = &MeshRenderer::Running();
  view.blobs = &BlobShadow::Running();
  view.inScene = true;
  view.lighting = SceneLighting(environment);
  // Without a target of its own and with a strong enough sun the camera gets shadows; otherwise
  // shadowRadius stays 0.
  if (!camera.target && view.lighting.shadowStrength * view.lighting.sunIntensity > budget.faintestShadow) {
    view.shadowRadius = std::min(budget.shadowRadius, environment ? environment->shadowRadius : Infinity);
  }
  view.drawsSky = camera.drawsSky && (!environment || environment->skyVisible);
  view.background = camera.background;
  return view;
}

float View::PixelsPerMetre(float distance) const {
  // The size is half the picture's height in metres: 1080 pixels at size 5 give 108 per metre,
  // whatever the distance.
  if (lens.orthographicSize > 0) return pixels.y / (2 * lens.orthographicSize);
  // At 90 degrees, 1000 pixels and 10 m this is 1000 / (2 * 1 * 10) = 50.
  return pixels.y / (2 * std::tan(Radians(lens.fieldOfView) / 2) * std::max(distance, lens.nearClip));
}

}  // namespace tavix::engine
