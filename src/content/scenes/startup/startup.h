// The scenes and pieces that carry the player from the logos to the main menu.
#pragma once

#include "platform/texture.h"

namespace tavix {
class Node;
}

namespace tavix::content {

/// The logo scene and the splash scene, which must be the first two registered, and the waiting panel.
void RegisterStartup();

void RegisterLogoScene();
void RegisterWaitingPanel();

/// The loading overlay, kept across scenes once it wakes.
void AddLoadingOverlay(Node& scene);
/// The splash's tips holder, filled from tables/tips.txt. It must wake before the overlay.
void AddTips(Node& scene);

/// The city at dusk, seen from the places that the game is played in. `view` picks one of BackdropCount.
inline constexpr int BackdropCount = 4;
TexturePtr PaintBackdrop(int view);

}  // namespace tavix::content
