// The plates' screens: the garage's plate tab with the plate shop, and the main menu's hall of fame.
#pragma once

#include "content/kit/kit.h"

namespace tavix::content {

/// Fills the garage's plate tab `card`; the plate shop and the pop-ups go on `overlay`, and `tabBar` hides while the
/// shop is open.
void BuildPlateTab(const ui::Stack& card, const ui::Parent& overlay, Node& tabBar);

/// Adds the hall of fame and the button that opens it; `covered` hides while it is open.
void BuildHallOfFameScreen(const ui::Parent& screen, Node& covered);

/// Every country's plate side by side, and the plate shop on its own: each hidden until its PlatePanel opens it.
void BuildPlateWall(const ui::Parent& screen);
void BuildShopAlone(const ui::Parent& screen);

}  // namespace tavix::content
