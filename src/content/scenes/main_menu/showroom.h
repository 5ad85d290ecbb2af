// The lit showroom behind the main menu: a turntable with the player's car, the drone stands and the wardrobe.
#pragma once

#include <string>

namespace tavix {
class Garage;
class Node;
}  // namespace tavix

namespace tavix::content {

/// With the camera and the garage's stand. `carName` is a catalogue name; an unknown one shows the first car until the
/// garage puts a car of the player's on the stand.
Garage& BuildShowroom(Node& scene, const std::string& carName);

}  // namespace tavix::content
