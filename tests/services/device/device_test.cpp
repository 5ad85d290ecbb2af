#include <gmock/gmock.h>

#include <fstream>

#include "platform/time.h"
#include "services/device/device_state.h"
#include "support/scene_test.h"

namespace tavix::services {
namespace {

class StandIns : public SceneTest {
 protected:
  StandIns() { Restart(); }

  void Restart() {
    TheDevice() = {};
    purchases.clear();
    Notifications::Initialize({{.id = "news"}});
    InAppStore::Initialize(
        {{.id = "coins"}, {.id = "no_ads", .consumable = false}},
        {.purchased = {owner, [this](const StorePurchase& purchase) { purchases.push_back(purchase); }},
         .purchaseFailed = {owner, [this](const std::string&, PurchaseFailure why) { failures.push_back(why); }}});
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 2; ++i) TheDevice().DeliverEvents(0);
  }
  static void BuyAndAccept(std::string_view product) {
    InAppStore::Buy(product);
    PurchaseSheet::Accept();
    Settle();
  }

  std::vector<StorePurchase> purchases;
  std::vector<PurchaseFailure> failures;
};

TEST_F(StandIns, APurchaseIsDeliveredUntilItIsConfirmed) {
  BuyAndAccept("coins");
  const std::string order = purchases.at(0).orderId;
  Restart();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].orderId, order);

  BuyAndAccept("no_ads");
  for (const StorePurchase& purchase : purchases) InAppStore::Confirm(purchase.orderId);
  Restart();
  EXPECT_TRUE(purchases.empty());
  InAppStore::Restore();
  Settle();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].product.id, "no_ads");
}

TEST_F(StandIns, ARefusedPurchaseSaysWhy) {
  for (const char* product : {"moon", "coins", "no_ads"}) InAppStore::Buy(product);
  PurchaseSheet::Decline();
  EXPECT_TRUE(failures.empty());
  Settle();
  using enum PurchaseFailure;
  EXPECT_EQ(failures, (std::vector{ProductUnavailable, ExistingPurchasePending, UserCancelled}));
  EXPECT_TRUE(purchases.empty());
}

TEST_F(StandIns, AHouseAdCountsDownAndARewardNeedsTheWholeVideo) {
  std::vector<std::string> heard;
  const auto note = [&](const char* what) {
    return Handler<AdKind>{owner,
                           [&heard, what](AdKind kind) { heard.push_back(fmt::format("{} {}", what, int(kind))); }};
  };
  Ads::Initialize(
      {.loaded = note("loaded"),
       .failedToLoad = {owner,
                        [&](AdKind kind, const std::string&) { heard.push_back(fmt::format("failed {}", int(kind))); }},
       .opened = note("opened"),
       .rewarded = {owner, [&] { heard.push_back("rewarded"); }},
       .closed = note("closed")});
  Ads::Load(AdKind::Banner, "");
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) Ads::Load(kind, "house");
  Settle();
  EXPECT_THAT(heard, testing::ElementsAre("failed 2", "loaded 0", "loaded 1"));

  heard.clear();
  Ads::Show(AdKind::Rewarded);
  Ads::Show(AdKind::Interstitial);
  EXPECT_FALSE(Ads::IsLoaded(AdKind::Rewarded)) << "used up";
  Ads::Show(AdKind::Rewarded);
  EXPECT_EQ(AdSheet::FullScreen().value().kind, AdKind::Rewarded);
  TheDevice().DeliverEvents(7.9f);
  EXPECT_TRUE(AdSheet::FullScreen());
  TheDevice().DeliverEvents(0.2f);
  Settle();
  EXPECT_EQ(AdSheet::FullScreen().value().kind, AdKind::Interstitial) << "the next waited its turn";
  AdSheet::Close();
  Settle();
  EXPECT_FALSE(AdSheet::FullScreen());
  EXPECT_THAT(heard, testing::ElementsAre("opened 1", "rewarded", "closed 1", "opened 0", "closed 0"));

  heard.clear();
  Ads::Load(AdKind::Rewarded, "house");
  Settle();
  Ads::Show(AdKind::Rewarded);
  TheDevice().DeliverEvents(1);
  AdSheet::Close();
  Settle();
  EXPECT_THAT(heard, testing::ElementsAre("loaded 1", "opened 1", "closed 1")) << "closed early, no reward";

  TheDevice().ads.noFill = true;
  Ads::Load(AdKind::Interstitial, "house");
  Settle();
  EXPECT_FALSE(Ads::IsLoaded(AdKind::Interstitial));
}

TEST_F(StandIns, NotificationsPermissionsAndTheIdSurviveARestart) {
  Notifications::Schedule({.title = "later", .channelId = "news", .deliveryTime = Clock::NowMs() + 3'600'000});
  Notifications::Schedule({.title = "due", .channelId = "news", .deliveryTime = Clock::NowMs() - 1});
  auto answer = PermissionState::ShouldAsk;
  Permissions::Request(Permission::Microphone, {owner, [&](PermissionState state) { answer = state; }});
  PermissionPrompt::Answer(true);
  Settle();
  EXPECT_EQ(answer, PermissionState::Granted);
  const std::string id = Device::Id();

  Restart();
  EXPECT_EQ(Notifications::TakeDue().value().title, "due");
  EXPECT_FALSE(Notifications::TakeDue());
  EXPECT_EQ(Notifications::Pending().size(), 1u);
  EXPECT_EQ(Permissions::Check(Permission::Microphone), PermissionState::Granted);
  EXPECT_EQ(Permissions::Check(Permission::AppTransparency), PermissionState::ShouldAsk);
  EXPECT_EQ(Device::Id(), id);
}

TEST_F(StandIns, OnlyWebLinksAndOwnFilesAreOpened) {
  const TempFolder elsewhere;
  const auto own = dataFolder.Path() / "shot.png", foreign = elsewhere.Path() / "secret";
  for (const auto& file : {own, foreign}) std::ofstream(file) << "x";
  create_symlink(foreign, dataFolder.Path() / "link");

  for (const char* url : {"", "file:///etc/passwd", "--help", "https://a b"}) EXPECT_FALSE(Device::OpenLink(url));
  EXPECT_FALSE(Device::Share("", foreign.string()));
  EXPECT_FALSE(Device::Share("", (dataFolder.Path() / "link").string()));
  EXPECT_TRUE(Device::OpenLink("https://example.org/?a=1&b=2"));
  EXPECT_TRUE(Device::Share("Look!", own.string()));
  EXPECT_EQ(TheDevice().opened.size(), 2u);
}

}  // namespace
}  // namespace tavix::services
