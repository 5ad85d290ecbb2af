// The news pop-up over the main menu.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class Canvas;
class MainMenu;
}  // namespace tavix

namespace tavix::content {

/// Its own canvas above `menuCanvas`, which it switches off while it shows.
void BuildNewsPopup(Node& scene, Canvas& menuCanvas, MainMenu& menu);
/// The inbox of the operator's messages, and its button beside the plates' on the start panel.
void BuildInbox(const ui::Parent& screen, MainMenu& menu);

}  // namespace tavix::content
