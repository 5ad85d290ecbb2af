// The room's side of an open-world or King play: it keeps the players' colour slots, score rows and walking drivers in
// step with who is in the room.
#pragma once

#include <string>
#include <vector>

#include "game/multiplayer/social/chat_name_colors.h"
#include "platform/network_view.h"

namespace tavix {

struct RoomPlayer;

class InGameMatchMaking : public Networked {
 public:
  static inline Ref<InGameMatchMaking> Instance;

  /// One colour for each seat a room can hold: set in the scene.
  std::vector<ChatNameColors> chatNameColors;
  std::string localPlayerID;

  // A one-on-one challenge under way: both players left the room and meet in a hidden one of two seats.
  bool Challenge = false;
  bool Master = false;  ///< The inviter, who makes the room.
  int selectedLevel = 0;
  std::string roomName;
  std::string opponentUserID;
  static constexpr float JoinRetrySeconds = 4;
  static constexpr int JoinTries = 5;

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

}  // namespace tavix
