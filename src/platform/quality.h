// How much the renderer spends on a frame.
#pragma once

namespace tavix {

class Quality {
 public:
  enum class Level {
    Low,     ///< No sun shadows, short draw distances, thin smoke.
    Medium,  ///< Sun shadows and smoothed edges.
    High,    ///< Finer and farther shadows, multisampling, sharp textures at a slant, image effects.
  };

  static Level Current();
  static void Set(Level level);

  /// Multisampling over the level's own smoothing: 2, 4 or 8 samples smooth every edge whatever the level; 0, as at
  /// the start, leaves the level's own.
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
};

}  // namespace tavix
