#include "game/online/remote_config.h"

#include "game/online/online_manager.h"
#include "game/online/version.h"
#include "game/shell/records/encryption.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/resources.h"

namespace tavix {

RemoteConfig RemoteConfig::remoteConfig;

std::string_view RemoteConfig::NameOf(AssetBundleName name) {
  switch (name) {
    case AssetBundleName::Resources:
      return "Resources";
  }
  return "";
}

bool RemoteConfig::ShowFakeOffers() const {
  return CompareVersions(OnlineManager::CurrentVersion(), FakeOffersStoreVersion) == 0;
}

RemoteConfig RemoteConfig::DefaultConfig() {
  RemoteConfig config{.CurrentVersion = OnlineManager::CurrentVersion(), .OnlineVersion = OnlineManager::OnlineVersion};
  if (const auto operators = Resources::Load<std::string>(CountryList::DefaultResource)) {
    config.TPayCountries = tavix::FromJson<CountryList>(*operators).value_or(CountryList{});
  }
  return config;
}

RemoteConfig RemoteConfig::LoadLocalConfig() {
  const std::optional<std::string> text = Encryption::Decrypt(Preferences::GetText(LocalConfigKey));
  const std::optional<RemoteConfig> stored = FromJson(text.value_or(""));
  return stored ? *stored : DefaultConfig();
}

void RemoteConfig::ApplyLocalConfig(const RemoteConfig& config) { LocalConfig = Encryption::Encrypt(ToJson(config)); }

void RemoteConfig::StoreLocalConfig() {
  if (!LocalConfig.empty()) Preferences::SetText(LocalConfigKey, LocalConfig);
}

std::optional<RemoteConfig> RemoteConfig::FromJson(std::string_view text) {
  return tavix::FromJson<RemoteConfig>(text);
}

}  // namespace tavix
