// The drone garage of the main menu: the showroom's arrows and buttons, the modification tab, the bill and their
// pop-ups. The drones themselves stand in the showroom, at the stands it hands over.
#pragma once

#include <array>

#include "content/kit/kit.h"

namespace tavix {
class DroneTab;
}  // namespace tavix

namespace tavix::content {

/// `garagePanel` is the car garage that leads here and that the way back returns to.
DroneTab& BuildDronePanel(const ui::Parent& screen, const std::array<Ref<Node>, 4>& stands,
                          const Ref<Node>& garagePanel);

}  // namespace tavix::content
