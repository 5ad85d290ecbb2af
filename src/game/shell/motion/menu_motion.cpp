/*
 * Listens to the dashboard above it for menus opening and closing, and tweens a position or an
 * alpha in answer. Both components subscribe on waking and ignore the menu on the other side.
 * Without a dashboard among their parents they stay as they are.
 */
#include "game/shell/motion/menu_motion.h"

#include "game/playscene/hud/car_dashboard.h"
#include "platform/tween.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace tavix {

void Move::OnWake() {
  if (!recTr) recTr = Find<UiRect>();
  // The resting place is measured here, so a startPos set beforehand is overwritten if there is a
  // rectangle to move.
  if (UiRect* moved = Moved()) startPos = moved->position;
  if (const Ref<CarDashboard> hud = FindInParents<CarDashboard>()) {
    hud->openMenuDelegate.Subscribe(this, &Move::Opened);
    hud->closeMenuDelegate.Subscribe(this, &Move::Closed);
  }
}

UiRect* Move::Moved() const {
  if (isETC) return button ? button->node.Find<UiRect>().Get() : nullptr;
  return recTr.Get();
}

// The piece is put at startPos at once, before the delay, so that each slide covers the full way
// even if the last one was cut short. Opening waits endDelay and closing waits startDelay; Fade
// uses the two the other way round.
void Move::Opened(bool isRight) {
  UiRect* moved = Moved();
  if (isRight != isRightMenu || !moved) return;
  moved->position = startPos;
  Animate(moved->position).To(endPos, duration).With(easeType).After(endDelay);
}

void Move::Closed(bool isRight) {
  UiRect* moved = Moved();
  if (isRight != isRightMenu || !moved) return;
  moved->position = endPos;
  Animate(moved->position).To(startPos, duration).With(easeType).After(startDelay);
}

void Fade::OnWake() {
  if (!image) image = Find<Image>();
  if (!text) text = Find<Text>();
  if (!carDashboard) carDashboard = FindInParents<CarDashboard>();
  if (!carDashboard) return;
  carDashboard->openMenuDelegate.Subscribe(this, [this](bool isRight) {
    if (isRight == isRightMenu) FadeTo(0, startDelay);
  });
  carDashboard->closeMenuDelegate.Subscribe(this, [this](bool isRight) {
    if (isRight == isRightMenu) FadeTo(1, endDelay);
  });
}

void Fade::FadeTo(float alpha, float delay) {
  // The image wins when both are there.
  Graphic* faded = image ? static_cast<Graphic*>(image.Get()) : text.Get();
  if (!faded) return;
  Animate(faded->color.a).To(alpha, duration).With(easeType).After(delay);
}

}  // namespace tavix
