// Touches, keys and tilt, as they stand this frame. Positions are window pixels from the bottom left.
// On a desktop the mouse is one touch, its wheel a pinch, and the arrow keys stand in for tilt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tavix {

/// Keys by their place on the keyboard, so WASD drives on an Arabic layout too.
// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Enter, Escape, Backspace, Tab, Space, Delete, Home, End,
  Left, Right, Up, Down, Shift, Ctrl,
  Count
};
// clang-format on

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };

  int id = 0;
  Phase phase = Phase::Began;
  Vec2 position;
  Vec2 delta;  ///< Since the last frame.
};

class Input {
 public:
  // While a text field has focus it takes every key, and these three answer false.
  static bool IsHeld(Key key);
  static bool WasPressed(Key key);
  static bool WasReleased(Key key);

  /// A touch is seen to begin and to end on different frames, however short it was.
  static const std::vector<Touch>& Touches();
  /// Where the mouse is, pressed or not.
  static Vec2 Pointer();
  /// Notches of the wheel this frame; positive spreads the fingers.
  static float Pinch();
  /// The device's lean in g: x is positive to the right.
  static Vec3 Tilt();

  /// A named axis or button, as the on-screen controls last set it. 0 or false when none has.
  static float Axis(std::string_view name);
  static void SetAxis(std::string_view name, float value);
  static bool IsButtonHeld(std::string_view name);
  static bool WasButtonPressed(std::string_view name);
  static bool WasButtonReleased(std::string_view name);
  static void SetButton(std::string_view name, bool held);
};

/// The window.
class Screen {
 public:
  /// How the device is held; a desktop that does not say reads Unknown.
  enum class Orientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

  static Vec2 Size();
  static Orientation CurrentOrientation();
  /// The part that no cut-out covers.
  static Rect SafeArea();
};

}  // namespace tavix
