// The room's side of an open-world or King play: it keeps the players' colour slots and the join and leave notices in
// step with who is in the room.
#pragma once

#include <string>
#include <vector>

#include "game/multiplayer/social/chat_name_colors.h"
#include "platform/network_view.h"

namespace tavix {

class CanvasGroup;
class Text;
struct RoomPlayer;

class InGameMatchMaking : public Networked {
 public:
  static inline Ref<InGameMatchMaking> Instance;
  static constexpr float NoticeSeconds = 3;

  /// One colour for each seat a room can hold: set in the scene.
  std::vector<ChatNameColors> chatNameColors;
  /// The HUD's line that tells of a player who came or went.
  Ref<Text> noticeText;
  Ref<CanvasGroup> noticeGroup;
  std::string localPlayerID;

  // A one-on-one challenge under way: both players left the room and meet in a hidden one of two seats.
  bool Challenge = false;
  bool Master = false;  ///< The inviter, who makes the room.
  int selectedLevel = 0;
  std::string roomName;
  std::string opponentUserID;
  static constexpr float JoinRetrySeconds = 4;
  static constexpr int JoinTries = 5;

  /// The HUD's join (true) or leave notice.
  void PlayerJoinedLeft(const std::string& nickname, bool joined);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnPlayerEntered(const RoomPlayer& player);
  void OnPlayerLeft(const RoomPlayer& player);
  void OnRemoteCall(RemoteCall& call) override;
  void SetupRandom(int seed);
  void OnReachedMaster();
  void OnJoinedLobby();
  void OnJoinedRoom();
  void Fail();
  Routine JoinRoom(std::string name);
};

/// The notice's words, in the present language, for display.
std::string JoinedLeftText(const std::string& nickname, bool joined);

}  // namespace tavix
