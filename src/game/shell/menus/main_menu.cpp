/*
 * Runs the main menu around one start panel, from which the other panels open. An opening method
 * typically hides the start panel, shows its own, adjusts the title bar and the music, and
 * registers a back action that undoes this and ends in BackToStartPanel(). Leaving the garage can
 * take a detour through an unsettled bill and an advert before LeaveGarage() changes the panels.
 * OnWake() resets shared state and the back actions before OnStart() opens panels, offers and
 * news. `offerEndDate_` is shared by the offer, its countdown routine and the language handler.
 */
#include "game/shell/menus/main_menu.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/drone/drone_tab.h"
#include "game/garage/car_impounded_panel.h"
#include "game/garage/garage_panel.h"
#include "game/garage/purchase_bill.h"
#include "game/online/accounts/account_panels.h"
#include "game/online/accounts/profile_panel.h"
#include "game/online/news/remote_messages.h"
#include "game/online/news/remote_news.h"
#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/shell/settings/options.h"
#include "game/store/ad_service.h"
#include "game/store/offers.h"
#include "game/store/tracking_consent.h"
#include "game/store/watch_ad.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/rooms.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr std::int64_t MsPerSecond = 1000;

void ShowStartPanelBar() {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", false, true);
}

void ShowBar(std::string title) {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar(std::move(title), false, false);
}

/// An empty setting opens nothing.
void OpenPage(const char* setting) {
  const std::string page = Settings::Text(setting);
  if (!page.empty()) Device::OpenLink(page);
}

}  // namespace

std::string TimeLeftText(std::int64_t untilMs, std::int64_t nowMs) {
  const std::int64_t seconds = (untilMs - nowMs) / MsPerSecond;
  // Each unit is what remains after the larger ones: 93784 seconds give 1 day, 2 hours and 3
  // minutes, and the 4 seconds left over are not shown. Below one day the seconds take the place
  // of the days, so 3725 seconds give 1 hour, 2 minutes and 5 seconds.
  const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
  using enum TimeUnit;
  if (days <= 0) return TimeText({{hours, Hours}, {minutes, Minutes}, {seconds % 60, Seconds}});
  return TimeText({{days, Days}, {hours, Hours}, {minutes, Minutes}});
}

void MainMenu::OnWake() {
  Instance = *this;
  // The time scale and the room pause are not owned by the menu, so values left from before it
  // opened are reset here.
  Time::SetScale(1);
  Rooms::SetPaused(false);
  BackManager::InitializeBack();
  if (carLoading) carLoading->SetActive(false);
  RemoteConfig::StoreLocalConfig();
  if (OffersTestButton) OffersTestButton->SetActive(RemoteConfig::remoteConfig.ShowFakeOffers());
  MediationAdvertismentsBase::OnInterstitialClosed.Subscribe(this, &MainMenu::ShowRemoveAdsPopup);
  // The offer's countdown changes only once a minute; a new language shows in it at once.
  LanguageSelector::updateLanguage.Subscribe(this, [this] {
    // Once the offer has ended the text is left alone, since the time left would be negative.
    if (OffersTimer && offerEndDate_ > Clock::NowMs()) OffersTimer->text = TimeLeftText(offerEndDate_, Clock::NowMs());
  });
}

// The event is static and outlives this menu, so its handlers must not stay behind when the menu
// is destroyed.
void MainMenu::OnDestroy() { MediationAdvertismentsBase::OnInterstitialClosed.Clear(); }

void MainMenu::OnStart() {
  // Written only when absent, so it keeps the time of the first start. It must be in place before
  // GetRemoteOffers() below, which gives up when this text does not parse.
  if (!Preferences::Has(FirstTimeKey)) Preferences::SetText(FirstTimeKey, fmt::format("{}", Clock::NowMs()));
  // Cars made from here on keep the handling of their own values, with no preset laid over them.
  if (VKT_Settings* settings = VKT_Settings::Instance()) settings->behaviorType = VKT_Settings::BehaviorType::Custom;
  // A player who is still in a room is taken back into the play panels. The play step runs before
  // the game step, so that the back action of the game step is registered after that of the play
  // panel.
  if (Rooms::InRoom()) {
    PlayButton();
    if (GameMenus::Instance) GameMenus::Instance->DuvaZudoButton();
  }
  if (options) options->soundSettings.Initialize(*options);
  ShowStartPanelBar();
  GetRemoteOffers();
  GetRemoteMessages();
  if (ATTransperancyPopUp) ATTransperancyPopUp->OfferOnceTheMenuIsFree();
}

void MainMenu::GetRemoteMessages() {
  if (remoteNewsPanel) remoteNewsPanel->node.SetActive(true);
}

