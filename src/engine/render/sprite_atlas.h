// The built-in pictures of smoke, glows and shadows, in one texture. They are white; their shape is in the alpha.
#pragma once

#include "platform/math.h"
#include "platform/texture.h"

namespace tavix::engine {

enum class AtlasCell { PuffA, PuffB, PuffC, Dot, Glow, Star, Streak, Blob, Halo, Count };

TexturePtr MakeSpriteAtlas();
/// In texture coordinates.
Rect AreaOf(AtlasCell cell);

}  // namespace tavix::engine
