/*
 * Brings up the gauges when the scene opens and runs the start lights when StartGame is called.
 * The first routine hides the gauges and texts and fades in the speed readouts, but leaves the
 * controls and the nitro text hidden for the second to reveal with green. The run ends by setting
 * the drag race's start flag.
 */
#include "game/racing/drag/start_dr_race.h"

#include "game/racing/drag/drag_race.h"
#include "platform/tween.h"

namespace tavix {
namespace {

Color WithAlpha(Color color, float alpha) { return color.a = alpha, color; }

}  // namespace

void StartDRRace::OnStart() { StartRoutine(ShowGauges()); }

Routine StartDRRace::ShowGauges() {
  for (const Ref<CanvasGroup>& group : {speedometer, controls}) {
    if (!group) continue;
    group->node.SetLocalScale(Vec3(0.9f));
    group->alpha = 0;
  }
  // All four texts share the nitro text's colour, or white without one.
  const Color textColor = nitro ? nitro->color : Color{1, 1, 1, 1};
  for (const Ref<Text>& text : {nitro, speed, kmh, gear}) {
    if (text) text->color = WithAlpha(textColor, 0);
  }
  for (const Ref<Image>& light : {red, yellow, green}) {
    if (light) light->color.a = 0.3f;  // Each lamp keeps its own colour.
  }
  co_await Seconds(1.5f);
  if (blackStrip) {
    blackStrip->node.SetActive(true);
    Animate(blackStrip->color.a).To(0.5f, 0.2f).With(Ease::OutSine);
  }
  if (speedometer) {
    Animate(LocalScaleOf(speedometer->node)).To(Vec3(1), 0.15f).With(Ease::OutSine);
    Animate(speedometer->alpha).To(1, 0.15f).With(Ease::OutSine);
  }
  if (speed) Animate(speed->color.a).To(1, 0.15f).With(Ease::OutSine).After(0.1f);
  if (kmh) Animate(kmh->color.a).To(1, 0.15f).With(Ease::OutSine).After(0.15f);
  if (gear) Animate(gear->color.a).To(1, 0.15f).With(Ease::OutSine).After(0.1f);
}

void StartDRRace::StartGame() { StartRoutine(Lights()); }

Routine StartDRRace::Lights() {
  co_await Seconds(1);
  if (red) Animate(red->color.a).To(1, 0.2f).With(Ease::OutSine);
  co_await Seconds(1);
  if (yellow) Animate(yellow->color.a).To(1, 0.2f).With(Ease::OutSine);
  co_await Seconds(1);
  if (green) Animate(green->color.a).To(1, 0.2f).With(Ease::OutSine);
  if (controls) {
    Animate(LocalScaleOf(controls->node)).To(Vec3(1), 0.15f).With(Ease::OutSine);
    Animate(controls->alpha).To(1, 0.15f).With(Ease::OutSine);
  }
  if (nitro) Animate(nitro->color.a).To(1, 0.15f).With(Ease::OutSine).After(0.1f);
  co_await Seconds(1);
  for (const Ref<Image>& light : {red, yellow, green}) {
    if (light) Animate(light->color.a).To(0, 0.1f).With(Ease::OutSine);
  }
  if (blackStrip) {
    // The strip is switched off after its fade through a reference of its own, so the callback
    // does not need this component to be alive.
    const Ref<Image> strip = blackStrip;
    Animate(blackStrip->color.a).To(0, 0.1f).With(Ease::OutSine).After(0.05f).Then([strip] {
      if (strip) strip->node.SetActive(false);
    });
  }
  // Four waits of 1 s lie before this line, so the race opens while the lamps are still fading
  // out.
  if (DragRace::Instance) DragRace::Instance->gameStart = true;
}

}  // namespace tavix
