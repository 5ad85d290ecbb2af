// A group of cards that come in one after the other each time the group is shown. A card that is still coming in is
// already there to be tapped: it grows to its size and fades in from nothing.
#pragma once

#include <vector>

#include "platform/node.h"
#include "platform/tween.h"

namespace tavix {

class CanvasGroup;

class Cards : public Component {
 public:
  /// The faintest and smallest a card starts from.
  static constexpr float StartAlpha = 0, StartScale = 0.9f;
  /// Each card's entrance, in seconds, and the pause between two cards at a `speed` of 1.
  static constexpr float EnterTime = 0.2f, Stagger = 0.05f;

  std::vector<Ref<CanvasGroup>> cards;
  float speed = 1;

  /// Card i comes in after `speed` x i x `Stagger` seconds.
  void Enter();
  /// Every card back at its start, and what was coming in stops.
  void ResetValues();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Tween> tweens_;
};

}  // namespace tavix
