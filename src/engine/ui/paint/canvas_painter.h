// Draws the screen canvases over the finished frame, and the world canvases among each camera's transparent surfaces.
#pragma once

#include <memory>

#include "engine/render/overlay.h"

namespace tavix::engine {

class CanvasPainter final : public OverlaySource {
 public:
  CanvasPainter();
  ~CanvasPainter() override;

  void PaintScreen();
  void CollectOverlays(const OverlayView& view, std::vector<Overlay>& overlays) override;

 private:
  struct Tools;

  /// Made on first use, so that a run which never draws needs no OpenGL.
  Tools& Ready();

  std::unique_ptr<Tools> tools_;
};

}  // namespace tavix::engine
