// The play menu's online panels: the lobby with its rooms, the room panel that sets a room up and then waits in it,
// and the pictures of the maps.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class GameMenus;
}

namespace tavix::content {

/// Under the play panel's root, beside the panels that it already holds.
void BuildRoomPanels(const ui::Parent& root, GameMenus& menus);

}  // namespace tavix::content
