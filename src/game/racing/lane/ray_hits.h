// Ray and hierarchy helpers shared by the lane race's cars and its traffic.
#pragma once

#include <vector>

#include "platform/physics.h"

namespace tavix {

/// Every hit along the ray, nearest first: each cast starts past the last thing it met.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float length, LayerMask mask = Physics::DefaultCasts);

/// `node` is `ancestor` or lies under it.
bool Within(const Node& node, const Node& ancestor);

}  // namespace tavix
