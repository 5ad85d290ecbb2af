// What a player sees wrong at a glance: a text that leaves the window, lies over another or has a character that no
// font can draw, and a control that sticks out of the card or panel that holds it.
#pragma once

#include <string>

#include "platform/math.h"

namespace tavix {

/// Fails the running test for each such fault on the screen as it is now; `panel` names the screen in the messages.
void ExpectTidyScreen(const std::string& panel, Vec2 window);

}  // namespace tavix
