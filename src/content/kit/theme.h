// A Gulf city at dusk: dark glass over a live scene, one warm accent. Lengths are canvas units on an 8 unit grid.
#pragma once

#include "platform/color.h"

namespace tavix::ui {

namespace Theme {
inline constexpr Color Panel = Color::Hex(0x10141C, 0.88f);
inline constexpr Color Raised = Color::Hex(0x1B2230);
inline constexpr Color Sunken = Color::Hex(0x0A0D13);
inline constexpr Color Line = Color::Hex(0x2E3A4E);
inline constexpr Color Text = Color::Hex(0xF4F1EA);
inline constexpr Color QuietText = Color::Hex(0x9AA6B8);
inline constexpr Color Accent = Color::Hex(0xF26522);
inline constexpr Color Coins = Color::Hex(0xFFA600);
inline constexpr Color BlueCoins = Color::Hex(0x0090FF);
inline constexpr Color Good = Color::Hex(0x3DDC84);
inline constexpr Color Bad = Color::Hex(0xFF4D4D);

inline constexpr float Gap = 8;
inline constexpr float Margin = 24;
inline constexpr float Corner = 10;
inline constexpr float Round = 1e4f;  ///< A corner radius that makes a pill or a circle.
inline constexpr float TouchSize = 56;
/// From one round button of a row along an edge to the next: the drive's top right row holds the way out, the
/// options, the chat and the microphone, in that order from the corner.
inline constexpr float RowStep = TouchSize + 16;
}  // namespace Theme

/// A kind of label.
struct Type {
  float size;
  bool bold = false;
  Color color = Theme::Text;

  constexpr Type In(Color other) const { return {size, bold, other}; }
};

inline constexpr Type Small{18, false, Theme::QuietText};
inline constexpr Type Body{22};
inline constexpr Type Strong{22, true};
inline constexpr Type Heading{30, true};
inline constexpr Type Display{48, true};

/// A kind of button. A screen has one primary.
enum Look { Primary, Secondary, Danger, Bare };

// Points of a parent to hang from.
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Middle{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

}  // namespace tavix::ui
