// The materials that car models are drawn with, and whole cars that only stand there.
#pragma once

#include <vector>

#include "content/cars/car_table.h"
#include "platform/material.h"

namespace tavix {
class Node;
}

namespace tavix::content {

/// A new material in the car's stock colour, wearing its livery if it has one.
MaterialPtr StockPaint(const CarSpec& car);
/// A new one.
MaterialPtr WindowMaterial();
/// Shared by all cars.
const std::vector<MaterialPtr>& TrimMaterials();
/// Shared by all cars. It is additive, so a darker copy dims a lamp.
const MaterialPtr& GlowMaterial();
/// For a far model. Set the last to null where the car has wheels of its own.
std::vector<MaterialPtr> FarMaterials(MaterialPtr paint);

/// A stock car with no behaviour and no collider, for store pictures and displays.
Node& AddDisplayCar(Node& parent, const CarSpec& car);

}  // namespace tavix::content
