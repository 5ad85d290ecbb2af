// The pictures that the decal studio sticks on a car: one atlas, in the catalogue's order. The first
// `TintableDecals` are white shapes that take the player's tint; the rest keep their own colours.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace tavix::content {

inline constexpr int DecalCount = 48;
inline constexpr int TintableDecals = 36;

/// Made at first use.
TexturePtr DecalAtlas();
/// Where each picture lies in the atlas, in texture coordinates.
std::vector<Rect> DecalRectangles();

}  // namespace tavix::content
