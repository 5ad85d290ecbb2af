/*
 * Drives the loading overlay and what surrounds it: the queue of scene loads, the splash, tips,
 * the waiting panel and notifications. A test typically asks for a scene, runs the loop until the
 * scene's name changes, and then looks at the sound, the panel and the stored preferences. Scenes
 * are loaded one after another, and the sound stays muted until the waiting loads are done.
 * Adverts, rooms and notifications depend on a system that a test must add to the loop first.
 * Scene names have to be registered before they are asked for, which the fixture does with empty
 * scenes.
 */
#include "game/shell/loading/loading.h"

#include <gmock/gmock.h>

#include "app/device_system.h"
#include "app/rooms_system.h"
#include "content/scenes/startup/startup.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/black_fade.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/loading/loading_screen_animation.h"
#include "game/shell/loading/tips.h"
#include "game/shell/notification_manager.h"
#include "game/shell/startup/splash_screen.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "services/device/device_state.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// Fixture with a minimal overlay: one panel with a fill bar, a tip text and two pictures, hidden
// at first. The scenes it registers build nothing, and `loaded` records their names in the order
// in which they come in.
class Furniture : public SceneTest {
 protected:
  Furniture() {
    for (const char* name : {"First", "Second", "MainMenu", "OpenWorld"}) Scene::Register(name, [](Node&) {});
    Scene::Loaded().Subscribe(owner, [this](const std::string& name) { loaded.push_back(name); });
    Tips& tips = Node::Create("Tips").Add<Tips>();
    // The tips are single letters, so a series of shown tips can be joined into a string with one
    // character per tip.
    for (const char* name : {"a", "b", "c"}) tips.QuickTips.push_back({name, name, name});
    Template("Overlay", [this](Node& root) {
      root.Add<Canvas>();
      overlay = root.Add<LoadingOverlay>();
      Node& panel = root.AddChild("panel");
      panel.SetActive(false);
      overlay->parentPanel = panel.Add<CanvasGroup>();
      overlay->loadingFill = panel.AddChild("fill").Add<Image>();
      overlay->tipsText = panel.AddChild("tip").Add<Text>();
      auto& pictures = panel.AddChild("pictures").Add<LoadingScreenAnimation>();
      pictures.tipsText = overlay->tipsText;
      for (int i = 0; i < 2; ++i)
        pictures.splashscreens.push_back(pictures.node.AddChild("picture").Add<CanvasGroup>());
    }).Create();
  }

  bool Shown() const { return overlay->parentPanel->node.IsActive(); }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  Ref<LoadingOverlay> overlay;
  std::vector<std::string> loaded;
};

TEST_F(Furniture, LoadsWaitTheirTurnRepeatsAreDroppedAndTheSoundReturns) {
  LoadingOverlay::LoadScene("First");
  LoadingOverlay::LoadScene("First");
  LoadingOverlay::LoadScene("Second");
  // The repeated "First" was dropped, so two loads are waiting, and each holds one mute.
  EXPECT_EQ(game.MuteAllAudio(), 2);
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "Second"; }));
  EXPECT_THAT(loaded, testing::ElementsAre("First", "Second"));
  EXPECT_EQ(overlay->loadingFill->fillAmount, 1);
  EXPECT_EQ(game.MuteAllAudio(), 0);
  // The overlay is given time to fade out after the last load before it is expected to be hidden.
  RunSeconds(0.6f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Preferences::Has("Played_First_Game"));
}

TEST_F(Furniture, ASceneAskedForUnderAnAdvertComesInOnlyOnceTheAdvertHasClosed) {
  loop.Add<app::DeviceSystem>();
  Ads::Load(AdKind::Interstitial, "unit");
  // The advert has to finish loading before it can be shown, which takes the loop a few frames.
  RunFrames(2);
  Ads::Show(AdKind::Interstitial);
  LoadingOverlay::LoadScene("First");
  // Far longer than a load needs here, so an empty list means that the load is held back and not
  // merely slow.
  RunSeconds(3);
  EXPECT_TRUE(loaded.empty()) << "still under the advert";
  AdSheet::Close();
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "First"; }));
  EXPECT_THAT(loaded, testing::ElementsAre("First"));
}

