/*
 * Gathers the lamps that shine in a view as squares of six vertices each, then blends them into
 * one small texture seen from above. Places are measured from an origin ahead of the eye, which
 * shaders get through FrameBlock::lampOrigin, so Draw must run before the block is published.
 */
#include "engine/render/lamp_map.h"

#include "platform/light.h"

namespace tavix::engine {
namespace {

constexpr int MapSize = 384;
constexpr float OriginAhead = 10;                 ///< Metres in front of the eye where the map is finest.
constexpr float FadeFrom = 160, FadeUntil = 280;  ///< Metres. Farther pools are too few texels wide to hold still.
constexpr float AnyDirection = -3;                ///< A cosine that every direction is well within.

}  // namespace

LampMap::LampMap()
    : map_(MapSize, MapSize, Framebuffer::Kind::Color),
      buffer_(sizeof(PoolVertex), {{2, GL_FLOAT, offsetof(PoolVertex, corner)},
                                   {4, GL_FLOAT, offsetof(PoolVertex, lamp)},
                                   {4, GL_FLOAT, offsetof(PoolVertex, cone)},
                                   {4, GL_FLOAT, offsetof(PoolVertex, light)}}) {}

bool LampMap::Draw(const View& view, FrameBlock& frame) {
  const Vec3 origin = view.eye + view.forward * OriginAhead;
  vertices_.clear();
  for (const Light* lamp : Light::Running()) AddPool(*lamp, view, origin);
  if (vertices_.empty()) return false;

  map_.Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Two pools of 0.5 give 0.5 + 0.5 * (1 - 0.5) = 0.75. Alpha takes the larger value instead, by
  // the equation set next.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);  // Overlapping pools approach full light, and never clip.
  glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
  program_.Use();
  buffer_.Upload(vertices_);
  buffer_.Draw(0, vertices_.size());
  // ResetState does not restore the blend equation, so it is put back here.
  glBlendEquation(GL_FUNC_ADD);
  glDisable(GL_BLEND);

  frame.lampOrigin = {origin, 0};
  map_.BindTexture(LampUnit);
  return true;
}

void LampMap::AddPool(const Light& lamp, const View& view, Vec3 origin) {
  if (lamp.kind == Light::Kind::Directional || !view.Shows(lamp.node)) return;
  const Vec3 place = lamp.node.Position() - origin;
  // Fades by distance from the origin, not the eye: at 220 m half the intensity is left, and from
  // 280 m the lamp is dropped.
  const float strength = lamp.intensity * (1 - SmoothStep(FadeFrom, FadeUntil, Length(place)));
  if (strength <= 0 || !view.frustum.Touches(lamp.node.Position(), lamp.range)) return;

  const bool spot = lamp.kind == Light::Kind::Spot;
  const Vec3 axis = lamp.node.Forward();
  // For a spot of range 12 that points straight down this is 6; for one that points level, 0.
  const float drop = spot ? -axis.y * lamp.range / 2 : 0;
  const Color color = lamp.color.Scaled(strength);
  PoolVertex vertex{.lamp = {place, drop},
                    .cone = {axis, spot ? std::cos(Radians(lamp.spotAngle) / 2) : AnyDirection},
                    .light = {color.r, color.g, color.b, lamp.range}};
  for (const Vec2 corner : {Vec2(-1, -1), {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}}) {
    vertex.corner = Vec2(place.x, place.z) + corner * lamp.range;
    vertices_.push_back(vertex);
  }
}

}  // namespace tavix::engine
