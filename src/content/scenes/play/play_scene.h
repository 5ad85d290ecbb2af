// What every open-world map carries besides its scenery: the play's controller and the HUD.
#pragma once

namespace tavix {
class Node;
namespace ui {
class Parent;
}
}  // namespace tavix

namespace tavix::content {

/// Call after the map is laid out: the controller takes the map's spawn points.
void AddPlayScene(Node& scene);

/// The hints' slots, each growing out of a "!" at its place on the HUD, and their schedule. A HUD without slow
/// motion has no slot for its hint.
void BuildHints(const ui::Parent& screen, Node& holder, bool slowMotion);

}  // namespace tavix::content
