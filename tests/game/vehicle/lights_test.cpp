// A car's lamps on the road: which other cars keep their beams lit, the zones that put lamps on or out, and the
// indicators that the HUD's buttons work.
#include "car_fixture.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/parts/car_light.h"
#include "platform/camera.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

TEST(Beams, AnotherCarsBeamsStayLitOnlyNearAndInFrontOfTheCamera) {
  struct Case {
    Vec3 car;
    bool lit;
  };
  // The camera stands at the origin and looks along +z.
  for (const Case& c : {Case{{0, 0, 299}, true}, Case{{0, 0, 301}, false}, Case{{0, 0, -10}, false},
                        Case{{0, 0, 0.1f}, false}, Case{{40, 0, 20}, true}, Case{{200, 0, 250}, false}}) {
    EXPECT_EQ(ProjectorsInView(c.car, {}, {0, 0, 1}), c.lit) << c.car.x << " " << c.car.z;
  }
}

class LightZones : public CarTest {
 protected:
  LightZones() { GameInstance::gameSettings.gameTime = GameTime::Night; }
  ~LightZones() override { GameInstance::gameSettings.gameTime = GameTime::Day; }
};

TEST_F(LightZones, ACarLeavingAZonePutsItsLampsOutOrOnAsTheZoneSays) {
  Node& zone = Node::Create("LightsOff");
  zone.SetPosition({0, 1, 0});
  auto& box = zone.Add<BoxCollider>();
  box.size = {10, 4, 10};
  box.isTrigger = true;
  TurnLightsScript& lights = zone.Add<TurnLightsScript>();
  lights.lightsSwitch = TurnLightsScript::LightsSwitch::OFF;
  Spawn("Toyota_Camry");
  RunSeconds(1);
  const Ref<CarLight> lamps = car->chassis->Find<CarLight>();
  ASSERT_TRUE(lamps);
  EXPECT_TRUE(lamps->lightsOn) << "at night, and entering changes nothing";

  car->node.SetPosition({0, 0, 40});
  RunSeconds(0.2f);
  EXPECT_FALSE(lamps->lightsOn);

  lights.lightsSwitch = TurnLightsScript::LightsSwitch::ON;
  car->node.SetPosition({0, 0, 0});
  RunSeconds(0.2f);
  car->node.SetPosition({0, 0, -40});
  RunSeconds(0.2f);
  EXPECT_TRUE(lamps->lightsOn);
}

TEST_F(LightZones, TheFlaresFaceTheCameraOnScreenAsTheViewChanges) {
  Spawn("Toyota_Camry");
  RunSeconds(1);
  const Ref<CarLight> lamps = car->chassis->Find<CarLight>();
  ASSERT_TRUE(lamps && lamps->flares.size() == 4);
  const Vec3 tail = lamps->orgScaleTail, head = lamps->orgScaleHead;
  // Behind the car, looking the way it drives: the tail lamps glare and the head lamps are out of sight.
  Node& behind = Node::Create("behind");
  behind.SetPose(car->node.Position() - car->node.Forward() * 8.f, car->node.Rotation());
  behind.tag = Camera::MainTag;
  behind.Add<Camera>();
  RunFrames(2);
  EXPECT_NEAR(lamps->flares[1]->LocalScale().x, tail.x, 1e-3f);
  EXPECT_NEAR(lamps->flares[3]->LocalScale().x, 0, 1e-3f);
  // The view moves to one in front of the car, looking back at it: the flares follow the new view.
  behind.SetActive(false);
  Node& ahead = Node::Create("ahead");
  ahead.SetPose(car->node.Position() + car->node.Forward() * 8.f, car->node.Rotation() * Euler(0, 180, 0));
  ahead.tag = Camera::MainTag;
  ahead.Add<Camera>();
  RunFrames(2);
  EXPECT_NEAR(lamps->flares[1]->LocalScale().x, 0, 1e-3f);
  EXPECT_NEAR(lamps->flares[3]->LocalScale().x, head.x, 1e-3f);
}

TEST_F(LightZones, TheHudsButtonsBlinkTheOwnCarsIndicatorsAndHazardLights) {
  Node& holder = Node::Create("hud");
  CarDashboard& hud = holder.Add<CarDashboard>();
  const auto button = [&](const char* name) -> Ref<Button> {
    Node& node = holder.AddChild(name);
    node.Add<UiRect>();
    return node.Add<Button>();
  };
  hud.LeftLights = button("LeftLights");
  hud.RightLights = button("RightLights");
  hud.HazardLights = button("HazardLights");
  Spawn("Toyota_Camry");
  RunSeconds(0.5f);
  CarLights& lights = car->node.Get<CarLights>();
  ASSERT_TRUE(lights.LLights && lights.RLights);
  const auto blinks = [&](const Ref<Node>& lamp) {
    bool lit = false, dark = false;
    for (int frame = 0; frame < 45; ++frame) {
      RunFrames(1);
      (lamp->IsActiveSelf() ? lit : dark) = true;
    }
    return lit && dark;
  };
  EXPECT_FALSE(blinks(lights.LLights));

  hud.LeftLights->onClick.Raise();
  EXPECT_TRUE(lights.left);
  EXPECT_TRUE(blinks(lights.LLights));
  EXPECT_FALSE(blinks(lights.RLights));
  hud.RightLights->onClick.Raise();
  EXPECT_FALSE(lights.left) << "one side at a time";
  EXPECT_TRUE(blinks(lights.RLights));
  EXPECT_FALSE(lights.LLights->IsActiveSelf());

  hud.HazardLights->onClick.Raise();
  EXPECT_TRUE(blinks(lights.LLights));
  hud.HazardLights->onClick.Raise();
  EXPECT_TRUE(lights.right) << "the chosen side blinks on after the hazard lights";
}

}  // namespace
}  // namespace tavix
