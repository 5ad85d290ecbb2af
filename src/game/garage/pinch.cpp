#include "game/garage/pinch.h"

#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/touch_controls.h"

namespace tavix {

std::optional<float> TwoFingerSpread() {
  const auto& touches = Input::Touches();
  if (touches.size() != 2) return std::nullopt;
  return Length(touches[0].position - touches[1].position);
}

float PinchChange(float pinchDist, float spread, float speed, int invert) {
  if (pinchDist == 0) return 0;
  return speed * ((pinchDist - spread) * 0.01f) * static_cast<float>(invert);
}

float WheelPinchChange(float speed, int invert) {
  constexpr float NotchPixels = 10;
  const float notches = Input::Pinch();
  if (notches == 0) return 0;
  // Over a list or a panel the wheel scrolls that instead; over the view of the showroom it zooms.
  if (const Ref<Node> under = UiNodeAt(Input::Pointer()); under && !under->Find<DragPad>()) return 0;
  constexpr float Base = 100;
  return PinchChange(Base, Base + notches * NotchPixels, speed, invert);
}

}  // namespace tavix
