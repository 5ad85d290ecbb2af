// The board that closes a lane race: up to four cars with place, name, time and score, on rows tinted in each car's
// colour. Offline it ranks the scene's cars, guessing the time of those still racing; in a room each client announces
// its own result and the rows fill in as the results arrive.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/network_view.h"
#include "platform/tween.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

namespace RaceUtilities {
/// Minutes, a colon and seconds with two decimals: 75.5 gives "01:15.50".
std::string TimeToText(float seconds);
}  // namespace RaceUtilities

class GameOverUI : public Networked {
 public:
  /// One row of the board. Nested, as the room panel has a component of the same name.
  struct PlayerUI {
    Ref<Text> playerName, timeSpent, coinsText;
    Ref<Image> bg, bg2;
  };
  struct Entry {
    std::string name;
    float time = 0;
    int carIndex = 0;
    int coins = 0;
  };

  std::array<PlayerUI, 4> players;
  std::vector<Entry> finishedPlayers;
  Ref<Button> continueButton;
  /// The rows' panel: whether it is active tells whether the board is shown.
  Ref<Node> panel;
  int lastShownIndex = -1;
  bool finished = false;

  void Show();
  void PlayerFinished(std::string name, float time, int carIndex, int coins);
  void UpdateUI();
  void Continue();

 private:
  void OnStart() override;
  void OnRemoteCall(RemoteCall& call) override;
  void ReceiveFinished(const Sender& sender, std::string name, float time, int carIndex, int coins);
  void RecordWin();
  void SlideIn(int row);

  std::array<float, 4> rowX_{};
  std::array<bool, 4> slid_{};
  std::vector<Entry> early_;  ///< Results that came before the board opened.
  bool leaving_ = false;
};

}  // namespace tavix
