// The open-world maps, each entered as a scene: "OpenWorld", "Airport", "Desert" and "Tafjeer".
#pragma once

namespace tavix {
class Node;
}

namespace tavix::content {

void BuildOpenWorld(Node& scene);
void BuildAirport(Node& scene);
void BuildDesert(Node& scene);
void BuildTafjeer(Node& scene);
void RegisterMaps();

}  // namespace tavix::content