void MainMenu::GetRemoteMessagesAfterDailyReward() {
  if (!showNewsAfterReward) return;
  // Lowered before the news opens, so one request shows it once, however often this method is
  // called afterwards.
  showNewsAfterReward = false;
  GetRemoteMessages();
  BackManager::RegisterBack({this, [this] {
                               if (remoteNewsPanel) remoteNewsPanel->Close();
                             }});
}

void MainMenu::OpenSocialMedia() {
  // The test for an open panel keeps a second tap from registering a second back action, which
  // would take an extra press of the back key to use up.
  if (!socialMediaPanel || socialMediaPanel->IsActiveSelf()) return;
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  socialMediaPanel->SetActive(true);
  BackManager::RegisterBack({this, [this] { socialMediaPanel->SetActive(false); }});
}

void MainMenu::FacebookLink() { OpenPage("social.facebook"); }
void MainMenu::InstagramLink() { OpenPage("social.instagram"); }
void MainMenu::TwitterLink() { OpenPage("social.twitter"); }
void MainMenu::YouTubeLink() { OpenPage("social.youtube"); }

void MainMenu::GetRemoteOffers() {
  constexpr float OwnOfferDelay = 3;
  if (!ParseFirstStart(Preferences::GetText(FirstTimeKey))) return;
  const std::optional<RemoteOffers> offers = OffersInForce();
  // An offer with no packs (the settings not read yet) is never shown: it would be an empty box.
  const bool running = offersPanel && offers && !offers->Offers.empty() && offers->EndTime.value >= Clock::NowMs();
  if (offersButton) offersButton->SetActive(running);
  if (!running) return;
  offersPanel->PopulateOffers(*offers);
  // Must be set before the routine starts, because the routine's loop compares it with the clock.
  offerEndDate_ = offers->EndTime.value;
  StartRoutine(StartOffersTimer());
  // One menu in three shows the offer by itself.
  if (Random().Range(0, 3) == 0) StartRoutine(ShowOfferByItself(OwnOfferDelay));
}

Routine MainMenu::StartOffersTimer() {
  constexpr float RefreshSeconds = 60;
  // With 150 seconds left the waits are 60, 60 and about 30 seconds. If the end has already
  // passed, the loop is skipped and the button goes at once.
  while (offerEndDate_ > Clock::NowMs()) {
    const std::int64_t left = offerEndDate_ - Clock::NowMs();
    if (OffersTimer) OffersTimer->text = TimeLeftText(offerEndDate_, Clock::NowMs());
    // The last wait ends with the offer, so that the button does not outlive it.
    co_await RealSeconds(std::min(RefreshSeconds, static_cast<float>(left) / MsPerSecond));
  }
  if (offersButton) offersButton->SetActive(false);
}

Routine MainMenu::ShowOfferByItself(float delay) {
  co_await Seconds(delay);
  // After the news, if any, and only while the player still looks at the bare start panel.
  co_await Until(
      [this] { return (!remoteNewsPanel || !remoteNewsPanel->IsShowing()) && !MediationAdvertismentsBase::Covers(); });
  // An active start panel is not proof enough: the social media and login panels open without
  // hiding it. Their back actions raise the count, so the test for zero catches them. The
  // conditions are read after both waits, as the player may have moved on meanwhile.
  if (offersPanel && startPanel && startPanel->IsActiveSelf() && BackManager::Count() == 0) offersPanel->Show();
}

void MainMenu::OffersButton() {
  if (offersPanel) offersPanel->Show();
}

void MainMenu::OpenIAP() {
  if (!storePanel || storePanel->IsActiveSelf()) return;
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  // Read before the start panel is hidden on the next line, and captured for the back action.
  // Opened from the garage, the store gets false here, so closing it leaves the start panel hidden
  // and the music as it was.
  const bool fromStart = startPanel->IsActiveSelf();
  startPanel->SetActive(false);
  storePanel->SetActive(true);
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", true, false);
  BackManager::RegisterBack({this, [this, fromStart] {
                               storePanel->SetActive(false);
                               // Back in the garage, the bar names its tab again.
                               if (GaragePanel::Instance && garagePanel && garagePanel->IsActiveSelf()) {
                                 GaragePanel::Instance->ShowTitle();
                               }
                               if (DroneTab::Instance && DroneTab::Instance->node.IsActiveSelf()) {
                                 DroneTab::Instance->ShowTitle();
                               }
                               if (!fromStart) return;
                               startPanel->SetActive(true);
                               BackToStartPanel();
                             }});
}

