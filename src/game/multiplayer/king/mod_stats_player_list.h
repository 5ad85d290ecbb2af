// The end screen of a King match: the room's final ranking by time as king, the local player's place, time and coins,
// a short offer to double the coins with a video, and Continue, which banks them, leaves the room and goes to the menu.
#pragma once

#include "game/multiplayer/king/mod_stats_ui.h"

namespace tavix {

class Button;

class ModStatsPlayerList : public Component {
 public:
  Ref<Node> ListParent;
  Template ListObject;
  Ref<Button> ContinueButton;
  Ref<Image> DoubleCoinWaitTime;
  Ref<Button> DoubleCoinButton;
  float WaitTime = 10;
  Ref<Text> LocalPlace, LocalName, LocalScore, LocalCoins;
  int Coins = 0;

  /// Ranks `players` in place and fills the screen.
  void GenerateList(ModPlayers& players);
  void BackToMainMenu(bool showInterstitial);
  void GoToMenuScene();
  void DoubleCoin();
  int Banked() const { return banked_; }

 private:
  void OnStart() override;
  Routine UnlockContinue();
  /// Adds what is owed beyond what was banked already, so a late doubling adds only its second half.
  void Bank();

  int banked_ = 0;
  bool leaving_ = false;
};

}  // namespace tavix
