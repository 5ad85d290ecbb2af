/*
 * Leads the player through the play panels, hiding one and showing the next with Swap(). The
 * choices are stored in GameInstance (`Offline`, then `gameType`, then `gameDifficulty`), and
 * later steps branch on what earlier ones stored. Online, choosing a game also connects to the
 * rooms; offline, it leads to a local panel. The back action of a step undoes what that step did,
 * including its voice login or its connection.
 */
#include "game/shell/menus/game_menus.h"

#include "game/multiplayer/match_making.h"
#include "game/multiplayer/voice/voice_chat_manager.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_service.h"
#include "platform/rooms.h"

namespace tavix {

void GameMenus::OnWake() {
  Instance = *this;
  Rooms::Events().joinedLobby.Subscribe(this, &GameMenus::OnJoinedLobby);
}

void GameMenus::OnStart() {
  for (const Ref<Node>& panel : {lobbyPanel, matchMakingPanel, startPanel}) {
    if (panel) panel->SetActive(false);
  }
  // Left on beneath the node that is switched off next, so the play panel opens at this first
  // choice.
  if (onlineOfflinePanel) onlineOfflinePanel->SetActive(true);
  node.SetActive(false);
}

void GameMenus::ShowPlayTitle(const char* key) {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar(key, false, false);
}

// With no game instance this gives the online title, in line with the other steps, which also take
// that case as online.
const char* GameMenus::ChoiceTitle() {
  return GameInstance::Instance && GameInstance::Instance->Offline ? "play offline" : "play online";
}

void GameMenus::Swap(const Ref<Node>& hide, const Ref<Node>& show) {
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
}

void GameMenus::OnlineOfflineButton(bool offline) {
  if (GameInstance::Instance) GameInstance::Instance->Offline = offline;
  if (MediationAdvertismentsBase::Instance) {
    // The panels change in the advert's callback. Without an ad service the same method is called
    // directly, so the step goes on either way.
    MediationAdvertismentsBase::Instance->ShowInterstitial({this, &GameMenus::AfterOnlineOfflinePanelAd});
  } else {
    AfterOnlineOfflinePanelAd();
  }
}

void GameMenus::AfterOnlineOfflinePanelAd() {
  // The back action captures this value, so whether it logs out depends on the choice made here,
  // even if `Offline` has changed by then.
  const bool online = !(GameInstance::Instance && GameInstance::Instance->Offline);
  Swap(onlineOfflinePanel, startPanel);
  ShowPlayTitle(ChoiceTitle());
  BackManager::RegisterBack({this, [this, online] {
                               ShowPlayTitle("play");
                               Swap(startPanel, onlineOfflinePanel);
                               if (online && VoiceChatManager::Instance) VoiceChatManager::Instance->Logout();
                             }});
  // Online play may talk: the voice chat logs in now, after the microphone is allowed when it is not yet. The
  // question comes last, over the games, so that the back key answers it before it leaves them.
  if (online && VoiceChatManager::Instance) VoiceChatManager::Instance->Login();
}

void GameMenus::Connect() { GameInstance::ConnectToRooms(OnlineManager::OnlineVersion); }

void GameMenus::DuvaZudoButton() {
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::DRAG_RACE;
  const bool offline = GameInstance::Instance && GameInstance::Instance->Offline;
  const Ref<Node> next = offline ? difficultyPanel : connectingPanel;
  if (offline) {
    BackManager::RegisterBack({this, [this] {
                                 ShowPlayTitle(ChoiceTitle());
                                 Swap(difficultyPanel, startPanel);
                               }});
  } else {
    Connect();
    BackManager::RegisterBack({this, [this] {
                                 ShowPlayTitle("play");
                                 Swap(connectingPanel, startPanel);
                                 // Set before Disconnect(), so that code run by the disconnection
                                 // already finds the flag up.
                                 GameInstance::disconnectedIntentionally = true;
                                 Rooms::Disconnect();
                               }});
  }
  // The marks are set before Swap() brings the panel into view, so no outdated mark shows.
  if (offline) ShowDifficulty();
  Swap(startPanel, next);
}

void GameMenus::ShowDifficulty() {
  // -1 equals no level, so without a game instance all marks are switched off. With 1 chosen, only
  // the second mark is lit.
  const int chosen = GameInstance::Instance ? static_cast<int>(GameInstance::Instance->gameDifficulty) : -1;
  for (int level = 0; level < static_cast<int>(difficultyMarks.size()); ++level) {
    if (difficultyMarks[level]) difficultyMarks[level]->SetActive(level == chosen);
  }
}

void GameMenus::OpenWorldButton() {
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::OPEN_WORLD;
  ChooseRoamingGame();
}

void GameMenus::ModsButton() {
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::MODS;
  ChooseRoamingGame();
}

void GameMenus::ChooseRoamingGame() {
  const bool offline = GameInstance::Instance && GameInstance::Instance->Offline;
  if (offline) {
    if (!matchMakingPanel) return;
    Swap(startPanel, matchMakingPanel);
    BackManager::RegisterBack({this, [this] {
                                 ShowPlayTitle(ChoiceTitle());
                                 Swap(matchMakingPanel, startPanel);
                               }});
    return;
  }
  // Checked before Connect(): without a lobby panel there is no connection and no back action,
  // though the caller has already stored the game type.
  if (!lobbyPanel) return;
  Connect();
  if (GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS) {
    OnlineManager::LogEvent("Entered_MODs_Lobby");
  }
  Swap(startPanel, lobbyPanel);
  BackManager::RegisterBack({this, [this] {
                               ShowPlayTitle("play");
                               Swap(lobbyPanel, startPanel);
                               GameInstance::disconnectedIntentionally = true;
                               Rooms::Disconnect();
                             }});
}

void GameMenus::DifficultyButton(int dif) {
  if (GameInstance::Instance) {
    GameInstance::Instance->gameDifficulty = static_cast<GameInstance::GameDifficulty>(dif);
  }
  // The panel stays in view under the ad and until the race has loaded.
  ShowDifficulty();
  // The offline drag race starts at once, without its set-up panel.
  const Ref<MatchMaking> matchMaking =
      matchMakingPanel ? matchMakingPanel->FindInChildren<MatchMaking>(Search::All) : nullptr;
  // The set-up panel is not opened on this path, so its component is looked up from the panel's
  // node; the shared instance serves when that finds nothing.
  const Ref<MatchMaking> target = matchMaking ? matchMaking : MatchMaking::Instance;
  if (!target) return;
  target->OfflineGameSetup();
  target->StartGame();
}

void GameMenus::Singleplayer() {
  if (!matchMakingPanel) return;
  Swap(lobbyPanel, matchMakingPanel);
  // The connection is kept here, because the lobby's own back action is the one that ends it.
  BackManager::RegisterBack({this, [this] { Swap(matchMakingPanel, lobbyPanel); }});
}

void GameMenus::CreateRoomButton(bool isPrivate) {
  if (!matchMakingPanel) return;
  privateRoom = isPrivate;
  Swap(lobbyPanel, matchMakingPanel);
  BackManager::RegisterBack({this, [this] {
                               // The panel can be left before a room has been joined, hence the
                               // test. Only the room is left, as the player returns to the lobby.
                               if (Rooms::InRoom()) Rooms::Leave(true);
                               Swap(matchMakingPanel, lobbyPanel);
                             }});
}

void GameMenus::OnJoinedLobby() {
  if (GameInstance::playerStats) Rooms::SetNickname(GameInstance::playerStats->playerName);
  const NetProperties& own = Rooms::LocalPlayer().properties;
  // Gathers only what has to change. "i" and "f" are filled in when absent and otherwise keep
  // their value, while "r" is replaced by a default-constructed value when present. Joining the
  // lobby a second time therefore does not set "i" back to 1.
  NetProperties changes;
  if (!own.Has("i")) changes.Set("i", 1);
  if (own.Has("r")) changes.Set("r", NetValue());
  // Who this player is in the room's voice channel.
  if (!own.Has("f")) changes.Set("f", VoiceChatManager::Username());
  Rooms::SetOwnProperties(std::move(changes));
}

}  // namespace tavix
