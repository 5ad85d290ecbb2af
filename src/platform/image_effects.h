// Effects on the whole picture of the camera whose node they are on. They run at the High quality level only.
#pragma once

#include "platform/node.h"

namespace tavix {

/// Draws bright things out in rays from the middle of the screen.
class LightShaftsEffect final : public Component {
 public:
  float exposure = 1;   ///< Scales the rays.
  float decay = 0.95f;  ///< What is left of a ray after each sample.
  float density = 0;    ///< How far toward the middle a ray reaches, 0..1. At 0 the effect is off.
  float weight = 0.7f;  ///< Of each sample.
  float clamp = 1;      ///< The most light that a ray adds.
  int samples = 16;
};

/// Lets earlier frames linger toward the edges of the screen.
class MotionBlurEffect final : public Component {
 public:
  float amount = 0;  ///< The share of the last frame that stays, 0..1.
};

}  // namespace tavix
