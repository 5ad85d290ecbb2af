/*
 * Staggers the entrance of a group of cards: enabling the group resets them and starts their
 * delayed fade and growth, and disabling it stops the tweens and puts the cards back.
 */
#include "game/garage/cards.h"

#include "platform/ui/canvas.h"

namespace tavix {

void Cards::OnEnable() {
  ResetValues();
  Enter();
}

void Cards::OnDisable() { ResetValues(); }

void Cards::ResetValues() {
  for (const Tween& tween : tweens_) tween.Stop();
  tweens_.clear();
  for (const Ref<CanvasGroup>& card : cards) {
    if (!card) continue;
    card->alpha = StartAlpha;
    card->node.SetLocalScale(Vec3(StartScale));
  }
}

void Cards::Enter() {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Ref<CanvasGroup>& card = cards[i];
    if (!card) continue;
    // Card 3 at a `speed` of 2 waits 2 x 3 x 0.05 = 0.3 seconds. An empty entry still uses up its
    // turn.
    const float delay = speed * static_cast<float>(i) * Stagger;
    tweens_.push_back(Animate(card->alpha).To(1, EnterTime).With(Ease::OutSine).After(delay));
    tweens_.push_back(Animate(LocalScaleOf(card->node)).To(Vec3(1), EnterTime).With(Ease::OutSine).After(delay));
  }
}

}  // namespace tavix