void MainMenu::InboxButton() {
  // As with the store, an inbox that is already open is left alone, so its back action is
  // registered once per opening.
  if (!inboxPanel || inboxPanel->panel->IsActiveSelf()) return;
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  startPanel->SetActive(false);
  inboxPanel->Enable(true);
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", true, false);
  BackManager::RegisterBack({this, [this] {
                               inboxPanel->Enable(false);
                               startPanel->SetActive(true);
                               BackToStartPanel();
                             }});
}

void MainMenu::DailyGiftsButton() {
  if (!dailyGiftsPanel) return;
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  startPanel->SetActive(false);
  dailyGiftsPanel->SetActive(true);
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", true, false);
  BackManager::RegisterBack({this, [this] {
                               dailyGiftsPanel->SetActive(false);
                               startPanel->SetActive(true);
                               BackToStartPanel();
                             }});
}

void MainMenu::LowPass(bool on) {
  if (mainMenuAudioManager) mainMenuAudioManager->MusicSetLowPass(on);
}

// The common end of the back actions that return to the start panel. Panels that did not muffle
// the music can use it too, since MusicSetLowPass() returns at once when the state does not
// change.
void MainMenu::BackToStartPanel() {
  LowPass(false);
  ShowStartPanelBar();
}

// The selected car in the player's record comes first, and the car last set in GameInstance is the
// fallback. The result is null when there is neither, so callers have to test it.
std::shared_ptr<CarSaveData> MainMenu::CarToPlay() {
  auto car = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
  return car ? car : GameInstance::carSaveData;
}

void MainMenu::OnUpdate() {
  // The first car comes from the garage, so until then the button says that there is nothing to play.
  const bool hasCar = CarToPlay() != nullptr;
  // Set again at each update, so both buttons come alive as soon as a car exists, without the
  // garage having to report it.
  if (playButton) playButton->interactable = hasCar;
  if (characterButton) characterButton->interactable = hasCar;
}

void MainMenu::PlayButton() {
  // The car that will be driven. With none there is nothing to play.
  const std::shared_ptr<CarSaveData> car = CarToPlay();
  if (!car) return;
  // Tested before anything changes: when the impound panel steps in, the stored car, the panels
  // and the back actions stay as they were.
  if (CarImpoundedPanel && CarImpoundedPanel->CheckImpound(car->LockedUntil)) return;
  GameInstance::carSaveData = car;
  ShowBar("play");
  startPanel->SetActive(false);
  playPanel->SetActive(true);
  LowPass(true);
  BackManager::RegisterBack({this, [this] {
                               playPanel->SetActive(false);
                               startPanel->SetActive(true);
                               if (mainMenuAudioManager) mainMenuAudioManager->PlayMenuCloseSFX();
                               BackToStartPanel();
                             }});
}

void MainMenu::OptionsButton() {
  startPanel->SetActive(false);
  optionsPanel->SetActive(true);
  if (TitleBar::Instance && TitleBar::Instance->startPanelButtons) {
    TitleBar::Instance->startPanelButtons->SetActive(false);
  }
  LowPass(true);
  BackManager::RegisterBack({this, [this] {
                               optionsPanel->SetActive(false);
                               startPanel->SetActive(true);
                               if (mainMenuAudioManager) mainMenuAudioManager->CloseMenuSFX();
                               BackToStartPanel();
                               // Saved on the way out, so that the save takes in what was changed
                               // while the options were open.
                               GameInstance::Save();
                             }});
  ShowBar("Options");
}

void MainMenu::ProfileButton() {
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  // A signed-in player gets the profile, anyone else the login panel. The login panel leaves the
  // start panel active beneath it, so its back action has no need to show that again.
  if (OnlineManager::Instance && OnlineManager::Instance->IsAuthenticated()) return OpenProfilePanel();
  if (!LoginPanel) return;
  LoginPanel->node.SetActive(true);
  LowPass(true);
  // The bar's back button takes the place where the menu's own buttons stand in Arabic.
  ShowBar("");
  BackManager::RegisterBack({this, [this] {
                               if (LoginPanel) LoginPanel->node.SetActive(false);
                               BackToStartPanel();
                             }});
  // Has to follow the registration directly: another back action registered in between would make
  // the newest mark belong to that one.
  LoginPanel->backMark = BackManager::NewestMark();
}

void MainMenu::OpenProfilePanel() {
  if (!profilePanel) return;
  LowPass(true);
  profilePanel->node.SetActive(true);
  startPanel->SetActive(false);
  ShowBar("");
  BackManager::RegisterBack({this, [this] {
                               if (profilePanel) profilePanel->node.SetActive(false);
                               startPanel->SetActive(true);
                               BackToStartPanel();
                             }});
}

