#include "game/shell/motion/rotate.h"

#include "platform/random.h"
#include "platform/tween.h"

namespace tavix {

void Rotate::OnStart() {
  if (isBalloon) {
    clockwise = Random().Range(0, 2) == 0;
    speed = Random().Range(0.05f, 0.15f);
  }
  if (!uiObject) return;
  if (clockwise) endValue = -endValue;
  HalfTurn(0);
}

void Rotate::HalfTurn(float from) {
  // Turning about the facing axis, which for a widget is its z; each leg goes the short way.
  const float to = from == 0 ? endValue : 2 * endValue;
  node.SetLocalRotation(Euler(0, 0, from));
  Animate<float>(from, [this](float angle) { node.SetLocalRotation(Euler(0, 0, angle)); })
      .To(to, duration)
      .With(Ease::Linear)
      .Then([this, to] { HalfTurn(to == endValue ? endValue : 0); });
}

void Rotate::OnUpdate() {
  const float step = clockwise ? speed : -speed;
  if (!uiObject) node.SetLocalRotation(node.LocalRotation() * Euler(0, step, 0));
  if (isBalloon) node.SetLocalRotation(node.LocalRotation() * Euler(0, 0, step));
}

}  // namespace tavix
