/*
 * Keeps the traces of a room's players up to date as they come and go, and carries a two-player
 * challenge from the connection to the race. OnWake subscribes to the room events, and for a
 * challenge these form a chain: reaching the master server leads to the lobby, where the inviter
 * (Master) creates the room and the invitee keeps trying to join it. On joining, both copy the
 * race settings out of the room's properties. The invitee's arrival then makes the inviter load
 * the scene for both.
 */
#include "game/multiplayer/social/in_game_match_making.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/mod_stats_ui.h"
#include "game/multiplayer/match_making.h"
#include "game/multiplayer/voice/in_game_voice.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/note_message.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rooms.h"
#include "platform/settings.h"

namespace tavix {

void InGameMatchMaking::OnWake() {
  RoomEvents& events = Rooms::Events();
  events.playerEntered.Subscribe(this, &InGameMatchMaking::OnPlayerEntered);
  events.playerLeft.Subscribe(this, &InGameMatchMaking::OnPlayerLeft);
  events.reachedMaster.Subscribe(this, &InGameMatchMaking::OnReachedMaster);
  events.joinedLobby.Subscribe(this, &InGameMatchMaking::OnJoinedLobby);
  events.joinedRoom.Subscribe(this, &InGameMatchMaking::OnJoinedRoom);
  // An inviter whose room is refused ends as an invitee who cannot get in.
  events.createFailed.Subscribe(this, [this](RoomRefusal) {
    if (Challenge) Fail();
  });
}

void InGameMatchMaking::OnStart() {
  // A second instance removes itself before it touches the shared one or takes any colour slots.
  if (Instance && Instance.Get() != this) {
    Destroy();
    return;
  }
  Instance = *this;
  if (!Rooms::InRoom()) return;
  localPlayerID = Rooms::LocalPlayer().userId;
  // Everyone already here, the local player among them, takes a slot in the room's order.
  for (const RoomPlayer& player : Rooms::Players()) TakeColorSlot(chatNameColors, player.userId);
}

void InGameMatchMaking::OnDestroy() {
  // The check keeps a duplicate that destroys itself in OnStart from clearing the instance that
  // stays.
  if (Instance.Get() == this) Instance = nullptr;
}

void InGameMatchMaking::OnPlayerEntered(const RoomPlayer& player) {
  if (ModStatsUI::Instance && KingModManager::IsKingMatch()) ModStatsUI::Instance->AddPlayer(player);
  // A player beyond the slots gets none; the notice still tells of them.
  TakeColorSlot(chatNameColors, player.userId);
  // The invitee is here: the race loads for both.
  if (Challenge && Master) {
    // Keeps the choice inside the list: with five levels, 7 becomes 4 and -1 becomes 0.
    const int level = std::clamp(selectedLevel, 0, static_cast<int>(GameInstance::duvaZudoLevels.size()) - 1);
    Rooms::LoadSceneTogether(GameInstance::duvaZudoLevels[level]);
  }
}

void InGameMatchMaking::OnRemoteCall(RemoteCall& call) {
  // Taken from the room's master alone, so that one seed counts for everyone.
  call.Bind("SetupRandom", From::Master, this, &InGameMatchMaking::SetupRandom);
}

void InGameMatchMaking::SetupRandom(int seed) { GameInstance::SeedRng(seed); }

void InGameMatchMaking::OnReachedMaster() {
  if (Challenge) Rooms::JoinLobby();
}

void InGameMatchMaking::OnJoinedLobby() {
  if (!Challenge) return;
  Log::Info("The challenge goes on in the lobby");
  if (GameInstance::Instance) GameInstance::Instance->gameType = GameType::DRAG_RACE;
  if (!Master) {
    // The inviter may not have created the room yet, so the invitee goes through a routine that
    // tries again.
    StartRoutine(JoinRoom(roomName));
    return;
  }
  RoomOptions options;
  options.maxPlayers = 2;
  options.visible = false;
  options.expectedUsers = {opponentUserID};
  options.listed = {RoomPasswordKey, "d"};
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // OnJoinedRoom reads "w", "gt" and "t" back under the same keys, so both places must change
  // together. The weather is the inviter's own setting, while the other two are drawn here.
  // VoiceId joins a random number to the time in seconds, as in "4821_1700000000", which makes a
  // repeat unlikely.
  options.properties = {{RoomPasswordKey, Settings::Text("challenge.room_marker")},
                        {"d", true},
                        {"w", static_cast<int>(GameInstance::gameSettings.gameWeather)},
                        {"gt", GameInstance::Rng().Range(0, 2)},
                        {"t", GameInstance::Rng().Range(0, 3) - 1},
                        {"VoiceId", fmt::format("{}_{}", GameInstance::Rng().Range(0, 1000000), now.count())}};
  Rooms::Create(roomName, std::move(options));
}

Routine InGameMatchMaking::JoinRoom(std::string name) {
  // The wait comes before each try, and once more after the last so that it can still succeed:
  // three tries two seconds apart would fail after eight seconds.
  for (int tries = 0; tries < JoinTries; ++tries) {
    co_await Seconds(JoinRetrySeconds);
    // An earlier try may have got through during the wait.
    if (Rooms::InRoom()) co_return;
    // The invitee is expected: the kept seat needs no password.
    Rooms::Join(name);
  }
  co_await Seconds(JoinRetrySeconds);
  if (!Rooms::InRoom()) Fail();
}

void InGameMatchMaking::Fail() {
  NoteMessage::ShowMessage(Translation::Get("error occured"), Translation::Get("error occured"), {},
                           {this, [] { LoadingOverlay::LoadScene("MainMenu"); }});
}

void InGameMatchMaking::OnJoinedRoom() {
  if (!Challenge) return;
  Log::Info("The challenge room is joined");
  if (Rooms::IsMaster()) {
    // Buffered, because the invitee enters the room after the inviter has sent this.
    if (const Ref<NetworkView> view = View()) view->Call("SetupRandom", To::AllBuffered, GameInstance::RandomSeed());
  }
  // The list includes the local player, so the inviter, alone in the new room, gets 1 and the
  // invitee gets 2.
  const int number = static_cast<int>(Rooms::Players().size());
  GameManager::playerIndex = number;
  const NetProperties& room = Rooms::Room().properties;
  GameSettings& settings = GameInstance::gameSettings;
  // A property that is absent or outside the enum falls back to a default: clear weather, day, low
  // traffic.
  settings.gameWeather =
      room["w"].AsIndex<GameWeather>(static_cast<std::size_t>(GameWeather::COUNT)).value_or(GameWeather::Clear);
  settings.gameTime = room["gt"].AsIndex<GameTime>(static_cast<std::size_t>(GameTime::COUNT)).value_or(GameTime::Day);
  settings.trafficLevel =
      room["t"].AsIndex<TrafficLevel>(static_cast<std::size_t>(TrafficLevel::COUNT)).value_or(TrafficLevel::Low);
  NetProperties own;
  // Publishes the number, so that the others in the room can read it from this player's
  // properties.
  own.Set("i", number);
  Rooms::SetOwnProperties(std::move(own));
}

void InGameMatchMaking::OnPlayerLeft(const RoomPlayer& player) {
  if (ModStatsUI::Instance && KingModManager::IsKingMatch()) {
    // The leaver's row goes first, so that the one who stays ranks first.
    ModStatsUI::Instance->RemovePlayer(player.userId);
    if (Rooms::Players().size() <= 1) {
      ModStatsUI::Instance->EndGame();
      return;
    }
    // A crown held by the leaver is dropped, so that it does not stay with a player who is gone.
    if (KingModManager::Instance && KingModManager::Instance->Crown &&
        KingModManager::Instance->Crown->CurrentKing == player.userId) {
      KingModManager::Instance->Crown->DropCrown();
    }
  }
  FreeColorSlot(chatNameColors, player.userId);
  if (GameManager::Instance) {
    // Entries with an empty id are kept, whatever id the leaver has.
    std::erase_if(GameManager::Instance->playersInfo,
                  [&](const PlayerInfo& info) { return !info.id.empty() && info.id == player.userId; });
  }
  // The HUD tells of the leaver itself; here the leaver's traces go.
  if (Rooms::Players().size() <= 1 && InGameVoiceManager::Instance) InGameVoiceManager::Instance->SetSpeakingCount(0);
  if (const Ref<CarDashboard> hud = CarDashboard::Instance) {
    if (const auto walker = hud->Characters.find(player.userId); walker != hud->Characters.end()) {
      // Made here by the leaver's car: nobody moves it any more.
      if (walker->second && player.userId != localPlayerID) walker->second->Destroy();
      // The entry goes even when the character was not destroyed above, as for the local player's
      // own. It is erased last, because the iterator is used until then.
      hud->Characters.erase(walker);
    }
  }
}

}  // namespace tavix
