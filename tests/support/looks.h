// What a player sees wrong at a glance: a text that leaves the window, lies over another, has a character that no
// font can draw, shows Arabic unjoined or digits of the other language, and a control that sticks out of the card or
// panel that holds it.
#pragma once

#include <string>

#include "platform/math.h"

namespace tavix {

/// Fails the running test for each such fault on the screen as it is now; `panel` names the screen in the messages.
void ExpectTidyScreen(const std::string& panel, Vec2 window);
/// Only that every label shows Arabic joined, and the digits of the language it is in: one kind on a screen.
void ExpectReadableTexts(const std::string& panel);

}  // namespace tavix
