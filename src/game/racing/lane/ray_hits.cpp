/*
 * Gathers the hits along a ray by casting again from just past each one, at most eight times, and
 * finds a node's ancestors by walking up its parents.
 */
#include "game/racing/lane/ray_hits.h"

namespace tavix {

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float length, LayerMask mask) {
  std::vector<RaycastHit> hits;
  const Vec3 along = glm::normalize(direction);
  float travelled = 0;
  for (int i = 0; i < 8 && travelled < length; ++i) {
    const auto hit = Physics::Raycast(origin + along * travelled, along, length - travelled, mask);
    if (!hit) break;
    RaycastHit found = *hit;
    // Each cast measures from its own start: a hit 3 into a cast begun at 10.05 lies at 13.05.
    found.distance += travelled;
    hits.push_back(found);
    travelled = found.distance + 0.05f;
  }
  return hits;
}

bool Within(const Node& node, const Node& ancestor) {
  for (const Node* at = &node; at; at = at->Parent().Get())
    if (at == &ancestor) return true;
  return false;
}

}  // namespace tavix
