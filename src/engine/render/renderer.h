// Draws the cameras' views. It does all its work in Draw(): a frame that is not drawn costs it nothing.
//
// A view is drawn in this order: the lamp map and the shadow map; solid surfaces, near to far; the sky, where nothing
// covers it; then all that is see-through, far to near.
#pragma once

#include <memory>

#include "engine/scene/loop.h"
#include "platform/texture.h"

namespace tavix::engine {

struct View;

/// Add it after the window is open, and before the systems that draw over it. It leaves the window bound, with the
/// depth test, blending and face culling off.
class Renderer final : public System {
 public:
  explicit Renderer(Loop& loop);
  ~Renderer() override;

  /// Null when the game runs without one.
  static Renderer* Active();

  void Draw() override;
  /// Multisampled, with premultiplied alpha.
  Picture Photograph(const View& view);
  /// Draws all systems again and reads the window.
  Picture PhotographScreen();
  /// In the last Draw(), shadows included.
  int TriangleCount() const;

 private:
  struct Passes;

  /// Made on first use, so that a run which never draws compiles no shader.
  Passes& Ready();

  Loop& loop_;
  std::unique_ptr<Passes> passes_;
};

}  // namespace tavix::engine