TEST_F(Furniture, TheRoomsWaitForAnOpenWorldButNotForTheMenuAfterIt) {
  loop.Add<app::RoomsSystem>("");
  game.gameType = GameType::OPEN_WORLD;
  LoadingOverlay::LoadScene("OpenWorld");
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "OpenWorld"; }));
  EXPECT_TRUE(Rooms::IsPaused());
  EXPECT_EQ(Preferences::GetInt("Played_First_Game"), 1);
  LoadingOverlay::LoadScene("MainMenu");
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "MainMenu"; }));
  // The game type is still OPEN_WORLD at this point, so it is the scene being loaded that lets the
  // rooms run again.
  EXPECT_FALSE(Rooms::IsPaused());
}

TEST_F(Furniture, AnUnknownSceneUncoversTheGameAndTheNextLoadStillRuns) {
  ExpectLoggedErrors(1);
  // This name is not registered by the fixture, so the load fails with one logged error. The
  // request behind it must still get its turn.
  LoadingOverlay::LoadScene("TestDrive");
  LoadingOverlay::LoadScene("First");
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "First"; }));
  // Loading "First" alone doesn't set this preference, so it comes from the request for
  // "TestDrive", even though that load failed.
  EXPECT_EQ(Preferences::GetInt("Played_First_Game"), 1);
  RunSeconds(0.6f);
  EXPECT_FALSE(Shown());
}

TEST_F(Furniture, ShowingAgainCancelsAHideUnderWay) {
  overlay->ShowLoading();
  RunSeconds(0.6f);
  overlay->HideLoading();
  // Long enough for the hide to be under way but not finished. If it ran on, the panel would be
  // gone after the second that follows.
  RunSeconds(0.2f);
  overlay->ShowLoading();
  RunSeconds(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(overlay->parentPanel->alpha, 1);
}

TEST_F(Furniture, TheSplashLetsTheMenuInWhenItsFadeHasRunOnce) {
  Node& black = Node::Create("Fade");
  const Ref<Image> image = black.Add<Image>();
  BlackFade& fade = black.Add<BlackFade>();
  // The fade must not start by itself; SplashScreenLoadScene starts it below. Waiting 1 s and
  // fading for 1 s makes 2 s in all.
  fade.AutoFade = false;
  fade.WaitTime = 1;
  fade.Duration = 1;
  fade.DestroyOnComplete = false;
  int completions = 0;
  float alphaAtCompletion = 0;
  fade.onComplete.push_back({owner, [&] {
                               ++completions;
                               // The alpha is noted inside the callback, because by the time the
                               // menu is in, the image may have changed again.
                               alphaAtCompletion = image->color.a;
                             }});
  LoadingOverlay::SplashScreenLoadScene("MainMenu", fade);
  RunSeconds(1.9f);
  // At 1.9 of the 2 seconds the fade still runs, and no scene may have come in yet.
  EXPECT_TRUE(fade.IsFading());
  EXPECT_EQ(Scene::Name(), "");
  ASSERT_TRUE(RunUntil([&] { return Scene::Name() == "MainMenu"; }, 1));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(alphaAtCompletion, 1);
}

TEST_F(Furniture, TipsAndPicturesNeverRepeatAtOnceUnlessThereIsNoOther) {
  // With a single entry there is no other index to draw, so the call has to return the same one
  // instead of searching on.
  for (int only = 0; only < 20; ++only) EXPECT_EQ(DrawAnotherIndex(1, 0), 0);
  std::string shown;
  for (int i = 0; i < 20; ++i) {
    overlay->ShowLoading();
    RunFrames();
    shown += overlay->tipsText->text;
    // Switches the panel off directly, so that the next round shows it afresh without waiting for
    // a fade.
    overlay->parentPanel->node.SetActive(false);
  }
  // Two equal neighbours would mean the same tip twice running.
  EXPECT_EQ(std::ranges::adjacent_find(shown), shown.end()) << shown;
  EXPECT_THAT(shown, testing::AllOf(testing::HasSubstr("a"), testing::HasSubstr("b"), testing::HasSubstr("c")));
}

TEST_F(Furniture, TheWaitingPanelOffersCancelOnlyWithSomethingToCall) {
  content::RegisterWaitingPanel();
  Loading::ShowLoading("Wait", {}, 104);
  Loading& panel = Loading::Instance();
  const Color dimmed = panel.dimming->color;
  EXPECT_FALSE(panel.cancelButton->node.IsActive());
  EXPECT_EQ(panel.loadingText->text, "Wait");
  // The last argument is an alpha from 0 to 255: 104 / 255 is about 0.41.
  EXPECT_FLOAT_EQ(dimmed.a, 104.f / 255);
  int cancels = 0;
  Loading::ShowLoading("Again", {owner, [&] { ++cancels; }}, 104);
  // The second call reuses the panel that is already up: it changes the text and the button, and
  // the dimming doesn't add up.
  EXPECT_EQ(panel.dimming->color, dimmed);
  ASSERT_TRUE(panel.cancelButton->node.IsActive());
  panel.cancelButton->onClick.Raise();
  EXPECT_EQ(cancels, 1);
  // Cancelling calls the callback and nothing more; closing the panel is left to the caller,
  // through HideLoading().
  EXPECT_TRUE(Loading::IsShowing());
  Loading::HideLoading();
  EXPECT_FALSE(Loading::IsShowing());
}

TEST_F(Furniture, ANotificationTakesTheDefaultChannelAndIconsUnlessGivenOthers) {
  loop.Add<app::DeviceSystem>();
  Node::Create("Notifications").Add<NotificationManager>();
  Node::Create("Second").Add<NotificationManager>();  // Removes itself, and registers nothing twice.
  NotificationManager& front = *NotificationManager::Instance;
  // Sent with the defaults, due in 3 hours (10,800,000 ms). The next one is due in 24 hours and
  // names its own badge, channel and icons.
  front.SendNotification("", "Your car is free", Clock::NowMs() + 10'800'000);
  front.SendNotification("Gift", "Come back", Clock::NowMs() + 86'400'000, 1, true,
                         NotificationManager::DailyGiftsChannelId, "gift", "car");
  const std::vector<Notification>& pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].channelId, "default_channel");
  EXPECT_EQ(pending[0].smallIcon, "notifications");
  EXPECT_EQ(pending[0].badgeNumber, 0);
  EXPECT_EQ(pending[1].channelId, "daily_gifts_reminder_channel");
  EXPECT_EQ(pending[1].largeIcon, "car");
  EXPECT_EQ(pending[1].badgeNumber, 1);
  EXPECT_TRUE(pending[1].reschedule);
  // Both channels: badge, lights and vibration, not urgent, of the default style, private on a locked screen.
  const std::vector<NotificationChannel>& channels = services::TheDevice().notifications.channels;
  // Two channels in spite of two managers, so the second manager registered none.
  ASSERT_EQ(channels.size(), 2u);
  for (const NotificationChannel& channel : channels) {
    EXPECT_TRUE(channel.canShowBadge && channel.enableLights && channel.enableVibration) << channel.id;
    EXPECT_FALSE(channel.highPriority);
    EXPECT_EQ(static_cast<int>(channel.style), 3);
    EXPECT_EQ(static_cast<int>(channel.lockScreenVisibility), 0);
    EXPECT_TRUE(channel.vibrationPattern.empty());
  }
  EXPECT_EQ(channels[1].name, "Daily Gifts Channel");
}

