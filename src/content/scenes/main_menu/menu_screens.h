// The main menu's panels, on one canvas, each bound to the component that runs it.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class GameMenus;
class MainMenu;
class Options;
class TitleBar;
}  // namespace tavix

namespace tavix::content {

TitleBar& BuildTitleBar(const ui::Parent& screen, MainMenu& menu);
/// `owned`: whether the car on show is the one that the player would play.
Node& BuildStartPanel(const ui::Parent& screen, MainMenu& menu, const std::string& carName, bool owned);
GameMenus& BuildPlayPanel(const ui::Parent& screen);
Options& BuildOptionsPanel(const ui::Parent& screen);
/// Shown after an interstitial, when the server asks for it. Its buy button belongs to the store.
void BuildRemoveAdsPopup(const ui::Parent& screen, MainMenu& menu);
/// What the back key asks with nothing left to close.
void BuildQuitQuestion(const ui::Parent& screen, MainMenu& menu);
/// The game's pages on the social networks.
void BuildSocialMediaPanel(const ui::Parent& screen, MainMenu& menu);

}  // namespace tavix::content
