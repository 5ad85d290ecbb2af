/*
 * Drives the game's advertisements from request to close: interstitials, rewarded videos, the
 * banner and the sliding prompt that offers a video. The tests ask through the ad component, stand
 * in for the player by closing or watching the sheet, and run the scene so that loading, gaps and
 * callbacks take their course. Backend and device systems are added to the loop, since loading
 * goes through them. Switching off the device's fill or cutting the backend line produces the
 * cases with no ad to show.
 */
#include "game/store/ad_service.h"

#include "app/backend_system.h"
#include "app/device_system.h"
#include "engine/core/clock.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/watch_ad_animation.h"
#include "platform/preferences.h"
#include "platform/ui/rect.h"
#include "support/backend_line.h"
#include "support/note_box.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class AdService : public SceneTest {
 protected:
  AdService() {
    loop.Add<app::BackendSystem>("", true);
    loop.Add<app::DeviceSystem>();
    // Ten minutes is longer than the tests here run, so a second interstitial stays refused unless
    // a test sets a shorter gap.
    RemoteConfigClient::RemoteConfigValues::InterstitialResetTime = 600;
    GameInstance::playerStats = PlayerStats::GetStats();
    // These frames let the first ads load, so a test can show one at once.
    RunFrames(10);
  }

  void AskForVideo(std::string name) {
    // Results are strung together in one text, which shows their order and also reveals a request
    // that never got an answer.
    ads.ShowRewardBasedVideo({owner, [this, name](bool paid) { answers += name + (paid ? " paid" : " none"); }});
  }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  MediationAdvertismentsBase& ads = Node::Create("Ads").Add<MediationAdvertismentsBase>();
  std::string answers;
};

TEST_F(AdService, AnInterstitialHoldsAndMutesTheGameAndKeepsItsGap) {
  int continued = 0, closed = 0;
  ads.OnInterstitialClosed.Subscribe(owner, [&] { ++closed; });
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  RunFrames();
  // Game time is read once the ad is up. A second of frames must then leave it unchanged, which
  // shows that the game is held.
  const float heldAt = Time::Now();
  RunSeconds(1);
  EXPECT_EQ(Time::Now(), heldAt);
  EXPECT_TRUE(game.IsMuted());

  AdSheet::Close();
  RunFrames(10);
  EXPECT_GT(Time::Now(), heldAt);
  EXPECT_FALSE(game.IsMuted());
  EXPECT_TRUE(Ads::IsLoaded(AdKind::Interstitial));

  // The second request falls within the gap: no ad appears, but the caller's step still runs. That
  // makes two continued steps and one closed ad.
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_FALSE(AdSheet::FullScreen());
  EXPECT_EQ(std::pair(continued, closed), std::pair(2, 1));
}

TEST_F(AdService, WhatTheStepBeforeAnInterstitialAsksWaitsForTheAdToClose) {
  std::vector<std::string> seen;
  const auto ask = [&](std::string what) {
    MediationAdvertismentsBase::WhenUncovered({owner, [&seen, what] { seen.push_back(what); }});
  };
  ads.ShowInterstitial({owner, [&] {
                          // This runs inside ShowInterstitial, before the call returns, so
                          // "question" is queued ahead of "later".
                          seen.push_back("next");
                          ask("question");
                        }});
  ask("later");
  RunSeconds(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"next"})) << "the step runs at once, its questions wait";
  AdSheet::Close();
  RunFrames(2);
  // Waiting questions are asked in the order they came, once the ad has closed.
  EXPECT_EQ(seen, (std::vector<std::string>{"next", "question", "later"}));
  ask("uncovered");
  EXPECT_EQ(seen.back(), "uncovered") << "with no ad up, at once";
}

TEST_F(AdService, AVideoPaysOnlyWhenWatchedToTheEnd) {
  AskForVideo("impatient");
  RunSeconds(1);
  AdSheet::Close();
  // The video closed early is used up, so another has to load before the next request.
  ASSERT_TRUE(RunUntil([&] { return ads.rewardedLoaded; }));
  AskForVideo("patient");
  // Set after the patient video is up: that one plays on, but no further video can load for the
  // requests below.
  services::TheDevice().ads.noFill = true;
  RunSeconds(10);
  // The impatient request gets no answer at all, not even "none".
  EXPECT_EQ(answers, "patient paid");
  EXPECT_FALSE(game.IsMuted());
  // A paid video starts the interstitial gap as well.
  EXPECT_FALSE(ads.CanShowInterstitial());

  answers.clear();
  AskForVideo("older");
  // With no video loaded a request waits between 0.9 and 1.9 s before it gives up. The newer
  // request replaces the older, whose callback is never called.
  AskForVideo("newer");
  RunSeconds(0.9f);
  EXPECT_EQ(answers, "");
  RunSeconds(1);
  EXPECT_EQ(answers, "newer none");
}

