// The garage's decal studio: the catalogue and the placed decals on the tab's card, and over the view of the car the
// handle with its held controls, the tutorial and the pop-up for a car that has no room for another decal.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class Garage;
}

namespace tavix::content {

/// Fills the garage's decal tab `card`; what lies over the car goes on `overlay`, and `tabBar` hides during the
/// tutorial.
void BuildDecalTab(const ui::Stack& card, const ui::Parent& overlay, Garage& garage, Node& tabBar);

}  // namespace tavix::content
