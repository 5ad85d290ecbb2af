// The lit showroom behind the main menu: a turntable with the player's car, the drone stands and the wardrobe.
#pragma once

#include <string>

namespace tavix {
class Node;
}

namespace tavix::content {

/// With the camera. `carName` is a catalogue name; an unknown one shows the first car.
void BuildShowroom(Node& scene, const std::string& carName);

}  // namespace tavix::content
