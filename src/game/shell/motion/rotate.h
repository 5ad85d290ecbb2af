// Spins what it is on for ever: a widget in half turns, anything else a little every frame, a balloon also
// rolling and at a speed of its own.
#pragma once

#include "platform/node.h"

namespace tavix {

class Rotate : public Component {
 public:
  bool clockwise = false;
  bool uiObject = true;
  float speed = 0.5f;  ///< Degrees a frame.
  float duration = 5;  ///< Seconds a half turn, for a widget.
  bool isBalloon = false;
  float endValue = 180;  ///< Degrees.

 private:
  void OnStart() override;
  void OnUpdate() override;
  void HalfTurn(float from);
};

}  // namespace tavix
