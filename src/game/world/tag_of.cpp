/*
 * Gives the collider's own tag, else its rigidbody's; with no body the result is the empty tag.
 */
#include "game/world/tag_of.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace tavix {

const std::string& TagOf(const Collider& collider) {
  if (!collider.node.tag.empty()) return collider.node.tag;
  const Ref<Rigidbody> body = collider.AttachedRigidbody();
  return body ? body->node.tag : collider.node.tag;
}

}  // namespace tavix
