// The menu's pop-up of the collectible event: two slides, the event's rules and then the player's lifetime totals.
// Shown, it takes the screen to itself by switching the menu's other canvases off until it is closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Button;
class Canvas;
class CanvasGroup;
class Text;

/// "x" followed by the count, the coins and the blue coins that `lifetime` collectibles are worth.
struct EventTotals {
  std::string count, coins, premiumCoins;
};
EventTotals EventTotalsOf(std::int64_t lifetime, int coinValue, int perPremium, int premiumValue);

class EventCanvas : public Component {
 public:
  static constexpr float SlideRise = 120, SlideSeconds = 0.3f;

  float waitTime = 3;
  Ref<CanvasGroup> slide01, slide02;
  Ref<Button> leftCorner, rightCorner;
  Ref<Node> nextButton, closeButton;
  std::vector<Ref<Canvas>> canvases;
  Ref<Text> eventCollectibleCount, eventCollectibleCoins, eventCollectiblePremiumCoins;
  bool isOnSecond = false;
  Ref<Node> eventTitleBarButton;
  /// Whether an active event greets the player with the pop-up as the menu opens; else only its button opens it.
  bool greetsOnStart = true;

  /// Whether the server's first event runs.
  static bool EventActive();
  void Next();
  void Back();
  void Close();

 private:
  void OnEnable() override;
  void OnStart() override;
  void Show();
  Routine Isolate();
  void FillStats();
  void Slide(float by);

  bool started_ = false;
};

}  // namespace tavix
