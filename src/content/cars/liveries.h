// Pictures that lie over a car's paint, which shows where they are clear. A paint texture is twice as wide as it is
// high and serves both sides: its top third is the view from above, from the centre line outward, and the rest is the
// view from the side, with the nose at the left and both ends unfolded.
#pragma once

#include "content/cars/car_table.h"
#include "platform/texture.h"

namespace tavix::content {

inline constexpr int StickerCount = 16;

/// Where a point of the paint lies in its texture.
Vec2 PaintUv(const CarDesign& design, Vec3 position, Vec3 faceNormal);

/// The skin of a "Skin_" or "Premium_" car, or a police car's markings; null for any other. Made at first use.
TexturePtr LiveryTexture(const CarSpec& car);
/// A pattern that tiles over any car, numbered from 0. Made at first use.
TexturePtr StickerTexture(int sticker);

}  // namespace tavix::content
