// Canvases as flat lists, bottom first: what painting, touching and inspecting all begin with.
#pragma once

#include <vector>

#include "engine/ui/arrangement.h"
#include "platform/ui/controls.h"

namespace tavix::engine {

/// A rectangle with all that it inherits. Good only until the game's code runs again.
struct Shown : Arranged {
  Rect clip{Vec2(-Infinity), Vec2(Infinity)};  ///< In the canvas's space.
  int order = 0;
  float alpha = 1;
  float light = 0;  ///< From a hovered control.
  Affine pressing;  ///< From a pressed control, applied after `toCanvas`. Touches ignore it.
  bool blocksPointer = true, interactable = true;
  UiRect* control = nullptr;  ///< The nearest with a control on it, here or above.

  /// Cut to the masks.
  Rect Box() const;
  bool TakesTouchAt(Vec2 point) const;
};

using Survey = std::vector<Shown>;

/// Those that are running, in the order they were enabled.
std::vector<Canvas*>& RunningCanvases();
Survey SurveyScreen();
Survey SurveyCanvas(const Canvas& canvas);
/// The topmost that takes a touch there, or null.
const Shown* HitTest(const Survey& survey, Vec2 point);

}  // namespace tavix::engine
