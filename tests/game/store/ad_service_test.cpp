#include "game/store/ad_service.h"

#include "app/backend_system.h"
#include "app/device_system.h"
#include "game/online/remote_config_client.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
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

}  // namespace
}  // namespace tavix
