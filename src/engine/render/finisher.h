// Takes the screen's view to the window, through whatever smoothing and image effects are due. With none, the view is
// drawn straight into the window.
#pragma once

#include <optional>

#include "engine/render/budget.h"
#include "engine/render/gl.h"
#include "platform/camera.h"

namespace tavix {
class LightShaftsEffect;
}

namespace tavix::engine {

class Finisher {
 public:
  /// Where to draw the view; null for the window.
  const Framebuffer* Begin(Vec2 pixels);
  /// Leaves the window bound.
  void Finish(const Camera& camera);

 private:
  void AddShafts(const LightShaftsEffect& effect);
  void Linger(float amount);
  void DrawScene(const Program& program) const;

  Smoothing smoothing_ = Smoothing::None;
  std::optional<Framebuffer> samples_, scene_, shafts_, history_;
  ScreenTriangle triangle_;
  Program smooth_{"screen", "smooth_edges", {}};
  Program copy_{"screen", "copy", {}};
  Program shaftsProgram_{"screen", "light_shafts", {}};
  Program blur_{"screen", "motion_blur", {}};
};

void BindWindow();

}  // namespace tavix::engine
