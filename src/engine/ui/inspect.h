// What is on the screen, for tests and scripts. Needs no drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix::engine {

struct VisibleWidget {
  Ref<Node> node;
  std::string name;
  std::string text;  ///< In display order, without markup; empty for all but a text.
  Rect rect;         ///< In window pixels from the bottom left, cut to the masks above it and to the window.
  bool isControl = false;
  /// The node of the control that it is, or is a part of. A touch reaches it when WidgetAt() answers this.
  Ref<Node> control;
};

/// The controls, texts and images of the screen canvases, bottom first, but for those hidden, clear or masked away.
std::vector<VisibleWidget> VisibleWidgets();
/// The node that a touch here would go to: a control's, else that of the graphic in the way. Absent over nothing.
Ref<Node> WidgetAt(Vec2 point);

}  // namespace tavix::engine
