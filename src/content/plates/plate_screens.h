// The plates' screens of the main menu: the player's plates with the plate shop, and the hall of fame.
#pragma once

#include "content/kit/kit.h"

namespace tavix::content {

/// Adds the two panels and the buttons that open them; `covered` hides while either is open.
void BuildPlateScreens(const ui::Parent& screen, Node& covered);

/// Every country's plate side by side, and the plate shop on its own: each hidden until its PlatePanel opens it.
void BuildPlateWall(const ui::Parent& screen);
void BuildShopAlone(const ui::Parent& screen);

}  // namespace tavix::content
