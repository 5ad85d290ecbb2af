// A car's lamps on the road: which other cars keep their beams lit, and the zones that put lamps on or out.
#include "car_fixture.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/parts/car_light.h"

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

}  // namespace
}  // namespace tavix
