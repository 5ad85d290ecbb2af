// The roadside things that a car knocks flying and that come back when nobody looks: cones, signs and lamp posts.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/node.h"

namespace tavix::content {

enum class PropKind { Cone, Sign, LampPost };

/// One prop standing at `foot` (x, z), under the scene's "Props".
Node& Prop(Node& scene, PropKind kind, Vec2 foot, float yaw = 0);
/// A row of cones from `a` to `b`, one every `every` metres.
void ConeRow(Node& scene, Vec2 a, Vec2 b, float every = 3);
/// Road reflectors from `a` to `b`, one every `every` metres, under the scene's "Reflectors".
void ReflectorRow(Node& scene, Vec2 a, Vec2 b, float every = 24);

}  // namespace tavix::content
