// What each quality level may spend. The figures are set for a software rasteriser at 1280x720.
#pragma once

#include "platform/math.h"
#include "platform/quality.h"

namespace tavix::engine {

/// The order of components that note where their node ended the frame.
inline constexpr int AfterAllMovement = 10000;

enum class Smoothing { None, Filter, Multisample };

struct Budget {
  float reach;           ///< Scales draw distances and detail levels.
  float minPixels;       ///< What would be smaller across is skipped.
  int shadowSize;        ///< Texels across a shadow map; 0 for no shadows.
  float shadowRadius;    ///< Metres that get fine shadows.
  float faintestShadow;  ///< Below this intensity times strength, as under the moon, the sun casts none.
  bool softShadows;
  float smokeScreens;  ///< How many times over particles may cover the screen before they are thinned.
  Smoothing smoothing;
  int anisotropy;
  bool imageEffects;
  /// Metres out to which standing things that have no draw distance of their own, such as the city's blocks, are
  /// drawn. What casts no shadow, as the ground and the skyline, is drawn at any distance.
  float standingReach;

  static const Budget& Current() {
    static constexpr Budget Levels[] = {
        {0.55f, 6, 0, 0, 0, false, 1.5f, Smoothing::None, 1, false, 450},
        {0.8f, 6, 1024, 36, 0.2f, false, 3, Smoothing::Filter, 1, false, Infinity},
        {1, 2, 2048, 56, 0, true, 8, Smoothing::Multisample, 8, true, Infinity},
    };
    return Levels[static_cast<int>(Quality::Current())];
  }
};

}  // namespace tavix::engine
