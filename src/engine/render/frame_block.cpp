/*
 * Packs a view's camera, sun, ambient light and fog into one uniform block and uploads it for the
 * shaders; lampOrigin is filled in by LampMap before Publish.
 */
#include "engine/render/frame_block.h"

#include <numbers>

namespace tavix::engine {
namespace {

/// Light adds up in linear space, for which the square is near enough.
Vec4 Linear(Color color) { return {color.r * color.r, color.g * color.g, color.b * color.b, 0}; }

}  // namespace

FrameBlock::FrameBlock(const View& view)
    : viewProjection(view.viewProjection), eye(view.eye, 0), toSun(view.ToSun(), 0) {
  const Lighting& lighting = view.lighting;
  sunLight = Linear(lighting.sunColor) * lighting.sunIntensity;
  ambientSky = Linear(lighting.ambient.sky);
  ambientEquator = Linear(lighting.ambient.equator);
  ambientGround = Linear(lighting.ambient.ground);
  const Fog& haze = lighting.fog;
  // Scaling by log2(e), about 1.443, lets a power of two stand in for the exponential: exp2(-1.443
  // * d * x) equals exp(-d * x). Disabled fog is density 0.
  fog = {haze.color.r, haze.color.g, haze.color.b, haze.enabled ? haze.density * std::numbers::log2e_v<float> : 0};
}

void Publish(const FrameBlock& block, const Buffer& buffer) {
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer.Id());
  glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
}

}  // namespace tavix::engine
