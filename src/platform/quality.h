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
};

}  // namespace tavix
