// Paints an object's renderer in one of a few signal colours, for a scene's own buttons or events to call.
#pragma once

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class ChangeColor : public Component {
 public:
  /// 1 cyan, 2 green, 3 red, anything else white.
  static Color ColourOf(int to);
  /// On this object's renderer alone.
  void ChangeColorTo(int to);
};

}  // namespace tavix
