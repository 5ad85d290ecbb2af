// The lit showroom behind the main menu: a turntable with the player's car, the drone stands and the wardrobe.
#pragma once

#include <array>
#include <string>

#include "platform/node.h"

namespace tavix {
class Garage;
}  // namespace tavix

namespace tavix::content {

/// With the camera and the garage's stand. `carName` is a catalogue name; an unknown one shows the first car until the
/// garage puts a car of the player's on the stand.
Garage& BuildShowroom(Node& scene, const std::string& carName);
/// The four places, along the back wall, where the drone garage stands its drones.
std::array<Ref<Node>, 4> DroneStands(Node& scene);

}  // namespace tavix::content
