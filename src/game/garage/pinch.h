// Two fingers that zoom the garage's camera, and the mouse wheel that stands in for them on a desktop.
#pragma once

#include <optional>

namespace tavix {

/// Pixels between the two fingers, while exactly two touch the screen.
std::optional<float> TwoFingerSpread();

/// One frame's change of a pinched value: the fingers moved from `pinchDist` to `spread` pixels apart. A first frame,
/// with `pinchDist` 0, only records the spread. Spreading them lowers the value, by `speed` per 100 pixels.
float PinchChange(float pinchDist, float spread, float speed, int invert = 1);

/// The same for this frame's turn of the mouse wheel over the garage view: a notch spreads the fingers by 10 pixels.
float WheelPinchChange(float speed, int invert = 1);

}  // namespace tavix
