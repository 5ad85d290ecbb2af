// The store and what opens from it: product tiles, the way to pay, the carrier-billing dialogs and the offers pop-up.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class MainMenu;
}

namespace tavix::content {

void BuildStore(const ui::Parent& screen, MainMenu& menu);
void BuildOffersPopup(const ui::Parent& screen, MainMenu& menu);
/// The daily gifts: a free one, then one for each video.
void BuildDailyGifts(const ui::Parent& screen, MainMenu& menu);
/// The sliding offer of a blue coin for a video, on the start panel's free left side.
void BuildWatchAdPrompt(Node& startPanel);
/// The server's discount, as a badge on a button that opens the store.
void AddDiscountBadge(const ui::Piece<tavix::Button>& storeButton);
/// Why the game would like to track the player, before the device asks.
void BuildTrackingPrompt(const ui::Parent& screen, MainMenu& menu);
/// The desktop store's sheet, made once for the whole run.
void RegisterTestPurchaseSheet();

}  // namespace tavix::content
