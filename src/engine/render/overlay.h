// How another system draws things in the world, such as canvases, among a camera's transparent surfaces.
#pragma once

#include <functional>
#include <vector>

#include "platform/node.h"

namespace tavix::engine {

struct OverlayView {
  Mat4 viewProjection;  ///< From the world to clip space.
  Vec3 eye;
  LayerMask layers = AllLayers;
};

struct Overlay {
  Vec3 position;  ///< Sorts it, far to near.
  /// Called with the depth test and blending on, and depth writes and face culling off. It may bind programs, vertex
  /// arrays and texture unit 0 and set the blend function; other state it must put back.
  std::function<void()> draw;
};

/// Is asked for its overlays in every view that is drawn, for as long as it lives.
class OverlaySource {
 public:
  OverlaySource() { All().push_back(this); }
  OverlaySource(const OverlaySource&) = delete;
  virtual ~OverlaySource() { std::erase(All(), this); }

  /// `view` outlives the overlays.
  virtual void CollectOverlays(const OverlayView& view, std::vector<Overlay>& overlays) = 0;

  static std::vector<OverlaySource*>& All() {
    static std::vector<OverlaySource*> all;
    return all;
  }
};

}  // namespace tavix::engine
