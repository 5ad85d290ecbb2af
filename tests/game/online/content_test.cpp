/*
 * Exercises what the online gateway moves besides the login itself: pictures, screenshots, raw
 * database nodes, a new account's record and the marketing calls. Answers arrive through handlers
 * tied to an owner, so the tests run frames until a handler has fired or a limit is reached.
 * Results are checked in the game and, where it matters, from a second device or by counting the
 * requests on the line.
 */
#include "app/device_system.h"
#include "engine/scene/stage.h"
#include "game/online/marketing/attribution_sdk.h"
#include "game/online/marketing/social_sdk_manager.h"
#include "online_test.h"
#include "platform/file_storage.h"
#include "platform/texture.h"
#include "platform/ui/image.h"
#include "services/device/device_state.h"

namespace tavix {
namespace {

constexpr const char* Screenshots = "storage://tavix/Trading/Screenshots/";

// Signs the account in before the game starts, so the game comes up with a user and uid names the
// folder its files go to.
class Downloads : public OnlineTest {
 protected:
  Downloads() {
    uid = SignedInBeforeStart("viewer@example.com");
    StartGame();
  }

  // Puts a file into the account's folder from a second device with the same login, so the
  // download tests do not depend on the game's own upload.
  BackendStatus Upload(const std::string& name, std::string bytes) {
    auto device = Device("uploader");
    EXPECT_EQ(device->SignIn("viewer@example.com"), BackendStatus::Ok);
    return device->Await(
        [&](Handler<BackendStatus> done) { device->api.storage.Upload(Own(name), std::move(bytes), done); });
  }

  /// The address of one of the account's uploads.
  std::string Own(const std::string& name) const { return Screenshots + uid + "/" + name; }

  // Waits for the handler and returns the state with the texture's size, or a zero size when there
  // is no texture. If no answer comes, the expectation fails and a failed download is returned, so
  // callers can still compare.
  std::pair<DownloadState, Vec2> News(const std::string& address) {
    std::optional<std::pair<DownloadState, Vec2>> answer;
    OnlineManager::DownloadNewsImage(address, {owner, [&](const TexturePtr& texture, DownloadState state) {
                                                 answer = {state, texture ? texture->Size() : Vec2()};
                                               }});
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }, 11)) << address;
    return answer.value_or(std::pair(DownloadState::DOWNLOAD_FAILED, Vec2()));
  }

  std::string uid;
};

TEST_F(Downloads, PicturesComeInTheirOwnSizeAndAnythingElseFails) {
  ASSERT_EQ(Upload("small.png", Picture(40, 30, {9, 9, 9, 255}).EncodePng()), BackendStatus::Ok);
  ASSERT_EQ(Upload("words.png", "no picture at all"), BackendStatus::Ok);
  // One byte above the game's download limit. The storage accepts it, so the failure expected
  // below comes from the fetch.
  ASSERT_EQ(Upload("huge.png", std::string(OnlineManager::MAX_ALLOWED_SIZE + 1, 'x')), BackendStatus::Ok);

  EXPECT_EQ(News(Own("small.png")), std::pair(DownloadState::DOWNLOAD_COMPLETE, Vec2(40, 30)));
  EXPECT_EQ(News(Own("words.png")).first, DownloadState::DOWNLOAD_FAILED);
  EXPECT_EQ(News(Own("huge.png")).first, DownloadState::DOWNLOAD_FAILED);
  EXPECT_EQ(News(Own("missing.png")).first, DownloadState::DOWNLOAD_FAILED);
  // An empty address has its own state, apart from a download that was tried and failed.
  EXPECT_EQ(News("").first, DownloadState::INVALID_URL);

  // Optional, so that an answer without a sprite (a zero size) differs from no answer yet.
  std::optional<Vec2> spriteSize;
  OnlineManager::DownloadImage(Own("small.png"), {owner, [&](const SpritePtr& sprite, DownloadState) {
                                                    spriteSize = sprite ? sprite->texture->Size() : Vec2();
                                                  }});
  ASSERT_TRUE(RunUntil([&] { return spriteSize.has_value(); }));
  EXPECT_EQ(*spriteSize, Vec2(40, 30));

  // The same file arrived twice above, yet with the line cut it must report the missing
  // connection, and without a message to the player.
  line->cut = true;
  EXPECT_EQ(News(Own("small.png")).first, DownloadState::NO_INTERNET_ACCESS);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Downloads, TheGameUploadsScreenshotsIntoTheirFolderOnly) {
  online->UploadScreenShot("race", Picture(16, 8, {200, 10, 10, 255}));
  RunFrames(3);
  // The name "race" was given without a folder or an ending; reading it back at this address
  // proves that the gateway adds both.
  EXPECT_EQ(News(Own("race.png")), std::pair(DownloadState::DOWNLOAD_COMPLETE, Vec2(16, 8)));
  // The empty name below must be refused with exactly one logged error, which has to be announced
  // before the call.
  ExpectLoggedErrors(1);
  online->UploadScreenShot("", Picture(16, 8));
}

