/*
 * Asks the player for tracking permission in a panel of the game's own before the system's request
 * is made. OfferOnceTheMenuIsFree waits until nothing else claims the screen, then ShowPopUp
 * decides whether to show the panel at all. Allow and Later both close it through BackManager,
 * where ShowPopUp has registered the step that hides it. The texts and the switch come from the
 * remote config values.
 */
#include "game/store/tracking_consent.h"

#include "game/online/news/remote_news.h"
#include "game/online/online_manager.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/main_menu.h"
#include "game/store/ad_service.h"
#include "platform/log.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

/// The record's text for the player's language: index 0 English, 1 Arabic, the last one when there are fewer.
std::string InLanguage(const std::vector<std::string>& texts) {
  // The empty list has to be ruled out first, because size() - 1 would wrap round to a huge index.
  // With a single text, Arabic's index 1 is cut to 0 and gets that text.
  if (texts.empty()) return "";
  return texts[std::min<std::size_t>(static_cast<std::size_t>(LanguageIndex()), texts.size() - 1)];
}

}  // namespace

void IOSNative::OpenSettings(std::string_view title, std::string_view, std::string_view, std::string_view) {
  Log::Info("No settings screen to open for \"{}\"", title);
}

void ATTransperancyPopUp::OnWake() {
  if (AllowButton) {
    // Drops the handlers already on the button, so that a click runs Allow alone.
    AllowButton->onClick.Clear();
    AllowButton->onClick.Subscribe(this, &ATTransperancyPopUp::Allow);
  }
  if (LaterButton) {
    LaterButton->onClick.Clear();
    LaterButton->onClick.Subscribe(this, &ATTransperancyPopUp::Later);
  }
  if (panel) panel->SetActive(false);
}

bool ATTransperancyPopUp::IsShown() const { return panel && panel->IsActiveSelf(); }

// Does nothing once permission is granted, while the config forbids it or while the panel is up.
// After a refusal it goes to OpenSettings instead of the panel.
void ATTransperancyPopUp::ShowPopUp() {
  const PermissionState state = IOSNative::CheckPermission(Permission::AppTransparency);
  if (state == PermissionState::Granted || !RemoteConfigClient::RemoteConfigValues::CanShowIDFA || IsShown()) return;
  const IDFAPopUp& record = RemoteConfigClient::RemoteConfigValues::IDFA;
  if (state == PermissionState::Denied) {
    return IOSNative::OpenSettings(InLanguage(record.Title), InLanguage(record.Message),
                                   IsArabic() ? "إفتح" : "Open settings", IsArabic() ? "السماح لاحقاً" : "Allow later");
  }
  // Only the panel's labels go through FixRtlLetters; OpenSettings is handed the plain texts.
  const auto shaped = [](const std::vector<std::string>& texts) {
    return StringExtension::FixRtlLetters(InLanguage(texts));
  };
  if (Title) Title->text = shaped(record.Title);
  if (Message) Message->text = shaped(record.Message);
  if (AllowButtonText) AllowButtonText->text = shaped(record.AcceptButton);
  if (LaterButtonText) LaterButtonText->text = shaped(record.DenyButton);
  if (panel) panel->SetActive(true);
  BackManager::RegisterBack({this, [this] {
                               if (panel) panel->SetActive(false);
                             }});
  OnlineManager::LogEvent("showed_app_tracking");
}

// Closes the panel without waiting for the answer, which arrives in the callback and only decides
// which event is logged. An answer that is neither Denied nor Granted logs nothing.
void ATTransperancyPopUp::Allow() {
  IOSNative::RequestPermission(Permission::AppTransparency, {this, [](PermissionState answer) {
                                                               if (answer == PermissionState::Denied) {
                                                                 OnlineManager::LogEvent("denied_app_tracking");
                                                               } else if (answer == PermissionState::Granted) {
                                                                 OnlineManager::LogEvent("allowed_app_tracking");
                                                               }
                                                             }});
  BackManager::Back();
}

void ATTransperancyPopUp::Later() {
  OnlineManager::LogEvent("skipped_app_tracking");
  BackManager::Back();
}

void ATTransperancyPopUp::OfferOnceTheMenuIsFree() {
  // A repeated call replaces the earlier wait, so only one can end in ShowPopUp.
  waiting_.Stop();
  waiting_ = StartRoutine(WaitForTheMenu());
}

Routine ATTransperancyPopUp::WaitForTheMenu() {
  // All four must hold at the same moment: no open back step, going back allowed, no news panel
  // and no ad over the screen. The permission and the config are read only afterwards, in
  // ShowPopUp, so changes during the wait count.
  co_await Until([] {
    const bool newsUp =
        MainMenu::Instance && MainMenu::Instance->remoteNewsPanel && MainMenu::Instance->remoteNewsPanel->IsShowing();
    return BackManager::Count() == 0 && BackManager::canBack && !newsUp && !MediationAdvertismentsBase::Covers();
  });
  ShowPopUp();
}

}  // namespace tavix
