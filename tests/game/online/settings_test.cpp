/*
 * Checks the settings the game takes from the backend and what it falls back on: the RemoteConfig
 * record, the separate remote values, and the echo that tells whether the game is online. Two
 * helpers state the defaults, and the offline and malformed cases compare against them. The
 * records are static and shared between tests, so some tests put back what they changed. Server
 * answers are replaced, held back or cut off at the line, while the rules for discounts and
 * versions are tested without a backend.
 */
#include "game/online/connectivity_test.h"
#include "game/online/remote_config.h"
#include "game/online/remote_config_client.h"
#include "game/online/version.h"
#include "online_test.h"
#include "platform/remote_values.h"
#include "platform/time.h"

namespace tavix {
namespace {

using Values = RemoteConfigClient::RemoteConfigValues;

// Returns nothing because gtest's ASSERT macros need a void function. A failed one leaves only
// this helper, and the calling test goes on.
void ExpectInCodeDefaults() {
  EXPECT_EQ(Values::CarLockDuration, 10'800'000);
  EXPECT_EQ(Values::InterstitialResetTime, 15);
  EXPECT_EQ(Values::CarUnlockNotification, "Car Unlocked");
  EXPECT_FALSE(Values::CanShowIDFA);
  EXPECT_FALSE(Values::RemoveAdsPopup.Active);
  EXPECT_EQ(Values::RemoveAdsPopup.EnText, "Remove Ads?");
  // An ASSERT, because reading Gifts[3] below is only valid with four entries.
  ASSERT_EQ(Values::DailyGifts.Gifts.size(), 4u);
  EXPECT_EQ(Values::DailyGifts.Gifts[3].BlueCoins, 5);
  ASSERT_EQ(Values::StarterPack.Offers.size(), 1u);
  EXPECT_EQ(Values::StarterPack.Offers[0].Price, 4);
  EXPECT_EQ(Values::IDFA.AcceptButton, (std::vector<std::string>{"Ok", "حسناً"}));
  EXPECT_FALSE(Values::Offers);
}

// The record's fallback state. A discount result of 1 is a price factor, so prices stay as they
// are.
void ExpectDefaultRecord() {
  EXPECT_EQ(RemoteConfig::Status, RemoteConfigStatus::NotReachable);
  EXPECT_EQ(RemoteConfig::remoteConfig.CurrentVersion, OnlineManager::CurrentVersion());
  EXPECT_EQ(RemoteConfig::remoteConfig.OnlineVersion, "2.2.5");
  EXPECT_EQ(OnlineManager::GetRemoteDiscount(), 1);
  EXPECT_FALSE(OnlineManager::CheckForceUpdateVersion());
  EXPECT_FALSE(RemoteConfig::remoteConfig.ShowFakeOffers());
  EXPECT_TRUE(RemoteConfig::remoteConfig.Events.empty());
}

TEST_F(OnlineTest, WithoutABackendTheGameStartsOnItsOwnRecordsAndDefaults) {
  // No backend system is added to the loop, unlike in StartGame, so the manager has to manage
  // without one.
  online = Node::Create("Online").Add<OnlineManager>();
  RunFrames(3);
  EXPECT_TRUE(online->profileLoaded);
  EXPECT_TRUE(GameInstance::playerStats);
  ExpectDefaultRecord();
  ExpectInCodeDefaults();
}

TEST_F(OnlineTest, AnOfflineFirstStartHasTheDefaults) {
  // Cut before the start, so there has been no successful fetch and there is no stored copy to
  // fall back on.
  line->cut = true;
  StartGame();
  int fetches = 0;
  online->onRemoteConfigUpdated.Subscribe(owner, [&] { ++fetches; });
  RunSeconds(1);
  ExpectDefaultRecord();
  ExpectInCodeDefaults();
  EXPECT_TRUE(RemoteConfigClient::Initialized);
  // Initialized is set although nothing was fetched, so code waiting for it also goes on offline.
  EXPECT_EQ(fetches, 0);
  EXPECT_TRUE(RemoteConfig::LocalConfig.empty());
}

// One event arrives from the server and is stored. The fetch during the cut then reports
// NotReachable but still shows that event, and the fetch after it reports Fetched again.
TEST_F(OnlineTest, TheServersSettingsAreFetchedKeptAndUsedOffline) {
  StartGame();
  int fetches = 0;
  // Subscribed after StartGame has run its frames. The counter is still 0 after the failed fetch,
  // so the 1 at the end belongs to the fetch after the reconnection.
  online->onRemoteConfigUpdated.Subscribe(owner, [&] { ++fetches; });
  ASSERT_TRUE(RunUntil([] { return RemoteConfig::Status == RemoteConfigStatus::Fetched; }));
  ASSERT_EQ(RemoteConfig::remoteConfig.Events.size(), 1u);
  EXPECT_TRUE(RemoteConfig::remoteConfig.Events[0].IsActive);
  RemoteConfig::StoreLocalConfig();

  line->cut = true;
  online->FetchRemoteConfigData();
  RunFrames(3);
  EXPECT_EQ(RemoteConfig::Status, RemoteConfigStatus::NotReachable);
  EXPECT_EQ(RemoteConfig::remoteConfig.Events.size(), 1u);  // The stored copy.
  EXPECT_EQ(fetches, 0);

  line->cut = false;
  online->FetchRemoteConfigData();
  RunFrames(4);
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(RemoteConfig::Status, RemoteConfigStatus::Fetched);
}

TEST_F(OnlineTest, AnUnparsableSettingsNodeCountsAsAFailedRead) {
  // This text lacks its closing brace and is not JSON at all. The second one below is well formed
  // but has text where Discount needs a number; both must leave the defaults.
  line->AnswerReads("RemoteConfig", {.value = R"({"Discount":"lots")"});
  StartGame();
  RunFrames(5);
  ExpectDefaultRecord();
  line->AnswerReads("RemoteConfig", {.value = R"({"Discount":"lots"})"});
  online->FetchRemoteConfigData();
  RunFrames(5);
  ExpectDefaultRecord();
}

TEST_F(OnlineTest, TheOrderCounterCountsOnFromTheFetchedValue) {
  line->AnswerReads("RemoteConfig", {.value = R"({"TPayIncrement":40})"});
  StartGame();
  ASSERT_TRUE(RunUntil([] { return RemoteConfig::Status == RemoteConfigStatus::Fetched; }));
  // The braces matter: an initializer list is evaluated from left to right, so the three calls are
  // certain to yield 41, 42 and 43 in that order.
  EXPECT_EQ(std::vector<int>({OnlineManager::GetTPayIncrementValue(), OnlineManager::GetTPayIncrementValue(),
                              OnlineManager::GetTPayIncrementValue()}),
            std::vector<int>({41, 42, 43}));
  RunFrames(3);
  // Each call also moves the counter on the server, so the next order continues after 43. The
  // reader goes straight to the service and does not see the replaced answer of 40.
  EXPECT_EQ(Device("reader")->Read("RemoteConfig/TPayIncrement").value, "43");
}

TEST(ServerSettingsRules, DiscountAndVersions) {
  // The factor is 1 minus the discount, so 0.3 gives 0.7. A discount of 1 or more is ignored and
  // gives 1 instead of a free or negative price, while a negative one raises the price: -0.5 gives
  // 1.5.
  for (const auto& [discount, factor] :
       std::vector<std::pair<double, double>>{{0.3, 0.7}, {0.25, 0.75}, {1, 1}, {0, 1}, {1.5, 1}, {-0.5, 1.5}}) {
    RemoteConfig::remoteConfig.Discount = discount;
    EXPECT_DOUBLE_EQ(OnlineManager::GetRemoteDiscount(), factor) << discount;
  }
  // Unordered versions fail all three comparisons and come out as "?".
  const auto order = [](const char* a, const char* b) {
    const std::partial_ordering o = CompareVersions(a, b);
    return o < 0 ? "<" : o > 0 ? ">" : o == 0 ? "=" : "?";
  };
  // Parts compare as numbers, so 1.10 is above 1.9 and 1.04 equals 1.4. If one version runs out of
  // parts first, it is the lower one, as with 1.4 and 1.4.0. Fewer than two or more than four
  // parts, empty parts, signs and letters make a version incomparable, even with itself.
  for (const auto& [a, b, expected] :
       std::vector<std::tuple<const char*, const char*, std::string>>{{"1.10", "1.9", ">"},
                                                                      {"1.04", "1.4", "="},
                                                                      {"1.4", "1.4.0", "<"},
                                                                      {"2.2.5", "2.3", "<"},
                                                                      {"2.2.5", "2.2", ">"},
                                                                      {"2.2.5", "2.2.5", "="},
                                                                      {"1.2.3.4", "1.2.3.5", "<"},
                                                                      {"1", "1", "?"},
                                                                      {"1.2.3.4.5", "1.2", "?"},
                                                                      {"1..2", "1.2", "?"},
                                                                      {"-1.2", "1.2", "?"},
                                                                      {"2.2.5", "", "?"},
                                                                      {"v2.2", "2.2", "?"}}) {
    EXPECT_EQ(order(a, b), expected) << a << " against " << b;
  }
}

TEST(ServerSettingsRules, ContentVersionsDefaultToOneAndNeverComeFromTheNode) {
  using enum RemoteConfig::AssetBundleName;
  // The record is static, so it is saved here and put back at the end for the tests that follow.
  const RemoteConfig kept = RemoteConfig::remoteConfig;
  // The node's 7 is dropped while parsing, which leaves the default of 1. Only a version set in
  // the program, like the 4 below, is used.
  RemoteConfig::remoteConfig = *RemoteConfig::FromJson(R"({"AssetBundleVersions":{"Resources":7}})");
  EXPECT_EQ(OnlineManager::GetRemoteAssetBundleVersion(Resources), 1);
  RemoteConfig::remoteConfig.AssetBundleVersions["Resources"] = 4;
  EXPECT_EQ(OnlineManager::GetRemoteAssetBundleVersion(Resources), 4);
  EXPECT_EQ(static_cast<int>(Resources), 0);
  RemoteConfig::remoteConfig = kept;
}

// A node's text and the values expected after it; where an entry is absent or malformed, the
// expected value is the default.
struct ValuesCase {
  const char* node;
  std::int64_t carLock;
  double gap;
  bool showIdfa;
  std::size_t gifts;
};

TEST_F(OnlineTest, RemoteValuesAreTakenWhenTheyParseAndDefaultOtherwise) {
  // There is no OnlineManager here, so the test itself performs the fetch, the activation and the
  // filling.
  loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game");
  for (const ValuesCase& c : {
           // Text for a flag is accepted with spaces around it and in capitals. In the next row
           // the number 1 does not count as true, and the broken gifts text leaves the four
           // default gifts.
           ValuesCase{R"({"Car_Lock_Duration":3600000,"ShowIDFA":" TRUE ","InterstitialResetTime":20.5})", 3'600'000,
                      20.5, true, 4},
           ValuesCase{R"({"Car_Lock_Duration":"soon","ShowIDFA":1,"InterstitialResetTime":"x","Daily_Gifts":"{"})",
                      10'800'000, 15, false, 4},
           ValuesCase{R"({"ShowIDFA":"false","Daily_Gifts":{"Gifts":[{"GoldCoins":9}]}})", 10'800'000, 15, false, 1},
       }) {
    // The answer serves one read, so every case consumes its own and the next can set another.
    line->AnswerReads("RemoteValues", {.value = c.node}, 1);
    bool done = false;
    Backend::Current()->remoteValues.Fetch(0,
                                           {owner, [&](BackendStatus status) { done = status == BackendStatus::Ok; }});
    ASSERT_TRUE(RunUntil([&] { return done; }, 1)) << c.node;
    Backend::Current()->remoteValues.Activate();
    // Filling also has to reset values: after the first case set the lock to 3'600'000, the second
    // expects 10'800'000 again and not the earlier value.
    Values::Fill();
    EXPECT_EQ(Values::CarLockDuration, c.carLock) << c.node;
    EXPECT_EQ(Values::InterstitialResetTime, c.gap) << c.node;
    EXPECT_EQ(Values::CanShowIDFA, c.showIdfa) << c.node;
    EXPECT_EQ(Values::DailyGifts.Gifts.size(), c.gifts) << c.node;
    EXPECT_EQ(Values::StarterPack.OfferId, "Starter_Pack");
  }
}

TEST_F(OnlineTest, TheRemoteOffersComeWithTheFetch) {
  StartGame();
  ASSERT_TRUE(RunUntil([] { return RemoteConfigClient::Initialized; }));
  ASSERT_TRUE(Values::Offers);
  EXPECT_EQ(Values::Offers->OfferId, "Season_Opening");
  EXPECT_FALSE(Values::Offers->TimedOut());
  // Moves the end one millisecond into the past, which is enough for the offer to count as timed
  // out.
  Values::Offers->EndTime.value = Clock::NowMs() - 1;
  EXPECT_TRUE(Values::Offers->TimedOut());
}

TEST_F(OnlineTest, OneEchoServesEveryoneWhoAsksMeanwhile) {
  StartGame();
  RunSeconds(1);
  const int before = line->Count(Operation::Echo, "");
  std::string answers;
  for (const char* who : {"a", "b", "c"}) {
    ConnectivityTest::CheckInternetConnection(
        {owner, [&answers, who](bool up) { answers += who + std::string(up ? "+" : "-"); }});
  }
  // Nothing is answered during the call itself, so callers can rely on the callback coming later.
  EXPECT_EQ(answers, "");
  RunFrames(3);
  EXPECT_EQ(answers, "a+b+c+");
  EXPECT_EQ(line->Count(Operation::Echo, ""), before + 1);

  // Who asks from inside an answer gets a new echo.
  const auto again = [&](bool) {
    ConnectivityTest::CheckInternetConnection({owner, [&answers](bool up) { answers += up ? " again+" : " again-"; }});
  };
  // The first answer asks again from inside its callback. That makes two more echoes after the
  // shared one, hence before + 3, and only the inner question adds to the text.
  ConnectivityTest::CheckInternetConnection({owner, again});
  RunFrames(5);
  EXPECT_EQ(line->Count(Operation::Echo, ""), before + 3);
  EXPECT_EQ(answers, "a+b+c+ again+");

  line->cut = true;
  ConnectivityTest::CheckInternetConnection({owner, [&answers](bool up) { answers += up ? " cut+" : " cut-"; }});
  RunFrames(3);
  EXPECT_EQ(answers, "a+b+c+ again+ cut-");
}

TEST_F(OnlineTest, AnEchoIsAwaitedForTenSecondsOfGameTime) {
  // Without lockstep, frames and game time go on although the echo is held back.
  loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game").lockstep = false;
  line->Hold(Operation::Echo, "");
  std::vector<bool> answers;
  const BoolCallback answered{owner, [&](bool up) { answers.push_back(up); }};
  ConnectivityTest::CheckInternetConnection(answered);
  // Stops just short of the limit; the next 0.2 seconds bring the total to 10.1 and the answer
  // false.
  RunSeconds(9.9f);
  EXPECT_TRUE(answers.empty());
  RunSeconds(0.2f);
  EXPECT_EQ(answers, std::vector<bool>{false});

  // While game time stands still the limit does not run out, and the late echo of the first probe is not taken for it.
  Time::SetScale(0);
  ConnectivityTest::CheckInternetConnection(answered);
  RunFrames(400);
  EXPECT_EQ(answers.size(), 1u);
  // Lets go of both held echoes. Only the second question is still open, so exactly one more
  // answer may come.
  line->Release();
  EXPECT_TRUE(RunInRealTimeUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // The time scale is global and would otherwise stop game time in later tests.
  Time::SetScale(1);
}

}  // namespace
}  // namespace tavix
