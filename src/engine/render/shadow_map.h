// The sun's shadows: two squares of depth side by side in one texture, so that a pixel reads only once.
// The near one is fine and drawn every frame. The far one holds only large things, and is drawn now and then.
#pragma once

#include <optional>

#include "engine/render/surfaces.h"
#include "engine/render/view.h"

namespace tavix::engine {

class ShadowMap {
 public:
  /// Fills in the shadow terms of `frame` and binds the map. Returns the number of triangles drawn.
  int Draw(const View& view, SurfacePainter& painter, const Buffer& uniforms, FrameBlock& frame);

 private:
  /// A square across the sun's rays, in the sun's space.
  struct Square {
    Vec3 center;
    float radius = 0;
  };
  struct FarState {
    Square square;
    Quat sun;
    int scene = 0;
    std::int64_t frame = 0;
  };

  Square Around(Vec3 point, float radius, Quat sun) const;
  bool IsFarStale(const Square& wanted, Quat sun) const;
  int DrawSquare(const View& view, const Square& square, int half, float minSize, SurfacePainter& painter,
                 const Buffer& uniforms);

  std::optional<Framebuffer> map_;
  std::optional<FarState> far_;
  std::vector<Surface> casters_;
};

}  // namespace tavix::engine
