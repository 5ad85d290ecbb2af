// Leaving the play from the bust panel: a reminder that the impounded car comes free, sent once. The counts swell as
// they grow, and the end of a chase takes the bust's red off the screen.
#include "game/playscene/hud/chase_panels.h"

#include <gtest/gtest.h>

#include "app/device_system.h"
#include "game/online/remote_config_client.h"
#include "game/shell/notification_manager.h"
#include "platform/notifications.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// SceneTest supplies the scene and the frame loop, so each test builds just the nodes it needs
// under its own hud.
class BustPanel : public SceneTest {};

TEST_F(BustPanel, ContinuingRemindsOnceThreeHoursLaterThatTheCarIsFree) {
  loop.Add<app::DeviceSystem>();
  Node::Create("Notifications").Add<NotificationManager>();
  RemoteConfigClient::RemoteConfigValues::CarUnlockNotification = "Your car is out of the pound";
  ChasePanels& panels = Node::Create("hud").Add<ChasePanels>();
  // Read before the first Continue, so that the delivery time can be bracketed: the panel takes
  // its own clock reading somewhere between this one and the one in the last check.
  const std::int64_t before = Clock::NowMs();
  panels.Continue();
  // The second call must neither queue another reminder nor replace the first with a later one,
  // hence exactly one pending entry below.
  panels.Continue();

  const std::vector<Notification>& pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "");
  EXPECT_EQ(pending[0].body, "Your car is out of the pound");
  EXPECT_EQ(pending[0].channelId, NotificationManager::DailyGiftsChannelId);
  EXPECT_EQ(pending[0].badgeNumber, 1);
  EXPECT_TRUE(pending[0].reschedule);
  // Three hours are 3 * 3'600'000 = 10'800'000 ms. The lower bound uses the clock from before the
  // calls and the upper one the clock now, so a slow run cannot fail the test.
  EXPECT_GE(pending[0].deliveryTime, before + 3 * 3'600'000);
  EXPECT_LE(pending[0].deliveryTime, Clock::NowMs() + 3 * 3'600'000);
}

TEST_F(BustPanel, CountsSwellOnlyWhenAnotherCarJoinsOrIsWrecked) {
  Node& hud = Node::Create("hud");
  ChasePanels& panels = hud.Add<ChasePanels>();
  Ref<Text> chasing = hud.AddChild("chasing").Add<Text>();
  Ref<Text> totaled = hud.AddChild("totaled").Add<Text>();
  panels.PoliceChasingCount = chasing;
  panels.PoliceTotaledCount = totaled;
  // The margin of 0.01 lets a count that has settled back to nearly 1 pass as not swollen.
  const auto swollen = [](const Ref<Text>& count) { return count->node.LocalScale().x > 1.01f; };

  panels.SetChasingCarsCount(1);  // The first car opens the panel, which is enough.
  EXPECT_FALSE(swollen(chasing));
  panels.SetChasingCarsCount(2);
  EXPECT_TRUE(swollen(chasing));
  EXPECT_EQ(chasing->text, "2");
  // Unlike the chasing count, this one swells on its very first car, because a wreck is news even
  // when the count was zero.
  panels.SetTotaledPoliceCount(1);
  EXPECT_TRUE(swollen(totaled));
  // One second is enough for both swells to die down. The next check needs that rest, or it could
  // not tell a new swell from the old one.
  RunSeconds(1);
  EXPECT_FALSE(swollen(chasing));
  EXPECT_FALSE(swollen(totaled));
  panels.SetChasingCarsCount(1);  // A wrecked one leaves.
  EXPECT_FALSE(swollen(chasing));
}

TEST_F(BustPanel, AnEscapeTakesTheBustsRedOffTheScreen) {
  Node& hud = Node::Create("hud");
  ChasePanels& panels = hud.Add<ChasePanels>();
  panels.BustFade = hud.AddChild("fade").Add<CanvasGroup>();
  panels.SetIsBeingChased(true);
  // A small share of the bust is enough to give the fade some alpha. Without this the zero at the
  // end would prove nothing.
  panels.ShowBustProgress(0.08f);
  EXPECT_GT(panels.BustFade->alpha, 0);
  // No frame runs between this call and the checks, so the red has to go at once and completely,
  // not fade out over time.
  panels.SetIsBeingChased(false);
  EXPECT_FALSE(panels.IsBusted());
  EXPECT_EQ(panels.BustFade->alpha, 0);
}

TEST_F(BustPanel, TheEscapeSirenClimbsItsEdgeAsTheEscapeFills) {
  Node& hud = Node::Create("hud");
  ChasePanels& panels = hud.Add<ChasePanels>();
  panels.EvadeSiren = hud.AddChild("siren").Add<UiRect>();
  // Starts away from the edge in both axes, so the checks show that x is set to 0 and y is
  // replaced, not added to. At progress 0.5 the siren stands at (0, 60), at 1 at (0, 120).
  panels.EvadeSiren->position = {-14, 5};
  for (const float progress : {0.f, 0.5f, 1.f}) {
    panels.ShowEscapeProgress(progress);
    EXPECT_EQ(panels.EvadeSiren->position, Vec2(0, progress * 120)) << progress;
  }
}

}  // namespace
}  // namespace tavix
