// The end of a drag race: a flash, a still of the race, the place, the time and the reward, a short offer to double
// the reward with a video, and continue, which banks the reward once and goes back to the menu.
#pragma once

#include <array>

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class DR_EndRaceUI : public Component {
 public:
  Ref<CanvasGroup> GameUI, EndUI;
  Ref<Image> flash;
  Ref<Image> EndRaceLastFrame;
  Ref<UiRect> back;
  /// The card that the place badge is first centred in, before it rises to its own place.
  Ref<UiRect> badgeFrame;
  Ref<Button> continueButton, doubleCoins;
  Ref<Node> doubleCoinsParent, spinner;
  Ref<Image> doubleCoinsFill;
  float WaitTime = 10;
  Ref<Image> positionImage;
  Ref<Text> positionText;
  Ref<Text> timeText, coinsText;
  std::array<Color, 4> positionColors{};
  std::vector<Ref<Image>> largeLines;
  Ref<CanvasGroup> timeObject, coinsObject;

  int Coins = 0;
  bool doubledCoins = false;

  /// The reward for a 0-based place: 0 outside the four places.
  static int RewardFor(int position, int difficulty);
  static std::string TimeLine(float time);
  static std::string CoinsLine(int coins);

  /// Opens once; a second call does nothing.
  Routine StartEndAnimation(int position, float time, int coins);
  void DoubleCoin();
  void BackToMainMenu(bool showInterstitial);
  bool Opened() const { return opened_; }
  bool Banked() const { return banked_; }

 private:
  void OnStart() override;
  void SetData(int position, float time, int coins);
  void EnterEndUI();
  void Flash();
  Routine EnterElements();
  /// How far the place badge stands from the middle of the card, in the card's units.
  Vec2 BadgeFromCentre() const;
  void GoToMenuScene();

  bool opened_ = false, banked_ = false, leaving_ = false;
};

}  // namespace tavix
