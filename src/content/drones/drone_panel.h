// The open world's drone controls: the launch button, the flight panel with its two sticks and its way back to the
// car, the on-board overlay with zoom and pitch, and the drone camera.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class CarDashboard;
}

namespace tavix::content {

/// `carUI` is what the panel hides while the drone flies.
void BuildDronePanel(Node& scene, const ui::Parent& screen, CarDashboard& hud, Node& carUI);

}  // namespace tavix::content
