// Particles, trails, flares and blob shadows, as the four-cornered pieces that draw them.
#pragma once

#include <array>
#include <vector>

#include "engine/render/view.h"
#include "platform/texture.h"

namespace tavix::engine {

struct SpriteVertex {
  Vec3 position;
  Vec2 uv;
  Color32 color;
  /// How much the scene lights it, how much it covers what is behind (a glow does not), and how far above its floor it
  /// is (it has faded out at 0 and is whole from 1).
  Vec3 look;
};

struct Sprite {
  std::array<SpriteVertex, 4> corners;
  const TexturePtr* texture = nullptr;  ///< Null for the atlas.
  int order = 0;                        ///< As a material's.
  float distance = 0;
};

/// Adds all that show in the view.
void CollectSprites(const View& view, std::vector<Sprite>& sprites);

}  // namespace tavix::engine
