// OnlineManager: fetching and reading the RemoteConfig record.
#include <limits>

#include "game/online/connectivity_test.h"
#include "game/online/gateway/common.h"
#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/online/version.h"
#include "platform/random.h"

namespace tavix {
namespace {

const RemoteConfig& Config() { return RemoteConfig::remoteConfig; }

// NotReachable is set for every fallback, including the one where the server did answer but held
// no usable record.
void UseLocalConfig() {
  RemoteConfig::remoteConfig = RemoteConfig::LoadLocalConfig();
  RemoteConfig::Status = RemoteConfigStatus::NotReachable;
}

}  // namespace

void OnlineManager::FetchRemoteConfigData() {
  // The status becomes Fetching only after the probe succeeds; an unreachable network goes
  // straight to the local settings.
  const auto probed = [this](bool reachable) {
    if (!reachable) return UseLocalConfig();
    RemoteConfig::Status = RemoteConfigStatus::Fetching;
    gateway::Nodes().Read("RemoteConfig", {this, &OnlineManager::OnRemoteConfigRead});
  };
  ConnectivityTest::CheckInternetConnection({this, probed});
}

void OnlineManager::OnRemoteConfigRead(const Snapshot& snapshot) {
  if (!snapshot) return UseLocalConfig();
  // A server that holds no record falls back to the local settings and still raises the update
  // event at the end. A failed request and an unreadable record fall back as well, but return
  // before the event.
  if (!snapshot.value) {
    UseLocalConfig();
  } else if (const std::optional<RemoteConfig> fetched = RemoteConfig::FromJson(*snapshot.value)) {
    RemoteConfig::remoteConfig = *fetched;
    RemoteConfig::ApplyLocalConfig(*fetched);
    RemoteConfig::Status = RemoteConfigStatus::Fetched;
  } else {
    Log::Warning("The server's settings cannot be read");
    return UseLocalConfig();
  }
  onRemoteConfigUpdated.Raise();
}

// Gives the share that is left after the discount: 0.25 gives 0.75. A discount of 1 or more is
// ignored and gives 1, so the result cannot be zero or negative.
double OnlineManager::GetRemoteDiscount() { return Config().Discount < 1 ? 1 - Config().Discount : 1; }
std::string OnlineManager::GetRemoteVersion() { return Config().CurrentVersion; }
std::string OnlineManager::GetRemoteOnlineVersion() { return Config().OnlineVersion; }
bool OnlineManager::CheckForceUpdateVersion() { return CompareVersions(CurrentVersion(), GetRemoteVersion()) < 0; }
bool OnlineManager::GetRemoteForceUpdate() { return Config().ForceUpdate; }
bool OnlineManager::GetTPayEnabled() { return Config().TPayEnabled; }

bool OnlineManager::GetRemoteDisableAdsOnIOS() {
  // Holds for the one version named in the settings; a build before or after it gets false even
  // while the flag is set.
  return Config().DisableAdsOnIOS && CompareVersions(CurrentVersion(), Config().DisableAdsVersion) == 0;
}

int OnlineManager::GetRemoteAssetBundleVersion(RemoteConfig::AssetBundleName assetBundleName) {
  const auto& versions = Config().AssetBundleVersions;
  const auto found = versions.find(RemoteConfig::NameOf(assetBundleName));
  // A bundle that the settings do not list counts as version 1.
  return found == versions.end() ? 1 : found->second;
}

int OnlineManager::GetTPayIncrementValue() {
  // A reference, so the live settings are advanced too and the next call goes on from there. The
  // new value is returned without waiting for the write, and with no Instance it stays on the
  // device.
  int& counter = RemoteConfig::remoteConfig.TPayIncrement;
  // At the largest int the count restarts at 1, because adding one more would be undefined signed
  // overflow.
  counter = counter == std::numeric_limits<int>::max() ? 1 : counter + 1;  // Anyone may have written it.
  if (Instance) Instance->SetRawValueToLocation("RemoteConfig/TPayIncrement", std::to_string(counter), {}, false);
  return counter;
}

std::optional<std::string> OnlineManager::GetAlertMessage() {
  if (Config().LocalNotifications.empty()) return std::nullopt;
  return Random().Pick(Config().LocalNotifications);
}

}  // namespace tavix
