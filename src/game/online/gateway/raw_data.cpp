// OnlineManager: any node as JSON text, and the leaderboard.
#include <algorithm>

#include "game/online/gateway/common.h"
#include "game/online/online_manager.h"
#include "game/shell/note_message.h"
#include "platform/records.h"

namespace tavix {

using namespace gateway;

namespace {

constexpr const char* Leaderboards = "Leaderboards";
constexpr const char* Scores = "Scores";
constexpr int LeaderboardLength = 100;

bool IsLocation(const std::string& location) {
  if (location.empty()) Log::Error("Reference Location can't be null or empty");
  return !location.empty();
}

}  // namespace

void OnlineManager::GetRawDataFromLocation(std::string location, RawDataCallback loadedData, bool mustBeAuthenticated,
                                           bool subscribeToValueChanges) {
  // A refused request returns without calling the handler, so a caller cannot wait for an answer
  // here.
  if ((mustBeAuthenticated && !signedInUser) || !IsLocation(location)) return;
  // A failed delivery to a subscriber shows a message box and does not reach the handler, which
  // therefore keeps what it was last given.
  const auto changed = [loadedData](const Snapshot& node) {
    if (!node) return NoteMessage::ShowMessage("Error occured (DB999)", "ﺔﻴﻠﻤﻌﻟﺍ ﻲﻓ ﺀﺎﻄﺧ ﺙﺪﺣ ﺪﻘﻟ  (DB999)");
    loadedData(node.value);
  };
  // Unlike a subscription, a single read calls the handler even after a failure, so whoever asked
  // once does get an answer.
  const auto read = [loadedData](const Snapshot& node) {
    if (!node) Log::Warning("GetRawDataFromLocation: IsFaulted");
    loadedData(node.value);
  };
  if (subscribeToValueChanges) {
    Nodes().Watch(std::move(location), {loadedData.GetOwner(), changed});
  } else {
    Nodes().Read(std::move(location), {this, read});
  }
}

void OnlineManager::SetRawValueToLocation(std::string location, std::string json, Callback onComplete,
                                          bool mustBeAuthenticated) {
  if ((mustBeAuthenticated && !signedInUser) || !IsLocation(location)) return;
  // The location is copied into the handler for the log text, before the argument itself is moved
  // into the request. A failed write is logged but not reported to the caller.
  const auto written = [location, onComplete](BackendStatus status) {
    if (status == BackendStatus::Ok) return onComplete();
    Log::Warning("[SetRawValueToLocation]: Failed to set data to location ({}).", location);
  };
  Nodes().Write(std::move(location), std::move(json), {this, written});
}

void OnlineManager::UpdateScore(int score) {
  if (!signedInUser) return;
  const ScoreLeaderboardEntry entry{signedInUser->displayName, score};
  // The entry is keyed by user id, so an account has one score and a later one replaces it. The
  // empty handler means that the outcome is not reported.
  Nodes().Write(PathOf({Leaderboards, Scores, signedInUser->id}), ToJson(entry), {});
}

void OnlineManager::LoadScoresLeaderboard() {
  Leaderboard.clear();
  // A good delivery rebuilds the list from nothing, leaving out entries that do not parse. A
  // failed one returns before the clearing, so the earlier list stays.
  const auto changed = [this](const ChildrenSnapshot& scores) {
    if (!scores) return;
    Leaderboard.clear();
    for (const std::string& json : scores.value) {
      if (const auto entry = FromJson<ScoreLeaderboardEntry>(json)) Leaderboard.push_back(*entry);
    }
    // Turns the delivered order round: scores that arrive as 10, 20, 30 are listed as 30, 20, 10.
    std::ranges::reverse(Leaderboard);
  };
  Nodes().WatchChildren(PathOf({Leaderboards, Scores}), {"Score", LeaderboardLength}, {this, changed});
}

}  // namespace tavix
