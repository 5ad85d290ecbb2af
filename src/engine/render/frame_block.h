// The values that all shaders of one view share. Mirrors assets/shaders/frame.glsl.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/view.h"

namespace tavix::engine {

struct FrameBlock {
  explicit FrameBlock(const View& view);

  Mat4 viewProjection;
  Vec4 eye, toSun;
  Vec4 sunLight, ambientSky, ambientEquator, ambientGround;
  Vec4 fog;
  Mat4 toShadow;
  Vec4 nearToFarShadow;
  Vec4 shadow;
  Vec4 lampOrigin;
};

/// Makes `block` the one that shaders read.
void Publish(const FrameBlock& block, const Buffer& buffer);

}  // namespace tavix::engine