TEST_F(Furniture, TheSplashSoundSwitchSetsTheLevelsInMemoryOnly) {
  Template("Splash", [](Node& root) {
    root.Add<SplashScreen>().LanguageMenu = root.AddChild("LanguageMenu");
  }).Create();
  SplashScreen& splash = *Scene::Find<SplashScreen>();
  splash.OnAudioValueChanged(false);
  // Off is not zero but 0.1, since the level is 35 x ln(volume): 35 x ln(0.1) = -80.59, whereas
  // zero has no logarithm.
  EXPECT_EQ(GameInstance::playerSettings.music, 0.1f);
  EXPECT_NEAR(AudioMixer::Main().Get("Music"), -80.59f, 0.01f);
  EXPECT_NEAR(AudioMixer::Main().Get("SFX"), -80.59f, 0.01f);
  splash.OnAudioValueChanged(true);
  EXPECT_EQ(GameInstance::playerSettings.sfx, 0.75f);
  EXPECT_NEAR(AudioMixer::Main().Get("Music"), 35 * std::log(0.8f), 0.01f);
  // The switch changes the settings in use, but nothing has been written to the preferences.
  EXPECT_FALSE(Preferences::Has("player settings"));
}

TEST_F(Furniture, TheHintIndexIsKeptAcrossRuns) {
  // The fallback is -1, so reading 0 shows that an index has already been stored.
  EXPECT_EQ(Preferences::GetInt("HintIndex", -1), 0);
  Tips::SetHintIndex(4);
  EXPECT_EQ(Tips::hintIndex(), 4);
  EXPECT_FALSE(Tips::TafjeerHintSeen());
  Tips::SetTafjeerHintSeen();
  EXPECT_TRUE(Tips::TafjeerHintSeen());
}

}  // namespace
}  // namespace tavix
