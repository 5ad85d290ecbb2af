// The controller of the main menu: the start panel, the panels that it opens and the back actions that close them.
// Every panel that replaces the start panel muffles the music until it closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/node.h"

namespace tavix {

class ATTransperancyPopUp;
class Button;
class CarImpoundedPanel;
class LoginPanel;
class ProfilePanel;
class iOSSafeArea;
class RegistrationPanel;
class ResetPasswordPanel;
struct CarSaveData;
class MainMenuAudioManager;
class OffersPanel;
class RemoteMessages;
class RemoteNews;
class Options;
class Text;

/// "2d 03h 04m", or on the last day "05h 06m 07s". Milliseconds on the clock.
std::string TimeLeftText(std::int64_t untilMs, std::int64_t nowMs);

class MainMenu : public Component {
 public:
  static constexpr const char* FirstTimeKey = "First_Time_Opened_Game";

  static inline Ref<MainMenu> Instance;

  Ref<Node> startPanel, optionsPanel, playPanel, garagePanel;
  /// Holds every panel; the camera's entrance brings it in.
  Ref<iOSSafeArea> safeArea;
  Ref<MainMenuAudioManager> mainMenuAudioManager;
  Ref<Node> carLoading;
  Ref<Node> RemoveAdsPopup;
  Ref<Node> storePanel, dailyGiftsPanel;
  /// The game's pages on the social networks, over the start panel.
  Ref<Node> socialMediaPanel;
  /// The news pop-up is still to come once after the daily reward.
  bool showNewsAfterReward = true;
  Ref<OffersPanel> offersPanel;
  /// Opens the offer in force; shown only while there is one.
  Ref<Node> offersButton;
  /// The time left of the offer in force, on its button.
  Ref<Text> OffersTimer;
  /// Opens the offers of a build the server runs in test-offer mode; shown only in that build.
  Ref<Node> OffersTestButton;
  Ref<RemoteNews> remoteNewsPanel;
  Ref<RemoteMessages> inboxPanel;
  /// Explains the device's tracking question before it is asked, where the operator wants that.
  Ref<tavix::ATTransperancyPopUp> ATTransperancyPopUp;
  Ref<Text> Title;
  /// The options panel's, whose sound it sets up.
  Ref<Options> options;
  Ref<tavix::LoginPanel> LoginPanel;
  Ref<RegistrationPanel> RegisterationPanel;
  Ref<tavix::ResetPasswordPanel> ResetPasswordPanel;
  Ref<ProfilePanel> profilePanel;
  /// Offered only while there is a car to play.
  Ref<Button> playButton;
  /// Offered only while there is a car, on whose stand the wardrobe stands.
  Ref<Button> characterButton;
  /// Says that the selected car is impounded, and keeps it from being driven.
  Ref<tavix::CarImpoundedPanel> CarImpoundedPanel;

  /// The player's selected car, else the one handed to a game that starts here; absent when there is neither.
  static std::shared_ptr<CarSaveData> CarToPlay();

  void PlayButton();
  void OptionsButton();
  /// The profile when signed in, else the sign-in panel.
  void ProfileButton();
  /// Shows the profile with the music muffled, until the back action that this registers.
  void OpenProfilePanel();
  void GarageButton();
  /// The garage's back action: unpaid changes are paid for or put back first.
  void GarageBack();
  /// The garage's back action, for a garage opened without it (a tutorial that ends early).
  void RegisterGarageBack();
  /// The drivers, in the garage's wardrobe, straight from the start panel.
  void CharacterButton();
  /// One blue coin for a rewarded video.
  void WatchAd();
  /// The store, over the showroom, until the back action that this registers.
  void OpenIAP();
  void OffersButton();
  void DailyGiftsButton();
  /// The inbox over the showroom; showing and hiding it marks the messages as seen.
  void InboxButton();
  /// Lets the news pop-up fetch its slides; it shows itself if there are any.
  void GetRemoteMessages();
  /// Once a menu, after the daily reward: the news pop-up again, until the back action that this registers.
  void GetRemoteMessagesAfterDailyReward();
  /// After each interstitial, when the server asks for it.
  void ShowRemoveAdsPopup();
  void OpenSocialMedia();
  /// Each opens the game's page on that network in the browser; the addresses are settings.
  void FacebookLink();
  void InstagramLink();
  void TwitterLink();
  void YouTubeLink();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void LowPass(bool on);
  /// Puts up the offer in force, if any; with no readable first start the offers button stays as it was.
  void GetRemoteOffers();
  /// Counts the offer down on its button, once a minute, and takes the button away when the offer ends.
  Routine StartOffersTimer();
  Routine ShowOfferByItself(float delay);
  void BackToStartPanel();
  /// Closes the garage onto the start panel.
  void LeaveGarage();
  /// Puts the question of unpaid changes first, with `back` to run again once they are settled; false without any.
  bool SettleTheBillBefore(void (MainMenu::*back)());
  void CharactersBack();

  std::int64_t offerEndDate_ = 0;  ///< Milliseconds on the clock.
};

}  // namespace tavix
