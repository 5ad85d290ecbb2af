// The main menu's account panels and the player's profile page, each bound to the component that runs it.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class MainMenu;
}  // namespace tavix

namespace tavix::content {

/// Also puts the profile button beside the options button of the title bar.
void BuildAccountPanels(const ui::Parent& screen, MainMenu& menu);

}  // namespace tavix::content