TEST_F(AdService, TheBannerFollowsTheLastWishAndRemovedAdsLeaveOnlyVideos) {
  ads.ShowBanner();
  // The wish to hide comes before the banner has loaded; a banner arriving later must not show
  // itself.
  ads.HideBanner();
  RunFrames(10);
  EXPECT_FALSE(AdSheet::IsBannerVisible());
  ads.ShowBanner();
  // By now the banner is loaded, so it is visible within the call.
  EXPECT_TRUE(AdSheet::IsBannerVisible());
  ads.HideBanner();

  GameInstance::playerStats->removedAds = true;
  ads.ShowBanner();
  ads.ShowInterstitial();
  EXPECT_FALSE(AdSheet::IsBannerVisible() || AdSheet::FullScreen());
  // Rewarded videos are the player's own choice and stay available after ads are removed.
  AskForVideo("");
  EXPECT_TRUE(AdSheet::FullScreen());
}

TEST_F(AdService, ARefusedCallLeavesTheGapAndAGrantedRewardDoublesIt) {
  engine::PinClock(1'700'000'000'000);
  RemoteConfigClient::RemoteConfigValues::InterstitialResetTime = 15;
  ads.ShowInterstitial();
  AdSheet::Close();
  RunFrames(3);
  ASSERT_TRUE(RunUntil([] { return Ads::IsLoaded(AdKind::Interstitial); }));
  // 10 s is short of the 15 s gap, so the next call is refused, yet its step runs.
  RunSeconds(10);
  int continued = 0;
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_FALSE(AdSheet::FullScreen());
  // Had the refused call restarted the gap, only 6 of the 15 s would have passed here.
  RunSeconds(6);  // 16 s after the one that showed: the refused call did not move the clock.
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_TRUE(AdSheet::FullScreen());
  AdSheet::Close();
  EXPECT_EQ(continued, 2);

  // Lets the gap of the last interstitial run out first, so that what holds the next one back is
  // the reward alone.
  RunSeconds(16);
  AskForVideo("watched");
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 60));
  // 20 s would satisfy the plain gap of 15 s but not the doubled one of 30; the 11 s added below
  // bring it to 31.
  RunSeconds(20);
  ads.ShowInterstitial();
  EXPECT_FALSE(AdSheet::FullScreen());
  RunSeconds(11);
  ads.ShowInterstitial();
  EXPECT_TRUE(AdSheet::FullScreen());
}

/// The menu's sliding prompt: three strips whose contents slide in from a strip's width to the left.
WatchAdAnimation& MakePrompt() {
  Node& holder = Node::Create("WatchAdAnimation");
  // The holder stays inactive until all fields are wired, and a test starts the prompt by
  // activating it.
  holder.SetActive(false);
  WatchAdAnimation& prompt = holder.Add<WatchAdAnimation>();
  prompt.prompt = holder.AddChild("prompt");
  Ref<UiRect>* masks[] = {&prompt.topMask, &prompt.middleMask, &prompt.bottomMask};
  for (int i = 0; i < 3; ++i) {
    Node& mask = prompt.prompt->AddChild(fmt::format("mask{}", i));
    *masks[i] = mask.Add<UiRect>();
    mask.AddChild("content").Add<UiRect>();
  }
  // Called while strips and contents still lie at the origin, the place where they are later found
  // at rest.
  prompt.SetEndValues();
  prompt.topStart = prompt.middleStart = prompt.bottomStart = {-300, 0};
  prompt.topMaskStart = prompt.middleMaskStart = prompt.bottomMaskStart = {-340, 0};
  return prompt;
}

Vec2 ContentAt(const Ref<UiRect>& mask) { return mask->node.Child(0).Get<UiRect>().position; }

