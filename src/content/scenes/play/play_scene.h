// What every open-world map carries besides its scenery: the play's controller and the HUD.
#pragma once

namespace tavix {
class Node;
}

namespace tavix::content {

/// Call after the map is laid out: the controller takes the map's spawn points.
void AddPlayScene(Node& scene);

}  // namespace tavix::content
