// The main menu's account panels and the player's profile page, each bound to the component that runs it.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class MainMenu;
class TitleBar;
}  // namespace tavix

namespace tavix::content {

void BuildAccountPanels(const ui::Parent& screen, MainMenu& menu);
/// Beside the options button, shown with the start panel.
void AddProfileButton(TitleBar& bar, MainMenu& menu);
/// The sign-in reminder, over the title bar.
void BuildLoginNotification(const ui::Parent& screen);
/// The garage's small card of the player, in its lower corner while `shownWith` shows.
void BuildPlayerCard(const ui::Parent& garage, Node& shownWith);

}  // namespace tavix::content
