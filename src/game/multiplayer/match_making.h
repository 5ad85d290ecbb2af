// The room panel of the play menu. Offline it picks the map and starts the drive; online it sets up and creates a
// room, or quick-joins one; in a drag-race or King room it is then the waiting room, which numbers the players, fills a
// drag race with computer drivers, seeds every member's shared generator alike and starts the match for all.
#pragma once

#include <string>
#include <vector>

#include "game/racing/dr_bot_info.h"
#include "platform/network_view.h"

namespace tavix {

class Button;
class Image;
class MatchMaking;
class OptionsToggle;
class ScrollView;
class Text;
class TextField;
class UiRect;
class YouArrow;

/// One row of the waiting room.
class PlayerUI : public Component {
 public:
  Ref<Text> playerName;
};

/// One map of the room panel.
class RoomMapObject : public Component {
 public:
  Color selectedColor{241 / 255.f, 101 / 255.f, 35 / 255.f, 1};
  Color notSelectedColor{28 / 255.f, 28 / 255.f, 28 / 255.f, 1};
  Ref<Image> backgroundImage, rectangleImage;
  Ref<Text> titleText;
  std::vector<Ref<Node>> selectionArrows;
  Ref<Button> buttonComponent;
  Ref<MatchMaking> matchMakingScript;
  int index = 0;

  void Select();
  void Deselect();
  void ButtonFunction();

 private:
  void OnWake() override;
};

class MatchMaking : public Networked {
 public:
  static inline Ref<MatchMaking> Instance;
  /// King matches last one of these, in seconds.
  static inline const std::vector<float> TIME_LIMIT{300, 480, 600};

  using Toggles = std::vector<Ref<OptionsToggle>>;
  Toggles trafficLow, trafficMedium, trafficHigh, timeDay, timeNight, two, three, four, five, eight, ten, weatherClear,
      weatherRain;
  Ref<Node> createRoomButton, startButton, creatingRoomOptions, mapOptions, readyPlayers, passwordObject;
  /// Tells a member who has no start button that the room's master starts the match.
  Ref<Node> waitingForMaster;
  Ref<TextField> roomName, roomPass;
  /// The picture of the player's selected car.
  Ref<Image> carImage;
  Ref<Node> innerPanel;
  Template mapTemplate;
  Ref<UiRect> levelsScrollviewContent;
  std::vector<Ref<RoomMapObject>> roomMaps;
  std::vector<Ref<Button>> gameCreationStartButton;
  std::vector<Ref<Node>> duvaZudoOfflineOptions, duvaZudoOptions, modsOptions;
  Ref<Node> TimeSettings, OnlineTimeSettings;
  Ref<ScrollView> mapsScrollRect, playersScroll;
  /// The arrows beside the maps: only where there is a choice, and in a room only for its master.
  std::vector<Ref<Node>> mapArrows;
  Ref<YouArrow> youArrow;
  std::vector<Ref<PlayerUI>> players;

  int selectedLevel = 0;
  bool joinRandom = false;
  int maxPlayers = 4;
  std::vector<DRBotInfo> drBotList;
  int playersEntered = 0;

  void OfflineGameSetup();
  void CreateRoomSetup();
  void MasterClientSetup();
  void NormalClientSetup();

  void Time(int t);
  void Weather(int w);
  void Players(int i);
  void Traffic(int i);
  void TimeLimit(int i);

  void SelectLevel(int index);
  void Next();
  void Prev();
  void UpdateLevel();

  void CreateRoom();
  void QuickRace();

  void UpdatePlayerList();
  void UpdatePlayerIndices();
  void AddDRBot();
  /// Bots and people.
  int TotalPlayersCount() const;

  void SetupRandom(int seed);
  void ShowLoading();
  void StartGame();
  void LoadLevel(const std::string& sceneName);
  void GoToOpenWorld();

  /// The scene's names of the present game type's maps.
  static const std::vector<std::string>& Levels();

 protected:
  void OnRemoteCall(RemoteCall& call) override;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetupPanel();
  void OnJoinedRoom();
  void OnRoomPropertiesChanged(const NetProperties& changes);
  void OnPlayerEntered();
  void OnPlayerLeft();
  void OnMasterSwitched();
  void OnJoinFailed(RoomRefusal refusal);
  void OnCreateFailed();
  void OnRandomJoinFailed();
  /// The waiting room of a drag race is gone: its panel, its bots and their routine with it.
  void OnRoomGone();
  void StopBots();
  void WriteBots();
  Routine BotRoutine();

  RoutineHandle bots_;
};

}  // namespace tavix
