#include "game/online/remote_config_client.h"

#include <algorithm>
#include <cctype>

#include "game/online/connectivity_test.h"
#include "platform/records.h"
#include "platform/remote_values.h"

namespace tavix {
namespace {

constexpr int CacheSeconds = 5 * 3600;

namespace RCKeys {
constexpr const char* Offers = "Remote_Offers";
constexpr const char* Starter_Pack = "Remote_starter_pack";
constexpr const char* Car_Lock_Duration = "Car_Lock_Duration";
constexpr const char* DailyGifts = "Daily_Gifts";
constexpr const char* Car_Unlock_Notification = "Car_Unlock_Notification";
constexpr const char* InterstitialResetTime = "InterstitialResetTime";
constexpr const char* RemoveAdsPopup = "RemoveAdsPopup";
constexpr const char* IDFAPopUp = "IDFAPopUp";
constexpr const char* ShowIDFA = "ShowIDFA";
}  // namespace RCKeys

RemoteValues::Values MakeDefaults() {
  const RemoteOffers starterPack{
      .OfferId = "Starter_Pack",
      .EN_Title = "Starter Pack",
      .AR_Title = "حزمة البداية",
      .Offers = {{.Price = 4, .BlueAmount = 15, .GoldAmount = 30000, .ProductId = "tavix_offer_4"}}};
  const DailyGiftsConfig dailyGifts{.Gifts = {{500, 0, 1}, {1500, 0, 0}, {5000, 0, 0}, {0, 5, 3}}};
  const RemoveAdsPopupConfig removeAds{.ArText = "إزالة الإعلانات؟", .EnText = "Remove Ads?"};
  const IDFAPopUp trackingPrompt{
      .Title = {R"(Please tap <b>"Allow Tracking"</b> on the next screen)", "إضغط على سماح في الشاشة اللاحقة"},
      .Message = {"Ads keeps Tavix free", "الإعلانات تبقي تافكس مجانية"},
      .AcceptButton = {"Ok", "حسناً"},
      .DenyButton = {"not now", "لاحقاً"}};

  return {{RCKeys::Starter_Pack, ToJson(starterPack)}, {RCKeys::Car_Lock_Duration, "10800000"},
          {RCKeys::DailyGifts, ToJson(dailyGifts)},    {RCKeys::Car_Unlock_Notification, "Car Unlocked"},
          {RCKeys::InterstitialResetTime, "15"},       {RCKeys::RemoveAdsPopup, ToJson(removeAds)},
          {RCKeys::IDFAPopUp, ToJson(trackingPrompt)}, {RCKeys::ShowIDFA, "false"}};
}

const RemoteValues::Values& Defaults() {
  static const RemoteValues::Values defaults = MakeDefaults();
  return defaults;
}

std::string TextOf(const char* key) {
  if (const Backend* backend = Backend::Current()) return backend->remoteValues.Text(key);
  return Defaults().contains(key) ? Defaults().at(key) : "";
}

/// Numbers and the words true and false are JSON too.
template <class T>
void FillValue(T& value, const char* key) {
  std::string text = TextOf(key);
  if constexpr (std::same_as<T, bool>) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
  }
  const std::optional<T> parsed = FromJson<T>(text);
  if (!parsed) Log::Warning("The remote value {} cannot be read; its default applies", key);
  value = parsed ? *parsed : FromJson<T>(Defaults().at(key)).value();
}

}  // namespace

void RemoteConfigClient::RemoteConfigValues::Fill() {
  Offers = FromJson<RemoteOffers>(TextOf(RCKeys::Offers));
  FillValue(StarterPack, RCKeys::Starter_Pack);
  FillValue(CarLockDuration, RCKeys::Car_Lock_Duration);
  FillValue(DailyGifts, RCKeys::DailyGifts);
  CarUnlockNotification = TextOf(RCKeys::Car_Unlock_Notification);
  FillValue(InterstitialResetTime, RCKeys::InterstitialResetTime);
  FillValue(RemoveAdsPopup, RCKeys::RemoveAdsPopup);
  FillValue(IDFA, RCKeys::IDFAPopUp);
  FillValue(CanShowIDFA, RCKeys::ShowIDFA);
}

void RemoteConfigClient::Initialize(Owner owner) {
  if (Initialized) return;
  SetDefaults();
  RemoteConfigValues::Fill();
  FetchRemoteConfig({owner, [](BackendStatus status) {
                       if (status == BackendStatus::Ok) {
                         Log::Info("FetchAsync : Request completed, Activating fetched Data.");
                         Backend::Current()->remoteValues.Activate();
                       }
                       RemoteConfigValues::Fill();
                       Initialized = true;
                     }});
}

void RemoteConfigClient::SetDefaults() {
  if (Backend* backend = Backend::Current()) backend->remoteValues.SetDefaults(Defaults());
}

void RemoteConfigClient::FetchRemoteConfig(Handler<BackendStatus> done) {
  const auto fetched = [done](BackendStatus status) {
    if (status != BackendStatus::Ok) Log::Warning("FetchAsync : Request is faulted, error:{}.", Describe(status));
    done(status);
  };
  const auto probed = [done, fetched](bool reachable) {
    if (reachable) return Backend::Current()->remoteValues.Fetch(CacheSeconds, {done.GetOwner(), fetched});
    Log::Warning("FetchAsync : No internet connection available, Invoking onFailed...");
    done(BackendStatus::Offline);
  };
  ConnectivityTest::CheckInternetConnection({done.GetOwner(), probed});
}

}  // namespace tavix
