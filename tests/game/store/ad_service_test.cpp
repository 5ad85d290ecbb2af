#include "game/store/ad_service.h"

#include "app/backend_system.h"
#include "app/device_system.h"
#include "engine/core/clock.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "support/backend_line.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class AdService : public SceneTest {
 protected:
  AdService() {
    loop.Add<app::BackendSystem>("", true);
    loop.Add<app::DeviceSystem>();
    RemoteConfigClient::RemoteConfigValues::InterstitialResetTime = 600;
    GameInstance::playerStats = PlayerStats::GetStats();
    RunFrames(10);
  }

  void AskForVideo(std::string name) {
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
  const float heldAt = Time::Now();
  RunSeconds(1);
  EXPECT_EQ(Time::Now(), heldAt);
  EXPECT_TRUE(game.IsMuted());

  AdSheet::Close();
  RunFrames(10);
  EXPECT_GT(Time::Now(), heldAt);
  EXPECT_FALSE(game.IsMuted());
  EXPECT_TRUE(Ads::IsLoaded(AdKind::Interstitial));

  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_FALSE(AdSheet::FullScreen());
  EXPECT_EQ(std::pair(continued, closed), std::pair(2, 1));
}

TEST_F(AdService, AVideoPaysOnlyWhenWatchedToTheEnd) {
  AskForVideo("impatient");
  RunSeconds(1);
  AdSheet::Close();
  ASSERT_TRUE(RunUntil([&] { return ads.rewardedLoaded; }));
  AskForVideo("patient");
  services::TheDevice().ads.noFill = true;
  RunSeconds(10);
  EXPECT_EQ(answers, "patient paid");
  EXPECT_FALSE(game.IsMuted());
  EXPECT_FALSE(ads.CanShowInterstitial());

  answers.clear();
  AskForVideo("older");
  AskForVideo("newer");
  RunSeconds(0.9f);
  EXPECT_EQ(answers, "");
  RunSeconds(1);
  EXPECT_EQ(answers, "newer none");
}

TEST_F(AdService, TheBannerFollowsTheLastWishAndRemovedAdsLeaveOnlyVideos) {
  ads.ShowBanner();
  ads.HideBanner();
  RunFrames(10);
  EXPECT_FALSE(AdSheet::IsBannerVisible());
  ads.ShowBanner();
  EXPECT_TRUE(AdSheet::IsBannerVisible());
  ads.HideBanner();

  GameInstance::playerStats->removedAds = true;
  ads.ShowBanner();
  ads.ShowInterstitial();
  EXPECT_FALSE(AdSheet::IsBannerVisible() || AdSheet::FullScreen());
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
  RunSeconds(10);
  int continued = 0;
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_FALSE(AdSheet::FullScreen());
  RunSeconds(6);  // 16 s after the one that showed: the refused call did not move the clock.
  ads.ShowInterstitial({owner, [&] { ++continued; }});
  EXPECT_TRUE(AdSheet::FullScreen());
  AdSheet::Close();
  EXPECT_EQ(continued, 2);

  RunSeconds(16);
  AskForVideo("watched");
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 60));
  RunSeconds(20);
  ads.ShowInterstitial();
  EXPECT_FALSE(AdSheet::FullScreen());
  RunSeconds(11);
  ads.ShowInterstitial();
  EXPECT_TRUE(AdSheet::FullScreen());
}

class OfflineAdService : public SceneTest {
 protected:
  OfflineAdService() {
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
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(AdSheet::FullScreen());

  line->cut = false;
  RunSeconds(9);
  EXPECT_TRUE(Ads::IsLoaded(AdKind::Interstitial) && Ads::IsLoaded(AdKind::Rewarded));
  EXPECT_TRUE(ads.rewardedLoaded);
}
}  // namespace
}  // namespace tavix
