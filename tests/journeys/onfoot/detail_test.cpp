// The city at each detail level: what stands in it, and the light shafts of High.
#include <gmock/gmock.h>

#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/destructable.h"
#include "platform/camera.h"
#include "platform/image_effects.h"
#include "platform/light.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

using Level = PlayerSettings::LevelOfDetail;

// Loads the city at each detail level and checks which node groups and light shafts exist, then
// drives a car through the light gate of the TestDrive scene. The level is a static setting, so
// CityAt writes it before loading the scene again, and each test calls Start first.
class DetailLevels : public Journey {
 protected:
  /// The city again, at `level`.
  void CityAt(Level level) {
    GameInstance::playerSettings.levelOfDetail = level;
    Scene::Load("OpenWorld");
    // Waits for the dashboard as well as the scene name, because the High case reaches the
    // player's car through CarDashboard::Instance.
    game->Until("the city", [] { return Scene::Name() == "OpenWorld" && CarDashboard::Instance; }, 10);
    game->Wait(1.5f);
  }
  static bool Has(const char* group) { return Scene::FindNode(group) != nullptr; }
};

TEST_F(DetailLevels, LowMediumAndHighKeepWhatTheirLevelAllows) {
  Start("OpenWorld");
  CityAt(Level::Low);
  EXPECT_FALSE(Has("Props"));
  EXPECT_FALSE(Has("Reflectors"));
  EXPECT_FALSE(Scene::Find<LightShaftsEffect>(Search::All));

  CityAt(Level::Medium);
  EXPECT_TRUE(Has("Props"));
  EXPECT_FALSE(Has("Reflectors"));
  EXPECT_FALSE(Scene::Find<LightShaftsEffect>(Search::All));

  CityAt(Level::High);
  EXPECT_TRUE(Has("Props"));
  EXPECT_TRUE(Has("Reflectors"));
  const Ref<LightShaftsEffect> shafts = Scene::Find<LightShaftsEffect>(Search::All);
  // Asserts rather than expects, since the lines below dereference shafts.
  ASSERT_TRUE(shafts) << "on the driving camera";
  EXPECT_EQ(shafts->density, 0) << "standing still";
  VKT_CarControllerV3& car = *CarDashboard::Instance->PlayerController;
  // Sets the speed directly, so no run-up is needed; the density is read again 0.1 s later.
  car.rigid->velocity = car.node.Forward() * 33.f;
  game->Wait(0.1f);
  EXPECT_GT(shafts->density, 0.2f) << "at speed";
}

TEST_F(DetailLevels, TheTestDrivesLightGateTurnsBlueForACarPassingThrough) {
  Start("TestDrive");
  game->Wait(1.5f);
  const Ref<Node> gate = Scene::FindNode("GateLight");
  ASSERT_TRUE(gate);
  // Held by reference, so both checks below read the light's current colour.
  const Light& light = gate->Get<Light>();
  const Ref<VKT_CarControllerV3> car = Scene::Find<VKT_CarControllerV3>();
  ASSERT_TRUE(car);
  car->rigid->velocity = {};
  car->node.SetPose({0, 0.1f, 168}, {});
  game->Wait(0.5f);
  // Green alone tells the two colours apart: 0.878 inside the gate, 0.122 once the car is 22 units
  // further along z.
  EXPECT_NEAR(light.color.g, 0.878f, 0.01f) << "blue inside";
  car->node.SetPose({0, 0.1f, 190}, {});
  game->Wait(0.5f);
  EXPECT_NEAR(light.color.g, 0.122f, 0.01f) << "magenta once through";
}

}  // namespace
}  // namespace tavix