void MainMenu::GarageButton() {
  if (!garagePanel) return;
  startPanel->SetActive(false);
  garagePanel->SetActive(true);
  if (TitleBar::Instance && TitleBar::Instance->startPanelButtons) {
    TitleBar::Instance->startPanelButtons->SetActive(false);
  }
  LowPass(true);
  // In the tutorial the back key does not leave the garage: the tutorial closes it itself at its end.
  if (GameInstance::playerStats && GameInstance::playerStats->HasFlag("SeenGarageTutorial")) RegisterGarageBack();
}

void MainMenu::RegisterGarageBack() {
  BackManager::RegisterBack({this, [this] { GarageBack(); }});
}

// Returns true when an open bill takes over, and the caller must then stop without closing
// anything. `back` is the calling method itself. When the bill is discarded, BackManager::Back()
// follows 0.1 seconds later and runs that method again from its start, so the bill is tested once
// more before the garage closes. With no garage panel or no enabled bill it returns false and
// registers nothing.
bool MainMenu::SettleTheBillBefore(void (MainMenu::*back)()) {
  PurchaseBill* bill = GaragePanel::Instance ? GaragePanel::Instance->bill.Get() : nullptr;
  if (!bill || !bill->IsEnabled) return false;
  // The garage stays open under the question, and its back action with it; once the bill is settled, that action
  // closes it.
  BackManager::RegisterBack({this, [this, back] { (this->*back)(); }});
  bill->discardDelegate = Callback(this, [this] { Delay(0.1f, [] { BackManager::Back(); }); });
  bill->ShowDiscardPopup();
  return true;
}

void MainMenu::CharacterButton() {
  if (!garagePanel || !CarToPlay()) return;
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
  startPanel->SetActive(false);
  garagePanel->SetActive(true);
  if (TitleBar::Instance && TitleBar::Instance->startPanelButtons) {
    TitleBar::Instance->startPanelButtons->SetActive(false);
  }
  if (GaragePanel::Instance) GaragePanel::Instance->ShowDrivers();
  LowPass(true);
  // Registered whether or not the garage tutorial has been seen, unlike the back action in
  // GarageButton().
  BackManager::RegisterBack({this, [this] { CharactersBack(); }});
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("characters", true, false);
}

// Differs from GarageBack() in one point: no advert comes between the bill and the closing of the
// garage.
void MainMenu::CharactersBack() {
  if (SettleTheBillBefore(&MainMenu::CharactersBack)) return;
  LeaveGarage();
}

void MainMenu::GarageBack() {
  if (SettleTheBillBefore(&MainMenu::GarageBack)) return;
  // The tutorial's own closing comes before its flag: no advert follows it.
  const bool seenTutorial = GameInstance::playerStats && GameInstance::playerStats->HasFlag("SeenGarageTutorial");
  if (seenTutorial && MediationAdvertismentsBase::Instance) {
    // LeaveGarage() is handed over as the callback, so this method itself leaves the garage open
    // and the panels change when the ad service calls back.
    return MediationAdvertismentsBase::Instance->ShowInterstitial({this, &MainMenu::LeaveGarage});
  }
  LeaveGarage();
}

// The one place where the garage closes, reached from both back methods directly or through the
// advert. Without a garage panel it does nothing, not even to the start panel.
void MainMenu::LeaveGarage() {
  if (!garagePanel) return;
  garagePanel->SetActive(false);
  startPanel->SetActive(true);
  if (mainMenuAudioManager) mainMenuAudioManager->CloseMenuSFX();
  BackToStartPanel();
}

void MainMenu::WatchAd() {
  if (MediationAdvertismentsBase::Instance) {
    // Payment is left to the callback; this method itself credits nothing.
    MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, &PayForRewardedVideo});
  }
  OnlineManager::LogEvent("Watched_Rewarded_Video");
  if (mainMenuAudioManager) mainMenuAudioManager->ClickSFX();
}

// Called through the event subscribed to in OnWake(), whenever an interstitial has closed.
void MainMenu::ShowRemoveAdsPopup() {
  const RemoveAdsPopupConfig& popup = RemoteConfigClient::RemoteConfigValues::RemoveAdsPopup;
  // The settings are read at each call rather than kept from the start, so a change in them counts
  // from the next advert on. The title is likewise chosen anew, in the language of the moment.
  if (!popup.Active || !RemoveAdsPopup) return;
  if (Title) Title->text = IsArabic() ? StringExtension::FixRtlLetters(popup.ArText) : popup.EnText;
  RemoveAdsPopup->SetActive(true);
  BackManager::RegisterBack({this, [this] { RemoveAdsPopup->SetActive(false); }});
}

}  // namespace tavix
