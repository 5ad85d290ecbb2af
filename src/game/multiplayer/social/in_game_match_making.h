// The room's side of an open-world or King play: it keeps the players' colour slots and the join and leave notices in
// step with who is in the room.
#pragma once

#include <string>
#include <vector>

#include "game/multiplayer/social/chat_name_colors.h"
#include "platform/node.h"

namespace tavix {

class CanvasGroup;
class Text;
struct RoomPlayer;

class InGameMatchMaking : public Component {
 public:
  static inline Ref<InGameMatchMaking> Instance;
  static constexpr float NoticeSeconds = 3;

  /// One colour for each seat a room can hold: set in the scene.
  std::vector<ChatNameColors> chatNameColors;
  /// The HUD's line that tells of a player who came or went.
  Ref<Text> noticeText;
  Ref<CanvasGroup> noticeGroup;
  std::string localPlayerID;

  /// The HUD's join (true) or leave notice.
  void PlayerJoinedLeft(const std::string& nickname, bool joined);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnPlayerEntered(const RoomPlayer& player);
  void OnPlayerLeft(const RoomPlayer& player);
};

/// The notice's words, in the present language, for display.
std::string JoinedLeftText(const std::string& nickname, bool joined);

}  // namespace tavix
