// The light of all lamps, painted from above into one small texture that surfaces read once. The map is finest near
// the eye and squeezed farther out, so it has no edge: see assets/shaders/lamps.glsl.
#pragma once

#include <vector>

#include "engine/render/frame_block.h"
#include "engine/render/gl.h"
#include "engine/render/view.h"

namespace tavix {
class Light;
}

namespace tavix::engine {

class LampMap {
 public:
  LampMap();

  /// Fills in the lamp terms of `frame` and binds the map. False when no lamp shines in the view.
  bool Draw(const View& view, FrameBlock& frame);

 private:
  struct PoolVertex {
    Vec2 corner;  ///< Metres from the map's origin, along x and z.
    Vec4 lamp;    ///< Its place from the origin, and how far below it the pool lies.
    Vec4 cone;    ///< Its axis, and the cosine of half its width.
    Vec4 light;   ///< Its colour and range.
  };

  void AddPool(const Light& lamp, const View& view, Vec3 origin);

  Framebuffer map_;
  Program program_{"lamp_pool"};
  VertexBuffer buffer_;
  std::vector<PoolVertex> vertices_;
};

}  // namespace tavix::engine