TEST_F(AdService, ThePromptWaitsForAVideoSlidesInAndGoesOnceTheVideoHasPaidOneCoin) {
  // No video to offer: the prompt asks for one and stays away.
  services::TheDevice().ads.noFill = true;
  // Uses up the video loaded in the fixture; with no fill, nothing replaces it.
  AskForVideo("early");
  RunSeconds(1);
  AdSheet::Close();
  RunFrames(5);
  ASSERT_FALSE(ads.rewardedLoaded);
  WatchAdAnimation& prompt = MakePrompt();
  prompt.node.SetActive(true);
  RunFrames(3);
  EXPECT_FALSE(prompt.IsShown());

  // A video came: the first time the strips wait 2.5 s, then slide in one after the other.
  services::TheDevice().ads.noFill = false;
  prompt.node.SetActive(false);
  prompt.node.SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return ads.rewardedLoaded; }));
  // The prompt decides when it is activated whether to show, so it is switched off and on again
  // once the video is there.
  prompt.node.SetActive(false);
  prompt.node.SetActive(true);
  EXPECT_TRUE(prompt.IsShown());
  RunSeconds(2.4f);
  EXPECT_EQ(ContentAt(prompt.topMask), Vec2(-300, 0));
  // At 2.7 s the top strip has begun to move while the bottom one still waits its turn.
  RunSeconds(0.3f);
  EXPECT_NE(ContentAt(prompt.topMask), Vec2(-300, 0));
  EXPECT_EQ(ContentAt(prompt.bottomMask), Vec2(-300, 0));
  RunSeconds(1);
  EXPECT_EQ(ContentAt(prompt.bottomMask), Vec2(0));
  EXPECT_EQ(prompt.bottomMask->position, Vec2(0));
  EXPECT_FALSE(prompt.isFirstTime);

  // Shown again, it comes at once.
  prompt.node.SetActive(false);
  prompt.node.SetActive(true);
  RunSeconds(0.2f);
  EXPECT_NE(ContentAt(prompt.topMask), Vec2(-300, 0));

  // Watched to the end: one coin, said and kept for the next save, and the strips slide back out of sight.
  Ref<NoteMessage> note;
  RegisterNoteBox(note);
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  RunSeconds(1);
  const int coins = Wallet::Balance(Currency::PremiumCoins);
  const std::string stored = Preferences::GetText("player stats");
  prompt.WatchAd();
  ASSERT_TRUE(RunUntil([&] { return Wallet::Balance(Currency::PremiumCoins) != coins; }, 60));
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), coins + 1);
  // The coin is in the wallet but the stored text is unchanged: the reward does not trigger a save
  // of its own.
  EXPECT_EQ(Preferences::GetText("player stats"), stored);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->messageText->text, "You have received a BlueCoin");
  ASSERT_TRUE(RunUntil([&] { return !prompt.IsShown(); }, 2));
  EXPECT_EQ(prompt.topMask->position, Vec2(-340, 0));
}

class OfflineAdService : public SceneTest {
 protected:
  OfflineAdService() {
    // The line is cut before the backend system joins the loop, so even the first request for ads
    // fails.
    line->cut = true;
    loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game");
    loop.Add<app::DeviceSystem>();
    GameInstance::playerStats = PlayerStats::GetStats();
  }

  std::shared_ptr<BackendLine> line =
      std::make_shared<BackendLine>(services::EmbedBackend(dataFolder.Path() / "service"));
  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  MediationAdvertismentsBase& ads = Node::Create("Ads").Add<MediationAdvertismentsBase>();
};

TEST_F(OfflineAdService, AdsAreAskedForAgainEveryTenSecondsUntilTheBackendAnswers) {
  RunSeconds(25);
  EXPECT_FALSE(Ads::IsLoaded(AdKind::Interstitial) || Ads::IsLoaded(AdKind::Rewarded));
  int continued = 0;
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  // With no ad loaded the game goes on at once instead of waiting for one.
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(AdSheet::FullScreen());

  line->cut = false;
  // Tries come about every 10 s, so the next one after 25 s is due near 30, well within these 9 s.
  // Nobody asks for an ad in between; the reload happens by itself.
  RunSeconds(9);
  EXPECT_TRUE(Ads::IsLoaded(AdKind::Interstitial) && Ads::IsLoaded(AdKind::Rewarded));
  EXPECT_TRUE(ads.rewardedLoaded);
}
}  // namespace
}  // namespace tavix
