// From SDL's events to the engine's input.
#pragma once

#include <optional>
#include <string>

#include "engine/input/feed.h"

namespace tavix::engine {

/// Empties SDL's queue into the feed. Closing the window quits; losing focus is not a pause.
void PumpEvents(InputFeed& feed);

/// By SDL's name for it, as in "Left Shift". Key::None for a key that the game has no use for; nothing for no key.
std::optional<Key> KeyNamed(const std::string& name);

}  // namespace tavix::engine
