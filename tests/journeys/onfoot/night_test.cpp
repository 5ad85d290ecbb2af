// The city at night: searchlights sweep the sky over the plaza, and the traffic's lamps glow.
#include <gmock/gmock.h>

#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/lights/night_flares.h"
#include "platform/flare.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

// Starts the city at night, checks that the searchlights turn and that traffic carries lamps, then
// parks the car on the plaza for a screenshot and checks the searchlights' tilt.
class Night : public Journey {};

TEST_F(Night, SearchlightsSweepTheSkyAndTheTrafficGlows) {
  // Set before Start, so the city loads with night already chosen.
  GameInstance::gameSettings.gameTime = GameTime::Night;
  Start("OpenWorld");
  game->Wait(1);
  const auto sweeps = Scene::FindAll<TokyoSpotLightMovment>();
  ASSERT_EQ(sweeps.size(), 4u);
  // A copy, so it keeps the old rotation while the node turns on during the wait.
  const Quat before = sweeps.front()->node.LocalRotation();
  game->Wait(1);
  EXPECT_GT(Angle(before, sweeps.front()->node.LocalRotation()), 5) << "sweeping";
  const auto traffic = Scene::FindAll<TrafficFlares>();
  ASSERT_FALSE(traffic.empty());
  EXPECT_EQ(traffic.front()->node.FindAllInChildren<Flare>().size(), 4u) << "two head and two tail lamps";

  // From the plaza's middle, looking up between them.
  VKT_CarControllerV3& car = *CarDashboard::Instance->PlayerController;
  car.rigid->velocity = {};
  car.node.SetPose({100, 0.1f, 60}, {});
  Play("wait 2\nscreenshot night-plaza.png");
  for (const Ref<TokyoSpotLightMovment>& sweep : sweeps) {
    // Folds the angle into -180 to 180, so a tilt reported as 330 becomes -30 and passes the range
    // check.
    const float tilt = std::remainder(sweep->node.LocalEulerAngles().z, 360.f);
    EXPECT_GE(tilt, -36);
    EXPECT_LE(tilt, 36);
  }
}

}  // namespace
}  // namespace tavix
