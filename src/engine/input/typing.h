// The keyboard as a text field sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"

namespace tavix::engine {

/// Typed or pasted text, or else one press or repeat of a key.
struct Keystroke {
  std::string text;
  Key key = Key::None;
};

/// While on, the game sees no keys. A key that is down when it goes off stays hidden until it is released.
void SetTyping(bool typing);
/// Hands a key that a text field has seen go down on to the game, as pressed in the next frame.
void PassKey(Key key);
/// This frame's keystrokes, in order.
const std::vector<Keystroke>& Keystrokes();

}  // namespace tavix::engine
