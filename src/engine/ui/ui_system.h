// Brings touches and keys to the widgets, and paints the canvases.
#pragma once

#include <memory>

#include "engine/scene/loop.h"

namespace tavix::engine {

class Dispatcher;
class CanvasPainter;

/// Add it after the input feed and the renderer. Nothing touches OpenGL until a frame is drawn.
class UiSystem : public System {
 public:
  /// Throws StartupError when a font is missing.
  UiSystem();
  ~UiSystem() override;

  void ReadInput() override;
  void Draw() override;

 private:
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<CanvasPainter> painter_;
};

}  // namespace tavix::engine
