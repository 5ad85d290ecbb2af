// The open-world maps, each entered as a scene: "OpenWorld", "Airport", "Desert" and "Tafjeer".
#pragma once

#include <string_view>

namespace tavix {
class Node;
}

namespace tavix::content {

struct MapStyle;

/// The look of a map by its scene's name, the drag strip "DR_City" too: its lighting by day and by night, its ground
/// and its horizon. The city's for a name it does not know.
const MapStyle& StyleOf(std::string_view map);

void BuildOpenWorld(Node& scene);
void BuildAirport(Node& scene);
void BuildDesert(Node& scene);
void BuildTafjeer(Node& scene);
void RegisterMaps();

}  // namespace tavix::content
