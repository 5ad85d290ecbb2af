/*
 * Takes the player from the start of the game to the main menu. A first start stops at the
 * language menu, and the choice there starts the same loading routine that later starts enter
 * directly. That routine waits for the profile and the remote configuration, applies the event
 * values, and then either loads the menu scene or ends in the outdated-version message. A separate
 * small component pulses the loading text.
 */
#include "game/shell/startup/splash_screen.h"

#include <cmath>

#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr float LeastSeconds = 2;
constexpr float PulseSeconds = 1.5f, PulseLow = 0.65f;

float Decibels(float level) { return 35 * std::log(level); }

void ApplyServerEvent() {
  const std::vector<ActiveEventData>& events = RemoteConfig::remoteConfig.Events;
  // Only the first event counts: when it is inactive, a later active one is not looked at, and the
  // PlayerStats values stay as they were.
  if (events.empty() || !events.front().IsActive) return;
  PlayerStats::EventCollectibleCountCoinValue = events.front().EventCollectibleCountCoinValue;
  PlayerStats::EventCollectibleToGetPremiumCoin = events.front().EventCollectibleToGetPremiumCoin;
  PlayerStats::EventCollectiblePremiumCoinValue = events.front().EventCollectiblePremiumCoinValue;
}

}  // namespace

// 0 opens the menu; 1 picks Arabic and 2 English, and both go on to loading. These numbers belong
// to the buttons and are translated to the enumeration by name, not cast.
void SplashScreen::ShowLanguageSelection(int i) {
  if (i == 0) {
    LanguageMenu->SetActive(true);
  } else if (i == 1 || i == 2) {
    GameInstance::playerSettings.language =
        i == 1 ? PlayerSettings::Language::Arabic : PlayerSettings::Language::English;
    GameInstance::Save();
    // OnStart tests only whether the key exists, so the stored 0 is enough to skip the language
    // menu from now on.
    Preferences::SetInt(FirstTimeKey, 0);
    LanguageMenu->SetActive(false);
    StartRoutine(LoadNewScene());
  }
  OnlineManager::LanguageLogged = false;
  OnlineManager::ReportLanguage();
}

void SplashScreen::OnAudioValueChanged(bool val) {
  PlayerSettings& settings = GameInstance::playerSettings;
  // The same on and off levels as the main menu's: 0.8 is about -7.8 dB and 0.1 about -80.6 dB.
  settings.music = val ? 0.8f : 0.1f;
  settings.sfx = val ? 0.75f : 0.1f;
  AudioMixer::Main().Set("Music", Decibels(settings.music));
  AudioMixer::Main().Set("SFX", Decibels(settings.sfx));
}

void SplashScreen::OnWake() {
  LanguageMenu->SetActive(false);
  LanguageMenu->MakeLastSibling();
}

void SplashScreen::OnStart() {
  if (Preferences::Has(FirstTimeKey)) {
    StartRoutine(LoadNewScene());
  } else {
    ShowLanguageSelection(0);
  }
}

Routine SplashScreen::LoadNewScene() {
  LoadingOverlay::Instance->ShowLoading();
  // A minimum, not a total: the waits for the profile and the configuration come on top of it.
  co_await Seconds(LeastSeconds);
  co_await Until([] { return OnlineManager::Instance && OnlineManager::Instance->profileLoaded; });
  // Any status other than Fetching ends the wait. ApplyServerEvent and the update check read the
  // configuration, so they must come after it.
  co_await Until([] { return RemoteConfig::Status != RemoteConfigStatus::Fetching; });
  const RemoteConfig& config = RemoteConfig::remoteConfig;
  Log::Info("RemoteVersion= {}, RemoteBool={}, RemoteDiscount = {}, EventsCount={}", config.CurrentVersion,
            config.ForceUpdate, OnlineManager::GetRemoteDiscount(), config.Events.size());
  ApplyServerEvent();
  // Both conditions are required; either one alone lets the game go on to the main menu.
  if (OnlineManager::CheckForceUpdateVersion() && OnlineManager::GetRemoteForceUpdate()) {
    ShowOutdatedVersion();
    // Leaves before the scene load, so the message's action, which quits the game, is the way on
    // from here.
    co_return;
  }
  LoadingOverlay::SplashScreenLoadScene(MainMenuScene, blackFade);
}

void SplashScreen::ShowOutdatedVersion() {
  const auto update = [] {
    // With no page configured the link is skipped, but the game still quits.
    if (const std::string page = Settings::Text("shell.web_page"); !page.empty()) Device::OpenLink(page);
    Application::Quit();
  };
  NoteMessage::ShowMessage(Localized("OUTDATED VERSION", "نسخة قديمة"),
                           Localized("Sorry your game is outdated, Please update the game and try again!!",
                                     "النسخة الحالية من اللعبة قديمة"),
                           Localized("", "يرجى القيام بتحديثها"), {this, update});
}

void SplashScreenLoading::OnStart() { StartRoutine(Pulse()); }

Routine SplashScreenLoading::Pulse() {
  // Fades to 0.65 and back to full in 1.5 seconds each way, a three-second cycle with no end of
  // its own.
  for (;;) {
    co_await Animate(text->color.a).To(PulseLow, PulseSeconds);
    co_await Animate(text->color.a).To(1, PulseSeconds);
  }
}

}  // namespace tavix