// Two reads of a single answer, one of them of a missing node, run beside a watch whose handler is
// called again when the node changes. The last argument of the read chooses between the two.
TEST_F(OnlineTest, RawNodesAreReadWatchedAndWritten) {
  StartGame();
  std::vector<std::optional<std::string>> once, watched;
  online->GetRawDataFromLocation("RemoteConfig/TPayIncrement", {owner, [&](const auto& text) { once.push_back(text); }},
                                 false, false);
  online->GetRawDataFromLocation("RemoteConfig/Nothing", {owner, [&](const auto& text) { once.push_back(text); }},
                                 false, false);
  online->GetRawDataFromLocation("RemoteConfig/TPayIncrement",
                                 {owner, [&](const auto& text) { watched.push_back(text); }}, false, true);
  RunFrames(3);
  // A missing node still answers, with no value, and is thereby distinct from a stored "0".
  EXPECT_EQ(once, (std::vector<std::optional<std::string>>{"0", std::nullopt}));
  int written = 0;
  online->SetRawValueToLocation("RemoteConfig/TPayIncrement", "12", {owner, [&] { ++written; }}, false);
  online->SetRawValueToLocation("RemoteConfig/TPayIncrement", "13", {owner, [&] { ++written; }}, true);
  // The watch reports the present value first and the change second. The refused write of "13"
  // must appear neither here nor in the count of finished writes.
  ASSERT_TRUE(RunUntil([&] { return watched.size() == 2; }, 5));
  EXPECT_EQ(watched, (std::vector<std::optional<std::string>>{"0", "12"}));
  EXPECT_EQ(written, 1);  // The second needs a player who is signed in.

  // Another player's record cannot be watched.
  online->GetRawDataFromLocation("usersEnc/somebody", {owner, [&](const auto& text) { watched.push_back(text); }},
                                 false, true);
  RunFrames(3);
  // The refused watch shows the player a message and never calls its handler, so the list stays at
  // two.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error occured (DB999)"});
  EXPECT_EQ(watched.size(), 2u);

  // One error for each empty address, read and write alike; neither handler runs, so both counts
  // stay as they were.
  ExpectLoggedErrors(2);
  online->GetRawDataFromLocation("", {owner, [&](const auto& text) { once.push_back(text); }}, false, false);
  online->SetRawValueToLocation("", "1", {owner, [&] { ++written; }}, false);
  RunFrames(3);
  EXPECT_EQ(once.size(), 2u);
  EXPECT_EQ(written, 1);
}

TEST_F(OnlineTest, ASecondGatewayLeavesTheFirstAlone) {
  StartGame();
  // Taken after the game has started, so any further configuration read would have to come from
  // the second gateway.
  const int fetches = line->Count(Operation::Read, "RemoteConfig");
  Node& copy = Node::Create("Copy");
  copy.Add<OnlineManager>();
  RunFrames(5);
  EXPECT_EQ(OnlineManager::Instance, online);
  EXPECT_TRUE(online->profileLoaded);
  EXPECT_EQ(line->Count(Operation::Read, "RemoteConfig"), fetches);
}

TEST_F(OnlineTest, ANewAccountTakesOverTheDevicesRecord) {
  StartGame();
  // Earned before there is an account; the 250 coins must turn up in the new account's record.
  Wallet::Add(Currency::Coins, 250);
  GameInstance::SaveStats();
  bool created = false;
  online->EmailAndPasswordAuthentication("new@example.com", BackendPlayer::Password, "Saqr",
                                         {owner, [&] { created = true; }});
  ASSERT_TRUE(RunUntil([&] { return created; }));
  RunFrames(3);
  EXPECT_EQ(online->GetUserName(), "Saqr");
  const std::string uid = online->signedInUser.value().id;
  EXPECT_EQ(PlayerStats::StoredAccount(), uid);
  EXPECT_EQ(line->Count(Operation::Read, "usersEnc/" + uid), 0);  // A new account has nothing to load.

  GameInstance::SaveStats();
  RunFrames(3);
  // Reading from another device shows what reached the backend, not what this game holds in
  // memory.
  auto device = Device("checker");
  ASSERT_EQ(device->SignIn("new@example.com"), BackendStatus::Ok);
  EXPECT_EQ(Json::parse(device->Read("usersEnc/" + uid).value.value())["coins"], 250);
  EXPECT_EQ(loads, 0);

  // A new name is reported only to whoever asked for a report.
  std::string order;
  // The first rename passes no handler and must add nothing to the string; the second adds its own
  // report and then the general event. The exact text therefore checks both the silence and the
  // order.
  online->onPlayerProfileUpdated.Subscribe(owner, [&] { order += " updated"; });
  online->SetUserName("Falcon");
  RunFrames(3);
  online->SetUserName("Hawk", {owner, [&] { order += " renamed"; }});
  RunFrames(3);
  EXPECT_EQ(order, " renamed updated");
  EXPECT_EQ(online->GetUserName(), "Hawk");
}

TEST_F(OnlineTest, MarketingCallsAreMadeOnceAndCarryOnlyTheirNames) {
  loop.Add<app::DeviceSystem>();
  // A reference to the device's live list, so calls made later show up in it without fetching it
  // again.
  std::vector<std::string>& calls = services::TheDevice().marketing.calls;
  StartGame();
  EXPECT_EQ(&AttributionSDK::Instance(), &AttributionSDK::Instance());
  AttributionSDK::Instance().TrackAction("Bought_Drone");
  EXPECT_EQ(calls.back(), "Attribution: TrackAction Bought_Drone");

  Node::Create("Social").Add<SocialSdkManager>();
  RunFrames(3);
  EXPECT_EQ(std::ranges::count(calls, "Social: FetchDeferredLink"), 1);
  // Once the network's client is up, a second start only reports the activation.
  Node::Create("Social again").Add<SocialSdkManager>();
  // Pausing and resuming stands for the player leaving the game and coming back. Across both
  // starts and this return there must be two activation reports, but a single fetch of the
  // deferred link.
  engine::Stage::Get().SendPause(true);
  engine::Stage::Get().SendPause(false);
  RunFrames(3);
  EXPECT_EQ(std::ranges::count(calls, "Social: ReportActivation"), 2);
  EXPECT_EQ(std::ranges::count(calls, "Social: FetchDeferredLink"), 1);
  for (const std::string& call : calls) EXPECT_EQ(call.find("token"), std::string::npos) << call;
}

}  // namespace
}  // namespace tavix
