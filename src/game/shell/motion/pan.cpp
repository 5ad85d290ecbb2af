#include "game/shell/motion/pan.h"

#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui/rect.h"

namespace tavix {

// Starts an endless chain of tweens in which the end of each leg begins the opposite one.
void Pan::OnStart() {
  if (!recTr) recTr = Find<UiRect>();
  if (recTr) {
    startValue = recTr->position;
  } else {
    startV3 = node.LocalPosition();
  }
  Leg(true);
}

// Called once for each leg, so a random duration differs from leg to leg.
float Pan::LegSeconds() const {
  if (randomDuration) return static_cast<float>(recTr ? Random().Range(5, 10) : Random().Range(15, 20));
  return duration > 0 ? duration : 1;
}

// Each leg first sets its exact starting point, so small errors don't add up. The way back begins
// after a quarter of a second's rest.
void Pan::Leg(bool outward) {
  const float seconds = LegSeconds();
  const float delay = outward ? 0 : 0.25f;
  const auto next = [this, outward] { Leg(!outward); };
  if (recTr) {
    recTr->position = outward ? startValue : endValue;
    Animate(recTr->position).To(outward ? endValue : startValue, seconds).With(easeType).After(delay).Then(next);
  } else {
    node.SetLocalPosition(outward ? startV3 : endV3);
    Animate<Vec3>(node.LocalPosition(), [this](Vec3 at) { node.SetLocalPosition(at); })
        .To(outward ? endV3 : startV3, seconds)
        .With(easeType)
        .After(delay)
        .Then(next);
  }
}

// Measured from where the node is now: at height 10, a rise of -2 gives an end at 8. A widget
// moves by endValue, so this doesn't affect it.
void Pan::SetEndValue() {
  const float rise = Random().Range(1.f, 3.f) * (Random().Range(0, 2) == 0 ? 1.f : -1.f);
  endV3 = node.LocalPosition() + Axis::Up * rise;
}

}  // namespace tavix
