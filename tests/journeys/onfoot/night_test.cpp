// The city at night: searchlights sweep the sky over the plaza, and the traffic's lamps glow.
#include <gmock/gmock.h>

#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/lights/night_flares.h"
#include "game/world/lights/splasher.h"
#include "game/world/start_weather.h"
#include "platform/flare.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

class Night : public Journey {};

TEST_F(Night, SearchlightsSweepTheSkyAndTheTrafficGlows) {
  GameInstance::gameSettings.gameTime = GameTime::Night;
  Start("OpenWorld");
  game->Wait(1);
  const auto sweeps = Scene::FindAll<TokyoSpotLightMovment>();
  ASSERT_EQ(sweeps.size(), 4u);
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
    const float tilt = std::remainder(sweep->node.LocalEulerAngles().z, 360.f);
    EXPECT_GE(tilt, -36);
    EXPECT_LE(tilt, 36);
  }
}

TEST_F(Night, InTheRainWaterSpraysFromTheWheelsAtSpeed) {
  GameInstance::gameSettings.gameWeather = GameWeather::Rain;
  Start("OpenWorld");
  game->Wait(1);
  VKT_CarControllerV3& car = *CarDashboard::Instance->PlayerController;
  const Ref<Node> splashers = car.node.FindChild("Splashers");
  ASSERT_TRUE(splashers);
  EXPECT_EQ(splashers->ChildCount(), 4) << "one at each wheel";
  const Splasher& front = splashers->Child(0).Get<Splasher>();
  EXPECT_LT(Length(front.splashes.front()->LocalScale()), 1.2f) << "standing still";
  // Up the avenue through the middle, clear ahead.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({3.5f, 0.1f, -500}, {});
  Play("keydown Up\nwait 5\nscreenshot rain-splash.png");
  EXPECT_GT(car.speed, 60);
  float largest = 0;
  for (const Ref<Node>& splash : front.splashes) largest = std::max(largest, splash->LocalScale().y);
  EXPECT_GT(largest, 0.3f) << "thrown up at speed";

  // On foot the rain falls round the walker's camera, and back in the car round the car's.
  const Ref<StartWeather> weather = Scene::Find<StartWeather>(Search::All);
  ASSERT_TRUE(weather && weather->emitter);
  Play("keyup Up\nwait 3\nkey E\nwait 1.5");
  EXPECT_TRUE(weather->emitter->IsWithin(*CarDashboard::Instance->CharacterCamera));
  Play("key R\nwait 1");
  EXPECT_TRUE(CarDashboard::Instance->InCar);
  EXPECT_TRUE(weather->emitter->IsWithin(weather->node));
  GameInstance::gameSettings.gameWeather = GameWeather::Clear;
}

}  // namespace
}  // namespace tavix
