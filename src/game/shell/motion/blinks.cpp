/*
 * Runs alpha tweens on graphics: two that repeat by themselves, and one that follows presses on
 * its control.
 */
#include "game/shell/motion/blinks.h"

#include "platform/tween.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

constexpr float Pressed = 0.9f, Resting = 0.4f;

}  // namespace

void FadeAuto::OnStart() {
  if (!graphicComponent) graphicComponent = Find<Graphic>();
  if (graphicComponent) FadeTo(0);
}

// Each fade starts its opposite when it ends: 0 is followed by 1 - 0 = 1, and 1 by 0.
void FadeAuto::FadeTo(float alpha) {
  Animate(graphicComponent->color.a).To(alpha, 1).With(Ease::Linear).Then([this, alpha] { FadeTo(1 - alpha); });
}

void Glow::OnStart() {
  const Ref<Image> image = Find<Image>();
  if (!image) return;
  Animate(image->color.a).To(0, fadeTime).With(Ease::InOutSine).Loop(Forever, LoopMode::Yoyo);
}

void FadeUIButton::OnStart() {
  if (!image) image = Find<Image>();
  if (!image) return;
  image->color.a = Pressed;
  // The button stays clear for five seconds after it appears, then takes two to grow faint.
  // Without a control on the node, that is its only fade.
  FadeTo(Resting, 2, 5);
  if (const Ref<Control> control = Find<Control>()) {
    control->onPress.Subscribe(this, [this](const Pointer&) { FadeTo(Pressed, 0.2f); });
    control->onRelease.Subscribe(this, [this](const Pointer&) { FadeTo(Resting, 0.2f); });
  }
}

void FadeUIButton::FadeTo(float alpha, float seconds, float delay) {
  Animate(image->color.a).To(alpha, seconds).With(Ease::OutSine).After(delay);
}

}  // namespace tavix
