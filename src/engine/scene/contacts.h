// How the physics world reaches the components' contact callbacks.
#pragma once

#include "platform/node.h"

namespace tavix::engine {

enum class ContactPhase { Enter, Stay, Exit };

/// Tells each woken component on `node`. They may destroy anything, but no memory is freed before the frame's end.
void SendCollision(Node& node, ContactPhase phase, const Collision& collision);
void SendTrigger(Node& node, ContactPhase phase, Collider& other);

}  // namespace tavix::engine
