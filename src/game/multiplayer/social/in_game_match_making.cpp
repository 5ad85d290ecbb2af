#include "game/multiplayer/social/in_game_match_making.h"

#include <fmt/format.h>

#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/mod_stats_ui.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "platform/arabic.h"
#include "platform/rooms.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {

std::string JoinedLeftText(const std::string& nickname, bool joined) {
  if (IsArabic()) {
    return Arabic::ToDisplay(fmt::format("{} {}", nickname, joined ? "انضم إلى الغرفة" : "غادر الغرفة"));
  }
  return fmt::format("{} {}", StringExtension::FixLetters(Arabic::ToDisplay(nickname)),
                     joined ? "joined the room" : "left the room");
}

void InGameMatchMaking::OnWake() {
  RoomEvents& events = Rooms::Events();
  events.playerEntered.Subscribe(this, &InGameMatchMaking::OnPlayerEntered);
  events.playerLeft.Subscribe(this, &InGameMatchMaking::OnPlayerLeft);
}

void InGameMatchMaking::OnStart() {
  if (Instance && Instance.Get() != this) {
    Destroy();
    return;
  }
  Instance = *this;
  if (noticeGroup) noticeGroup->alpha = 0;
  if (!Rooms::InRoom()) return;
  localPlayerID = Rooms::LocalPlayer().userId;
  // Everyone already here, the local player among them, takes a slot in the room's order.
  for (const RoomPlayer& player : Rooms::Players()) TakeColorSlot(chatNameColors, player.userId);
}

void InGameMatchMaking::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void InGameMatchMaking::OnPlayerEntered(const RoomPlayer& player) {
  if (ModStatsUI::Instance && KingModManager::IsKingMatch()) ModStatsUI::Instance->AddPlayer(player);
  // A player beyond the slots gets none; the notice still tells of them.
  TakeColorSlot(chatNameColors, player.userId);
  if (CarDashboard::Instance) PlayerJoinedLeft(player.nickname, true);
}

void InGameMatchMaking::OnPlayerLeft(const RoomPlayer& player) {
  if (ModStatsUI::Instance && KingModManager::IsKingMatch()) {
    // The leaver's row goes first, so that the one who stays ranks first.
    ModStatsUI::Instance->RemovePlayer(player.userId);
    if (Rooms::Players().size() <= 1) {
      ModStatsUI::Instance->EndGame();
      return;
    }
    if (KingModManager::Instance && KingModManager::Instance->Crown &&
        KingModManager::Instance->Crown->CurrentKing == player.userId) {
      KingModManager::Instance->Crown->DropCrown();
    }
  }
  FreeColorSlot(chatNameColors, player.userId);
  if (CarDashboard::Instance) PlayerJoinedLeft(player.nickname, false);
}

void InGameMatchMaking::PlayerJoinedLeft(const std::string& nickname, bool joined) {
  if (!noticeText || !noticeGroup) return;
  noticeText->text = JoinedLeftText(nickname, joined);
  noticeGroup->node.SetActive(true);
  Animate(noticeGroup->alpha).To(1, 0.2f).With(Ease::OutSine);
  Animate(noticeGroup->alpha).To(0, 0.3f).After(NoticeSeconds).With(Ease::InSine);
}

}  // namespace tavix
