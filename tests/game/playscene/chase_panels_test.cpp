// Leaving the play from the bust panel: a reminder that the impounded car comes free, sent once.
#include "game/playscene/hud/chase_panels.h"

#include <gtest/gtest.h>

#include "app/device_system.h"
#include "game/online/remote_config_client.h"
#include "game/shell/notification_manager.h"
#include "platform/notifications.h"
#include "platform/time.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class BustPanel : public SceneTest {};

TEST_F(BustPanel, ContinuingRemindsOnceThreeHoursLaterThatTheCarIsFree) {
  loop.Add<app::DeviceSystem>();
  Node::Create("Notifications").Add<NotificationManager>();
  RemoteConfigClient::RemoteConfigValues::CarUnlockNotification = "Your car is out of the pound";
  ChasePanels& panels = Node::Create("hud").Add<ChasePanels>();
  const std::int64_t before = Clock::NowMs();
  panels.Continue();
  panels.Continue();

  const std::vector<Notification>& pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "");
  EXPECT_EQ(pending[0].body, "Your car is out of the pound");
  EXPECT_EQ(pending[0].channelId, NotificationManager::DailyGiftsChannelId);
  EXPECT_EQ(pending[0].badgeNumber, 1);
  EXPECT_TRUE(pending[0].reschedule);
  EXPECT_GE(pending[0].deliveryTime, before + 3 * 3'600'000);
  EXPECT_LE(pending[0].deliveryTime, Clock::NowMs() + 3 * 3'600'000);
}

}  // namespace
}  // namespace tavix
