// The play panel of the main menu: online or offline, then the kind of game, then a difficulty, the connection or the
// lobby. Each step registers a back action that returns to the step before.
#pragma once

#include <array>
#include <vector>

#include "platform/node.h"
#include "platform/ui/image.h"

namespace tavix {

class GameMenus : public Component {
 public:
  static inline Ref<GameMenus> Instance;

  Ref<Node> lobbyPanel, matchMakingPanel, onlineOfflinePanel, startPanel, difficultyPanel, connectingPanel;
  /// The lit mark of each difficulty's button, by GameInstance::GameDifficulty: the chosen one shows.
  std::array<Ref<Node>, 3> difficultyMarks;
  /// The room about to be made asks for a password.
  bool privateRoom = false;
  /// One picture for each map of a game type, by map index, by day.
  std::vector<SpritePtr> duvaZudoLevelBackgrounds, openWorldLevelBackgrounds, modsLevelBackgrounds;
  /// The same maps at night.
  std::vector<SpritePtr> duvaZudoNightBackgrounds, openWorldNightBackgrounds, modsNightBackgrounds;

  // Button actions. `dif` is a GameInstance::GameDifficulty.
  void OnlineOfflineButton(bool offline);
  void DifficultyButton(int dif);
  void DuvaZudoButton();
  void OpenWorldButton();
  void ModsButton();
  void Singleplayer();
  void CreateRoomButton(bool isPrivate);

 private:
  void OnWake() override;
  void OnStart() override;

  void AfterOnlineOfflinePanelAd();
  /// Open world and the mods.
  void ChooseRoamingGame();
  void Connect();
  void OnJoinedLobby();
  /// Lights the button of the difficulty that the next race is played at.
  void ShowDifficulty();
  static void ShowPlayTitle(const char* key);
  static const char* ChoiceTitle();
  static void Swap(const Ref<Node>& hide, const Ref<Node>& show);
};

}  // namespace tavix
