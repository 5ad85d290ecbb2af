// The collectible event's animals, and the spawner and spawn areas that a map carries for them.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/node.h"

namespace tavix::content {

/// The spawner under "EventObjectsSpawner", with a flat spawn area at each of `areas` (x, z) under "EventSpawnPoints".
/// Each area stands `height` metres up, above whatever ground it looks down on.
void AddEventSpawner(Node& scene, const std::vector<Vec2>& areas, float offsets = 20, float height = 30);
/// Points every `spacing` metres along the lines x = k * pitch and z = k * pitch that run from -half to half.
std::vector<Vec2> AlongGrid(float half, float pitch, float spacing);
/// Points every `spacing` metres over the rectangle from `min` to `max`.
std::vector<Vec2> Across(Vec2 min, Vec2 max, float spacing);

}  // namespace tavix::content
