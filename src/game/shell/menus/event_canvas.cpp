/*
 * Runs a two-slide pop-up that resets itself at each showing. Show() puts the first slide in
 * place, starts Isolate() and wires the corner buttons; Next() and Back() then cross-fade the
 * slides while both move by the same distance. `isOnSecond` ties the slides to the right corner
 * button, which advances on the first slide and closes on the second. Isolate() switches the
 * listed canvases off and Close() switches them on again, so the pop-up has to be left through
 * Close().
 */
#include "game/shell/menus/event_canvas.h"

#include <fmt/format.h>

#include "game/online/remote_config.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "platform/widgets.h"

namespace tavix {

EventTotals EventTotalsOf(std::int64_t lifetime, int coinValue, int perPremium, int premiumValue) {
  // The division comes first and drops the remainder, so only full steps earn an award: 250
  // collectibles at 100 per step and 5 per award give 250 / 100 * 5 = 10, not 12. A step of zero
  // or less gives none and is never divided by.
  const std::int64_t awards = perPremium > 0 ? lifetime / perPremium * premiumValue : 0;
  return {TimesText(std::to_string(lifetime)), TimesText(std::to_string(lifetime * coinValue)),
          TimesText(std::to_string(awards))};
}

bool EventCanvas::EventActive() {
  const auto& events = RemoteConfig::remoteConfig.Events;
  return !events.empty() && events.front().IsActive;
}

void EventCanvas::OnStart() {
  // Active when the menu opens: an event greets the player; without one the pop-up and its button go.
  started_ = true;
  const bool active = EventActive();
  if (eventTitleBarButton) eventTitleBarButton->SetActive(active);
  if (active && greetsOnStart) {
    Show();
  } else {
    node.SetActive(false);
  }
}

void EventCanvas::OnEnable() {
  // An activation before OnStart() has run does nothing, so OnStart() alone decides about the
  // first showing.
  if (started_) Show();
}

void EventCanvas::Show() {
  StartRoutine(Isolate());
  FillStats();
  isOnSecond = false;
  if (nextButton) nextButton->SetActive(true);
  if (closeButton) closeButton->SetActive(false);
  if (leftCorner) leftCorner->node.SetActive(false);
  if (slide01) {
    slide01->node.SetActive(true);
    slide01->alpha = 1;
    if (const Ref<UiRect> rect = slide01->node.Find<UiRect>()) rect->position.y = 0;
  }
  if (slide02) {
    // The second slide waits 120 units below its place. Next() moves both slides up by 120, the
    // first from 0 to 120 and this one from -120 to 0, and Back() reverses that.
    if (const Ref<UiRect> rect = slide02->node.Find<UiRect>()) rect->position.y = -SlideRise;
    slide02->alpha = 0;
    slide02->node.SetActive(false);
  }
  if (rightCorner) {
    // Show() runs at each opening, so the earlier handlers are dropped before new ones are added.
    rightCorner->onClick.Clear();
    rightCorner->onClick.Subscribe(this, [this] { isOnSecond ? Close() : Next(); });
  }
  if (leftCorner) {
    leftCorner->onClick.Clear();
    leftCorner->onClick.Subscribe(this, [this] { Back(); });
  }
}

Routine EventCanvas::Isolate() {
  co_await Seconds(waitTime * 0);
  co_await NextFrame();
  for (const Ref<Canvas>& canvas : canvases) {
    if (canvas) canvas->SetEnabled(false);
  }
  // Done after the loop, so the pop-up's own canvas stays on even when `canvases` lists it.
  if (const Ref<Canvas> own = Find<Canvas>()) own->SetEnabled(true);
}

void EventCanvas::FillStats() {
  // Without player stats the texts show the totals of zero collectibles.
  const std::int64_t lifetime =
      GameInstance::playerStats ? Encryption::DecryptInt(GameInstance::playerStats->eventCollectibleCount) : 0;
  const EventTotals totals =
      EventTotalsOf(lifetime, PlayerStats::EventCollectibleCountCoinValue,
                    PlayerStats::EventCollectibleToGetPremiumCoin, PlayerStats::EventCollectiblePremiumCoinValue);
  if (eventCollectibleCount) eventCollectibleCount->text = totals.count;
  if (eventCollectibleCoins) eventCollectibleCoins->text = totals.coins;
  if (eventCollectiblePremiumCoins) eventCollectiblePremiumCoins->text = totals.premiumCoins;
}

void EventCanvas::Slide(float by) {
  for (const Ref<CanvasGroup>& slide : {slide01, slide02}) {
    if (!slide) continue;
    if (const Ref<UiRect> rect = slide->node.Find<UiRect>()) {
      Animate(rect->position.y).To(rect->position.y + by, SlideSeconds).With(Ease::OutSine);
    }
  }
}

void EventCanvas::Next() {
  if (!slide01 || !slide02) return;
  slide02->node.SetActive(true);
  Slide(SlideRise);
  // The slide is switched off only when its fade ends, or the fade would not be seen.
  Animate(slide01->alpha).To(0, SlideSeconds).Then([first = slide01] {
    if (first) first->node.SetActive(false);
  });
  Animate(slide02->alpha).To(1, SlideSeconds);
  if (closeButton) closeButton->SetActive(true);
  if (leftCorner) leftCorner->node.SetActive(true);
  if (nextButton) nextButton->SetActive(false);
  isOnSecond = true;
}

void EventCanvas::Back() {
  if (!slide01 || !slide02) return;
  slide01->node.SetActive(true);
  Slide(-SlideRise);
  Animate(slide01->alpha).To(1, SlideSeconds);
  Animate(slide02->alpha).To(0, SlideSeconds).Then([second = slide02] {
    if (second) second->node.SetActive(false);
  });
  if (nextButton) nextButton->SetActive(true);
  if (closeButton) closeButton->SetActive(false);
  if (leftCorner) leftCorner->node.SetActive(false);
  isOnSecond = false;
}

void EventCanvas::Close() {
  for (const Ref<Canvas>& canvas : canvases) {
    if (canvas) canvas->SetEnabled(true);
  }
  node.SetActive(false);
}

}  // namespace tavix
