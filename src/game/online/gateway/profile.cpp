// OnlineManager: the copy of the player's record that follows an account from device to device.
//
// The profile wins over the device's record, with one exception: after a start without a network the device's record
// wins, provided that it is this very account's.
#include "game/online/connectivity_test.h"
#include "game/online/gateway/common.h"
#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "platform/records.h"

namespace tavix {

using namespace gateway;

namespace {

constexpr const char* Profiles = "usersEnc";
constexpr float RetrySeconds = 10;

}  // namespace

Routine OnlineManager::GetUserStats() {
  co_await NextFrame();
  if (loadedLocalDataBecauseNoInternet_) co_await Seconds(RetrySeconds);
  if (auth_->CurrentUser()) {
    ConnectivityTest::CheckInternetConnection({*userWork_, [this](bool answer) { OnProfileProbeAnswered(answer); }});
  } else if (!profileLoaded) {
    UseLocalRecord();
  }
}

void OnlineManager::OnProfileProbeAnswered(bool reachable) {
  if (!reachable) return GoOnOffline();
  signedInUser = auth_->CurrentUser();
  LoadUserProfile();
}

void OnlineManager::GoOnOffline() {
  loadedLocalDataBecauseNoInternet_ = true;
  if (!profileLoaded) UseLocalRecord();
  profileRoutine_.Stop();
  profileRoutine_ = StartRoutine(GetUserStats());
}

void OnlineManager::UseLocalRecord() {
  GameInstance::playerStats = PlayerStats::GetStats();
  profileLoaded = true;
}

void OnlineManager::LoadUserProfile() {
  if (!signedInUser) return UseLocalRecord();
  Nodes().Read(PathOf({Profiles, signedInUser->id}),
               {*userWork_, [this](const Snapshot& snapshot) { OnLoadUserProfileComplete(snapshot); }});
}

void OnlineManager::OnLoadUserProfileComplete(const Snapshot& snapshot) {
  if (!snapshot || !ApplyProfile(snapshot.value)) {
    GoOnOffline();
    if (std::exchange(loadFailureShown_, true)) return;
    Log::Warning("The profile cannot be loaded: {}", snapshot ? "it is no player's record" : Describe(snapshot.status));
    if (!snapshot) ShowFailure("DB110");
    return;
  }
  // An account whose naming never got through would otherwise leave the player without any name.
  if (!signedInUser->displayName.empty()) GameInstance::playerStats->playerName = signedInUser->displayName;
  profileLoaded = true;
  onPlayerProfileLoaded.Raise();
}

bool OnlineManager::ApplyProfile(const std::optional<std::string>& json) {
  if (!json || json == "{}") {
    AdoptRecord(PlayerStats::GetStats());
    previousPlayerData_.clear();
    UpdatePlayerData();
  } else if (loadedLocalDataBecauseNoInternet_ && PlayerStats::StoredAccount() == signedInUser->id) {
    recordIsUsers_ = true;
  } else if (std::shared_ptr<PlayerStats> profile = PlayerStats::FromJson(*json)) {
    AdoptRecord(std::move(profile));
    previousPlayerData_ = *json;
  } else {
    return false;
  }
  return true;
}

/// Makes it the live record, and the device's record of the signed-in account.
void OnlineManager::AdoptRecord(std::shared_ptr<PlayerStats> record) {
  // In this order no crash can leave one account's record under another's id.
  PlayerStats::SetStoredAccount("");
  PlayerStats::SetStats(*record);
  PlayerStats::SetStoredAccount(signedInUser->id);
  GameInstance::playerStats = std::move(record);
  recordIsUsers_ = true;
}

void OnlineManager::UpdatePlayerData() {
  if (!signedInUser || !recordIsUsers_) return;
  GameInstance::playerStats->emailAddress = signedInUser->email;
  const std::string json = GameInstance::playerStats->ToJson();
  if (std::exchange(previousPlayerData_, json) == json) return onPlayerProfileUpdated.Raise();

  const auto written = [this](BackendStatus status) {
    status == BackendStatus::Ok ? onPlayerProfileUpdated.Raise() : ShowFailure("DB201");
  };
  Nodes().Write(PathOf({Profiles, signedInUser->id}), json, {*userWork_, written});
}

void OnlineManager::GetPlayerName(std::string_view otherPlayerID, GetPlayerNameResult result) {
  const auto read = [result](const Snapshot& name) { result(FromJson<std::string>(name.value.value_or(""))); };
  Nodes().Read(PathOf({Profiles, otherPlayerID, "playerName"}), {this, read});
}

}  // namespace tavix
