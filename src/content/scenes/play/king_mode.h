// The King mode's pieces of the open world: the crown with its pillar, the arrow toward it, the match HUD with its
// ranking, countdown and clock, and the end screen.
#pragma once

namespace tavix {
class Node;
}

namespace tavix::content {

/// The groups of points of a map that holds a King match.
inline constexpr const char* KingSpawnPointsGroup = "KingSpawnPoints";
inline constexpr const char* CrownSpawnPointsGroup = "CrownSpawnPoints";

void RegisterKingMode();
/// After the HUD is built, on a map with the two groups.
void AddKingMode(Node& scene);

}  // namespace tavix::content
