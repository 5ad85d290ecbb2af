/*
 * Starts the online services and passes analytics events on. OnStart queues one of two set-ups on
 * the main thread dispatcher, with or without a backend, and starts push messages and attribution
 * in either case. Without a backend the local record and the local configuration stand in, and
 * events are dropped.
 */
#include "game/online/online_manager.h"

#include "game/online/marketing/attribution_sdk.h"
#include "game/online/remote_config.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/startup/splash_screen.h"
#include "platform/application.h"
#include "platform/marketing.h"
#include "platform/preferences.h"
#include "platform/settings.h"

namespace tavix {

std::string OnlineManager::CurrentVersion() { return Application::Version(); }

void OnlineManager::OnWake() { LiveForWholeRun(*this, Instance); }

void OnlineManager::OnStart() {
  MainThreadDispatcher::Init();
  // The set-up is chosen now, when it is queued, not when it runs. InitializeBackend uses
  // Backend::Current() without a check and relies on this choice.
  MainThreadDispatcher::Enqueue(
      {this, Backend::Current() ? &OnlineManager::InitializeBackend : &OnlineManager::StartWithoutBackend});
  PushService_Init();
  AttributionSDK::Instance().Initialize(Settings::Text("marketing.campaign"), false);
}

void OnlineManager::InitializeBackend() {
  Log::Info("Dependency checked");
  // Has to be set before ReportLanguage, which does nothing without it.
  auth_ = &Backend::Current()->accounts;
  auth_->userChanged.Subscribe(this, &OnlineManager::AuthStateChanged);

  FetchRemoteConfigData();
  RemoteConfigClient::Initialize(this);
  ReportLanguage();
  profileRoutine_ = StartRoutine(GetUserStats());
  GetPremiumCarsMax();
}

// Reports once: a call that comes too early returns with LanguageLogged still unset, so a later
// one can succeed.
void OnlineManager::ReportLanguage() {
  if (LanguageLogged || !Instance || !Instance->auth_ || !Preferences::Has(SplashScreen::FirstTimeKey)) return;
  LanguageLogged = true;
  LogEvent("Language_Selected", "Language", IsArabic() ? "Arabic" : "English");
}

// Fill runs last, when the local configuration and its status are in place.
void OnlineManager::StartWithoutBackend() {
  UseLocalRecord();
  RemoteConfig::remoteConfig = RemoteConfig::LoadLocalConfig();
  RemoteConfig::Status = RemoteConfigStatus::NotReachable;
  RemoteConfigClient::RemoteConfigValues::Fill();
}

void OnlineManager::PushService_Init() {
  // The handler keeps only the pointer to the word, which is enough for string literals, as they
  // last for the whole run.
  const auto logged = [this](const char* what) {
    return Handler<const PushMessage&>{this, [what](const PushMessage& message) {
                                         Log::Info("Notification {}: {} {}", what, message.body, message.data);
                                       }};
  };
  const auto keepToken = [this](const std::string& token) {
    Log::Info("Received Registration Token");
    StartRoutine(StorePushToken(token));
  };
  PushService::Initialize(Settings::Text("marketing.push_application_id"),
                          {{this, keepToken}, logged("received"), logged("opened")});
}

// The token is taken by value because the routine may wait long after the caller's reference has
// gone. It can arrive before the player's record is loaded, hence the wait.
Routine OnlineManager::StorePushToken(std::string token) {
  co_await Until([] { return GameInstance::playerStats != nullptr; });
  GameInstance::playerStats->RemoteMessagingToken = std::move(token);
  GameInstance::SaveStats();
}

// Callers need not check for a backend. "Language_Selected" is recorded as
// "TavixEvents_Language_Selected".
void OnlineManager::LogEvent(std::string_view EventName, const std::vector<AnalyticsParameter>& Parameters) {
  if (Backend* backend = Backend::Current())
    backend->analytics.Record(fmt::format("TavixEvents_{}", EventName), Parameters);
}

void OnlineManager::LogEvent(std::string_view EventName, std::string ParameterName,
                             AnalyticsParameter::Value Parameter) {
  LogEvent(EventName, {{std::move(ParameterName), std::move(Parameter)}});
}

}  // namespace tavix
