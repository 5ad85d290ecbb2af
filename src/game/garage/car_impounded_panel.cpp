/*
 * Runs the release of an impounded car from one deadline. CheckImpound stores the deadline, shows
 * the panel, wires the two buttons and starts a countdown that rereads the deadline every second.
 * A rewarded video or a coin leads to UnlockCar, which moves that deadline, writes it to the
 * stored records and the tile, and saves. The countdown then picks up the new value and hides the
 * panel once it has passed.
 */
#include "game/garage/car_impounded_panel.h"

#include <fmt/format.h>

#include "game/garage/garage.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_sounds.h"
#include "game/online/online_manager.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/ad_service.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr std::int64_t MsPerSecond = 1000;

std::string UnlockNow() { return IsArabic() ? StringExtension::FixRtlLetters("فك الحجز الآن") : "Unlock now"; }

void Click() {
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager) {
    MainMenu::Instance->mainMenuAudioManager->ClickSFX();
  }
}

}  // namespace

// The comparison is strict: for a duration of 10,800,000, exactly 5,400,000 left gives false and
// one millisecond less gives true. It chooses only the caption; the release time itself is worked
// out in UnlockCar.
bool CarImpoundedPanel::VideoFrees(std::int64_t lockedUntilMs, std::int64_t nowMs, std::int64_t duration) {
  return static_cast<float>(duration) / 2 > static_cast<float>(lockedUntilMs - nowMs);
}

// Fractions of a second are dropped and a past time shows zeros. Hours wrap at 24: 90,061,000 ms
// are 25h 1m 1s and show as 01h 01m 01s.
std::string CarImpoundedPanel::GetTimeLeft(std::int64_t untilMs, std::int64_t nowMs, const char* format) {
  const std::int64_t seconds = std::max<std::int64_t>(0, (untilMs - nowMs) / MsPerSecond);
  return fmt::format(fmt::runtime(format), seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

bool CarImpoundedPanel::CheckImpound(JDateTime lockedUntil, Ref<CarTile> carIcon) {
  const std::int64_t now = Clock::NowMs();
  originalLockedUntil_ = lockedUntil;
  lockedUntil_ = lockedUntil.value;
  currentCarIcon_ = carIcon;
  if (now >= lockedUntil.value) {
    node.SetActive(false);
    return false;
  }
  defaultRemainTime_ = RemoteConfigClient::RemoteConfigValues::CarLockDuration;
  node.SetActive(true);
  // The panel may still be counting for an earlier check; without the stop two countdowns would
  // run.
  timer_.Stop();
  timer_ = StartRoutine(Countdown());
  UpdateText();
  if (WatchAdButton) {
    // Cleared first, or each further check would add a handler and one click would ask for several
    // videos.
    WatchAdButton->onClick.Clear();
    WatchAdButton->onClick.Subscribe(this, [this] { WatchAd(); });
  }
  if (BlueCoinButton) {
    BlueCoinButton->onClick.Clear();
    BlueCoinButton->onClick.Subscribe(this, [this] { PayBlueCoin(); });
  }
  return true;
}

void CarImpoundedPanel::UpdateText() {
  if (WatchAdText) {
    // The fixed caption states AdReleaseMs, 5,400,000 ms or 90 minutes, so the two must change
    // together.
    WatchAdText->text =
        VideoFrees(originalLockedUntil_.value, Clock::NowMs(), defaultRemainTime_) ? UnlockNow() : "-1h 30m";
  }
  if (BlueCoinText) BlueCoinText->text = UnlockNow();
}

Routine CarImpoundedPanel::Countdown() {
  if (TimeUntilUnlocked) TimeUntilUnlocked->text = GetTimeLeft(lockedUntil_, Clock::NowMs(), CountdownFormat);
  co_await RealSeconds(1);
  while (true) {
    UpdateText();
    // An unlock only changes the deadline, so the panel closes here, up to about a second later.
    if (Clock::NowMs() >= lockedUntil_) {
      node.SetActive(false);
      co_return;
    }
    if (TimeUntilUnlocked) TimeUntilUnlocked->text = GetTimeLeft(lockedUntil_, Clock::NowMs(), CountdownFormat);
    co_await RealSeconds(1);
  }
}

bool CarImpoundedPanel::StillImpounded() const { return Clock::NowMs() < lockedUntil_; }

void CarImpoundedPanel::WatchAd() {
  Click();
  // A car already free is not freed again: no video is owed for it.
  if (!StillImpounded()) return;
  OnlineManager::LogEvent("Watched_Rewarded_Video");
  if (!MediationAdvertismentsBase::Instance) return;
  MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, [this](bool rewarded) {
                                                                // The impound may run out while the video plays, so
                                                                // it is tested again before the records are touched.
                                                                if (rewarded && StillImpounded()) UnlockCar(true);
                                                              }});
}

void CarImpoundedPanel::PayBlueCoin() {
  Click();
  // Nor is a coin taken for it.
  if (!StillImpounded()) return;
  if (Wallet::TrySpend(Currency::PremiumCoins, 1)) {
    UnlockCar(false);
    UpdateCoins();
    return;
  }
  if (!InsufficientFundsPopup) return;
  InsufficientFundsPopup->SetActive(true);
  const Ref<Node> popup = InsufficientFundsPopup;
  BackManager::RegisterBack({this, [popup] {
                               if (popup) popup->SetActive(false);
                             }});
}

void CarImpoundedPanel::UnlockCar(bool throughAd) {
  // Each video counts from the impound that was shown, so a second one frees no earlier than the first.
  const JDateTime released{throughAd ? originalLockedUntil_.value - AdReleaseMs : 0};
  // The countdown goes by this field. A coin sets it to 0, long past; a video with two hours left
  // leaves 30 minutes, and the counting goes on.
  lockedUntil_ = released.value;
  // The selected car's stored record, which the stand's record is when it shows that car.
  const auto selected = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  if (selected) selected->LockedUntil = released;
  if (Garage::Instance && Garage::Instance->originalCarSaveData) {
    Garage::Instance->originalCarSaveData->LockedUntil = released;
  }
  if (currentCarIcon_) currentCarIcon_->SetLockedUntil(released);
  GameInstance::SaveStats();
}

void CarImpoundedPanel::OnEnable() {
  // The captions are set from code, so a language change has to write them again.
  LanguageSelector::updateLanguage.Subscribe(this, [this] { UpdateText(); });
}

void CarImpoundedPanel::OnDisable() {
  timer_.Stop();
  LanguageSelector::updateLanguage.Unsubscribe(this);
}

void CarImpoundedPanel::OnDestroy() { timer_.Stop(); }

}  // namespace tavix
