// The lit showroom behind the main menu: a turntable with the player's car, the drone stands and the wardrobe.
#pragma once

#include <array>
#include <string>

#include "platform/math.h"
#include "platform/node.h"

namespace tavix {
class Garage;
}  // namespace tavix

namespace tavix::content {

/// The top of the turntable, where the cars and the wardrobe stand, metres above the showroom's floor.
inline constexpr float DeckTop = 0.06f;
/// The garage camera's home pivot: ahead of the car and to its right, so that the car stands back from the menus'
/// edges in every view taken from it. The wardrobe stands under it.
inline constexpr Vec3 CameraHome{0.6f, 0.7f, 1.2f};

/// With the camera and the garage's stand. `carName` is a catalogue name; an unknown one shows the first car until the
/// garage puts a car of the player's on the stand.
Garage& BuildShowroom(Node& scene, const std::string& carName);
/// The four places, along the back wall, where the drone garage stands its drones.
std::array<Ref<Node>, 4> DroneStands(Node& scene);

}  // namespace tavix::content
