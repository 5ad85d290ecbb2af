// The house ads on screen. With TAVIX_SHOTS set to a folder, the pictures are kept there to be looked at.
#include "content/screens/house_ad_sheet.h"

#include <cstdlib>

#include "app/backend_system.h"
#include "app/device_system.h"
#include "engine/input/feed.h"
#include "engine/ui/inspect.h"
#include "engine/ui/ui_system.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_count_down.h"
#include "game/store/ad_service.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
#include "support/drawn_test.h"

namespace tavix {
namespace {

class HouseAds : public DrawnTest {
 protected:
  // The settings are static and the tests below switch them to Arabic, so each fixture starts by
  // putting English back.
  HouseAds() {
    loop.Add<engine::UiSystem>();
    loop.Add<app::BackendSystem>("", true);
    loop.Add<app::DeviceSystem>();
    content::RegisterHouseAdSheet();
    Scene::Register("Elsewhere", [](Node&) {});
    GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::English);
    GameInstance::playerStats = PlayerStats::GetStats();
    RemoteConfigClient::RemoteConfigValues::InterstitialResetTime = 15;
    AddCamera({0, 2, -8});
    AddLighting("Dusk");
    RunFrames(10);
  }

  // Returns a copy of the first widget with that name among those visible now, so a result kept
  // across frames goes stale and has to be looked up again.
  static std::optional<engine::VisibleWidget> Find(std::string_view name) {
    for (const auto& widget : engine::VisibleWidgets()) {
      if (widget.name == name) return widget;
    }
    return std::nullopt;
  }
  void Tap(std::string_view name) {
    const auto widget = Find(name);
    // A fatal assertion in a helper returns from the helper alone: the calling test goes on after
    // a failed tap.
    ASSERT_TRUE(widget) << name << " is not on the screen";
    input.MovePointer(widget->rect.Center());
    input.PressPointer(true);
    input.PressPointer(false);
    RunFrames(3);
  }
  // The screen is captured even when no folder is set, so every run exercises the capture; the
  // variable decides only whether a PNG is written.
  static void Shoot(std::string_view name) {
    const Picture picture = CaptureScreen();
    if (const char* folder = std::getenv("TAVIX_SHOTS")) SavePng(picture, fmt::format("{}/{}.png", folder, name));
  }

  // Member initialisers run before the constructor's body, so the input feed, the game and the ads
  // exist before UiSystem and the other systems are added.
  engine::InputFeed& input = loop.Add<engine::InputFeed>();
  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  MediationAdvertismentsBase& ads = Node::Create("Ads").Add<MediationAdvertismentsBase>();
};

TEST_F(HouseAds, AnInterstitialCountsDownOverEverySceneAndClosesEarly) {
  ads.ShowInterstitial();
  RunFrames(2);
  ASSERT_TRUE(Find("houseAd"));
  EXPECT_EQ(Find("countdown")->text, "5");
  EXPECT_FALSE(Find("forfeitNote") || Find("rewardedMessage"));
  Shoot("house-interstitial-english");

  // The ad has to outlive the scene it was opened in, with its countdown going on from 5 to 4
  // rather than starting again.
  Scene::Load("Elsewhere");
  RunFrames(30);  // About a second of real time.
  ASSERT_TRUE(Find("houseAd"));
  EXPECT_EQ(Find("countdown")->text, "4");
  EXPECT_EQ(Scene::Name(), "Elsewhere");

  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  RunFrames();
  Shoot("house-interstitial-arabic");
  Tap("close");
  EXPECT_FALSE(AdSheet::FullScreen());
  EXPECT_FALSE(Find("houseAd"));
}

TEST_F(HouseAds, ARewardedVideoWarnsThatClosingForfeitsAndTheBannerStaysOnTop) {
  bool paid = false;
  // The flag stays false both when the callback is never called and when it is called with false,
  // and the test accepts either.
  ads.ShowRewardBasedVideo({game, [&](bool reward) { paid = reward; }});
  ads.ShowBanner();
  RunFrames(2);
  ASSERT_TRUE(Find("forfeitNote") && Find("rewardedMessage") && Find("banner"));
  EXPECT_EQ(Find("countdown")->text, "8");
  Shoot("house-rewarded-english");
  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  RunFrames();
  Shoot("house-rewarded-arabic");

  // Escape has to close the full-screen ad as the close button does in the test above, while the
  // banner stays until it is hidden by its own call.
  input.PressKey(Key::Escape, true);
  input.PressKey(Key::Escape, false);
  RunFrames(3);
  EXPECT_FALSE(AdSheet::FullScreen());
  EXPECT_FALSE(paid);
  Shoot("house-banner-arabic");
  ads.HideBanner();
  RunFrames();
  EXPECT_FALSE(Find("banner"));
}

TEST_F(HouseAds, TheCountdownBeforeAnAdDropsItsDigitsInTurnOverARunningBarAcrossScenes) {
  AdCountDown::ShowLoading();
  const Ref<AdCountDown> overlay = AdCountDown::Instance();
  ASSERT_TRUE(overlay && overlay->node.IsActive());
  // Reads the position afresh at each call, because the digits move between the checks.
  const auto digitAt = [&](int i) { return overlay->countParent->Child(i).Get<UiRect>().position.y; };
  const float barStart = overlay->bar->position.x;
  RunFrames(3);
  // Three frames move the bar by 30, which is 10 a frame.
  EXPECT_EQ(overlay->bar->position.x, barStart + 30);
  EXPECT_EQ(digitAt(1), 150);

  RunSeconds(0.4f);
  // The digits travel down through 0. Digit 1 waits at 150 while digit 0 rests at 0, and takes
  // that place only after digit 0 has gone on to -150.
  EXPECT_EQ(digitAt(0), 0);
  Shoot("ad-countdown-english");
  Scene::Load("Elsewhere");
  RunSeconds(0.7f);
  EXPECT_EQ(digitAt(0), -150);
  RunSeconds(0.5f);
  EXPECT_EQ(digitAt(1), 0);
  EXPECT_EQ(Scene::Name(), "Elsewhere");
  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  RunFrames();
  Shoot("ad-countdown-arabic");
  EXPECT_TRUE(overlay->node.IsActive());

  // Past the right edge, the bar comes back in from the left.
  const float halfScreen = overlay->bar->node.Parent()->Get<UiRect>().Size().x / 2;
  RunSeconds(6);
  EXPECT_LT(overlay->bar->position.x, halfScreen);
  // With a half screen of 960 and a bar 400 wide, the position has to lie between -1380 and 960.
  EXPECT_GT(overlay->bar->position.x, -halfScreen - overlay->bar->Size().x - 20);

  AdCountDown::HideLoading();
  // No frame runs between the call and these checks, so hiding has to take effect at once.
  EXPECT_TRUE(overlay->hidden);
  EXPECT_FALSE(overlay->node.IsActive());
  AdCountDown::ShowLoading();
  EXPECT_EQ(AdCountDown::Instance(), overlay) << "One overlay for the whole run";
}

}  // namespace
}  // namespace tavix
