// The main menu's sliding prompt that offers a blue coin for a rewarded video. Three masked strips slide in one after
// the other, and only while a video is loaded; without one it asks for one and stays away.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace tavix {

class Button;
class UiRect;

class WatchAdAnimation : public Component {
 public:
  /// Each strip's first child slides inside it.
  Ref<UiRect> topMask, middleMask, bottomMask;
  Vec2 topStart{0}, middleStart{0}, bottomStart{0};
  Vec2 topMaskStart{0}, middleMaskStart{0}, bottomMaskStart{0};
  Vec2 topEnd{0}, middleEnd{0}, bottomEnd{0};
  Vec2 topMaskEnd{0}, middleMaskEnd{0}, bottomMaskEnd{0};
  /// Seconds of the first two slides; the others are shares of it.
  float duration = 0.25f;
  /// Until the prompt has been shown completely once, it waits 2.5 s before it slides in.
  bool isFirstTime = true;
  /// The prompt itself, which this shows and hides; the component's own node stays up to hear the menu come back.
  Ref<Node> prompt;
  Ref<Button> watchButton;

  /// Take the strips' present places as where they start, or as where they end.
  void SetStartValues();
  void SetEndValues();

  void WatchAd();
  /// Slides the prompt away, the bottom strip first.
  void Hide();

  bool IsShown() const;

 private:
  void OnStart() override;
  void OnEnable() override;
  void AfterVideo(bool rewarded);
  Routine ShowAfter(float delay);
  Routine SlideAway();

  RoutineHandle sliding_;
};

}  // namespace tavix
