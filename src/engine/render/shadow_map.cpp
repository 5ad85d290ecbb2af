#include "engine/render/shadow_map.h"

#include <algorithm>

#include "engine/render/budget.h"
#include "platform/scene.h"

namespace tavix::engine {
namespace {

constexpr float FarToNear = 7;       ///< How many times wider the far square is.
constexpr float DepthToRadius = 14;  ///< Half the depth range, in near radii: room for towers toward a low sun.
constexpr float Ahead = 0.7f;        ///< How far in front of the eye a square is centred, in radii.
constexpr float FarSlack = 0.15f;    ///< How far the far square may lag, in radii.
constexpr int FarLifeFrames = 60;
constexpr float FarCasterSize = 8;    ///< Metres. Smaller things may move, and would leave their shadows behind.
constexpr float NormalOffset = 1.5f;  ///< Texels by which a surface looks up its shadow from outside itself.
constexpr float ShadowDrop = 20;      ///< Metres below its foot that a thing's shadow may still fall, as off a bridge.

/// Whether the shadow of what lies in `bounds` could fall where the view sees: the bounds swept away from the sun
/// until they lie `ShadowDrop` below themselves.
bool ShadesView(const View& view, const Bounds& bounds) {
  const Vec3 away = -view.ToSun();
  if (away.y > -0.1f) return true;  // A sun at the horizon throws shadows too far to bound.
  const Vec3 shift = away * ((bounds.Size().y + ShadowDrop) / -away.y);
  Bounds swept = bounds;
  swept.Include(Bounds{bounds.min + shift, bounds.max + shift});
  return view.frustum.Touches(swept);
}

Mat4 Projection(Vec3 center, float radius, float depth, Quat sun) {
  return Compose({}, {}, 1.f / Vec3(radius, radius, depth)) * Compose(-center, Inverse(sun));
}

}  // namespace

int ShadowMap::Draw(const View& view, SurfacePainter& painter, const Buffer& uniforms, FrameBlock& frame) {
  const int size = Budget::Current().shadowSize;
  if (!map_ || map_->height != size) {
    map_.emplace(2 * size, size, Framebuffer::Kind::Shadow);
    far_.reset();
  }
  map_->Bind();

  const Quat sun = view.lighting.sunRotation;
  const float radius = view.shadowRadius, depth = radius * DepthToRadius;
  const Square near = Around(view.eye + view.forward * radius * Ahead, radius, sun);
  const Square far = Around(view.eye + view.forward * radius * FarToNear * Ahead, radius * FarToNear, sun);
  int triangles = DrawSquare(view, near, 0, 0, painter, uniforms);
  if (IsFarStale(far, sun)) {
    far_ = {far, sun, Scene::Serial(), Time::Frame()};
    triangles += DrawSquare(view, far, 1, FarCasterSize, painter, uniforms);
  }

  const Vec3 shift = near.center - far_->square.center;
  frame.toShadow = Projection(near.center, radius, depth, sun);
  frame.nearToFarShadow = {shift / Vec3(far.radius, far.radius, depth), 1 / FarToNear};
  frame.shadow = {view.lighting.shadowStrength, NormalOffset * 2 * radius / size, 1.f / size, 0};
  map_->BindTexture(ShadowUnit);
  return triangles;
}

ShadowMap::Square ShadowMap::Around(Vec3 point, float radius, Quat sun) const {
  // Moving by whole texels keeps the shadows' edges still.
  const float texel = 2 * radius / map_->height;
  return {glm::round(Inverse(sun) * point / texel) * texel, radius};
}

bool ShadowMap::IsFarStale(const Square& wanted, Quat sun) const {
  return !far_ || far_->sun != sun || far_->scene != Scene::Serial() || far_->square.radius != wanted.radius ||
         Time::Frame() > far_->frame + FarLifeFrames ||
         Distance(far_->square.center, wanted.center) > wanted.radius * FarSlack;
}

int ShadowMap::DrawSquare(const View& view, const Square& square, int half, float minSize, SurfacePainter& painter,
                          const Buffer& uniforms) {
  FrameBlock frame(view);
  frame.viewProjection =
      Projection(square.center, square.radius, view.shadowRadius * DepthToRadius, view.lighting.sunRotation);
  Publish(frame, uniforms);

  const Frustum frustum(frame.viewProjection);
  casters_.clear();
  for (const MeshRenderer* renderer : *view.meshes) {
    if (!renderer->castsShadow || !view.Shows(renderer->node)) continue;
    const Bounds& bounds = renderer->WorldBounds();
    // The near square is drawn anew each frame, for this view alone; the far one lasts while the view turns.
    if (frustum.Touches(bounds) && Length(bounds.Size()) >= minSize && (half > 0 || ShadesView(view, bounds)) &&
        renderer->IsShownFrom(view.eye, view.zoom)) {
      AddSurfaces(*renderer, 0, casters_);
    }
  }
  std::erase_if(casters_, [](const Surface& surface) { return !IsSolid(*surface.material); });
  SortSolid(casters_);

  const int size = map_->height;
  glViewport(half * size, 0, size, size);
  glScissor(half * size, 0, size, size);
  glEnable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glPolygonOffset(2.5f, 4);
  return painter.Draw(casters_, {.depthOnly = true});
}

}  // namespace tavix::engine
