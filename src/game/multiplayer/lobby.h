// The way from the play menu into a room: the connection, the lobby with its list of rooms, the password of a
// private room, and the connecting panel of the online drag race, which goes straight on to a quick join.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/shell/game_settings.h"
#include "platform/node.h"
#include "platform/rooms.h"
#include "platform/ui/image.h"

namespace tavix {

class Button;
class CanvasGroup;
class Image;
class MatchMaking;
class Text;
class TextField;
class UiRect;

/// One room of the list.
class RoomButton : public Component {
 public:
  static inline Ref<RoomButton> selectedElement;

  std::string roomNameOriginal;  ///< As listed: what a join asks for.
  Ref<Text> roomName, playersCount;
  Ref<Image> levelImage;
  Ref<Node> glow;
  Ref<Image> nameBG;
  Ref<Node> lockObjects;
  Ref<Button> button;
  Ref<CanvasGroup> group;
  /// The service keeps the password; the list only says that there is one.
  bool locked = false;

  void SetupButton(const RoomInfo& room);
  void Select();
  void Deselect();
  void ResetValues();
  /// Tiles come in pairs, `index` pairs after the first.
  void Enter(int index);

 private:
  void OnDestroy() override;
};

/// Holds the panel that asks for a room's password.
class LobbyOptions : public Component {
 public:
  static inline Ref<LobbyOptions> Instance;
  Ref<Node> joinRoomOption;
  /// Where the picture goes: a place on the panel's card, or the panel itself.
  Ref<Node> thumbnailHolder;
  Ref<Node> thumbnail;

  /// A picture of the chosen tile above the password.
  void ShowRoomThumbnail();

 private:
  void OnWake() override;
};

/// Lets its button be pressed only while a room is chosen.
class JoinRoomButton : public Component {
 public:
  Ref<Button> button;

 private:
  void OnUpdate() override;
};

/// Sways beside the local player's row of the waiting room.
class YouArrow : public Component {
 public:
  float x = 0;  ///< The resting local X.

  void In();
  void Out();

 private:
  void OnEnable() override { In(); }
  void Move(float to, void (YouArrow::*next)());
};

class Lobby : public Component {
 public:
  static inline Ref<Lobby> Instance;

  Ref<RoomButton> LastRoomButton;
  Ref<UiRect> roomListView;
  Template roomButton;
  Ref<Node> noRooms;
  Ref<TextField> searchField, passwordField;
  Ref<Button> searchButton, createPublicRoomButton, createPrivateRoomButton, quickRaceButton, reconnectButton;
  Ref<Node> connectingText;
  Ref<Image> lobbyBackground;
  /// By name, in the order the rooms came in.
  std::vector<std::pair<std::string, RoomInfo>> cachedRoomList;
  /// Every listed room that the service has told of since entering the lobby, also while the panel was hidden.
  std::vector<RoomInfo> heardRooms;

  void UpdateCachedRoomList(const std::vector<RoomInfo>& rooms);
  void UpdateRoomList();
  /// The confirm button of the password panel.
  void CheckPassword();
  /// False, with a message, when the request could not be sent.
  static bool JoinRoom(const std::string& roomName, const std::string& password = {});
  void JoinRoomButton();
  void ReconnectToLobby();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ResetPanel();
  void ShowLobbyControls(bool inLobby);
  void OnLeftLobby();
  void Hear(const std::vector<RoomInfo>& rooms);
  const RoomInfo* Cached(const std::string& name) const;
};

class ConnectingPanel : public Component {
 public:
  Ref<Node> connectingText;
  Ref<Button> reconnectButton;
  Ref<MatchMaking> matchMaking;

  void ReconnectToLobby();

 private:
  void OnWake() override;
  void OnEnable() override { ResetPanel(); }

  void ResetPanel();
  void OnJoinedLobby();
};

namespace lobby {

/// The lobby's picture of a map of the present game type at that time of day. Index -1 stands for the last.
SpritePtr LevelBackground(int index, GameTime time = GameTime::Day);

}  // namespace lobby

}  // namespace tavix
