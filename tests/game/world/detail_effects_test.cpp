// The High detail level's two picture effects, by speed and by where the camera looks, and surfaces that take on
// a look of motion with the own car's speed.
#include "game/world/detail/detail_effects.h"

#include <gmock/gmock.h>

#include "game/drone/drone_controller.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/world/reflectors.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// The effect grows linearly over the 80 between the two speeds and is clamped outside them. At 60
// it is half grown: density 0.35 x 0.5 = 0.175 and weight 1 - 0.3 x 0.5 = 0.85. Exposure drops
// only at night, here to 1 - 0.25 x 0.5 = 0.875, and stays 1 by day.
TEST(DetailEffects, LightShaftsGrowFromTwentyToAHundred) {
  Node& holder = Node::Create("camera");
  VolumetricImageEffect& shafts = holder.Add<VolumetricImageEffect>();
  struct Case {
    float speed;
    bool day;
    float exposure, density, weight;
  };
  for (const Case& c : {Case{60, false, 0.875f, 0.175f, 0.85f}, Case{10, true, 1, 0, 1}, Case{20, false, 1, 0, 1},
                        Case{100, true, 1, 0.35f, 0.7f}, Case{180, false, 0.75f, 0.35f, 0.7f}}) {
    const VolumetricImageEffect::Values values = shafts.At(c.speed, c.day);
    EXPECT_NEAR(values.exposure, c.exposure, 1e-5f) << c.speed;
    EXPECT_NEAR(values.density, c.density, 1e-5f) << c.speed;
    EXPECT_NEAR(values.weight, c.weight, 1e-5f) << c.speed;
  }
  // There is no scene fixture here to clear up, so the node is destroyed by hand.
  holder.DestroyNow();
}

// Two ramps are multiplied, with 0.25 as the most blur and 0.85 as the alignment where it begins.
// Speed ramps from 20 to 120, so 60 gives 0.25 x 0.4 = 0.1. Alignment ramps from 0.85 to 1, so
// 0.925 gives half, 0.125. Its sign is dropped: looking straight back blurs as much as looking
// ahead.
TEST(DetailEffects, SpeedBlurOnlyLookingAlongTheTravel) {
  struct Case {
    float speed, along, blur;
  };
  for (const Case& c : {Case{120, 1, 0.25f}, Case{120, 0.7071f, 0}, Case{120, -1, 0.25f}, Case{20, 1, 0},
                        Case{60, 1, 0.1f}, Case{300, 1, 0.25f}, Case{120, 0.925f, 0.125f}}) {
    EXPECT_NEAR(MotionBlur::Blur(c.speed, c.along, 0.25f, 0.85f), c.blur, 1e-4f) << c.speed << " " << c.along;
  }
}

// Depth is 20 x (1 - distance / 60) x (facing - 0.5) / 0.5, with both factors held at zero or
// above. At 30 m and facing 0.75 that is 20 x 0.5 x 0.5 = 5. Width and height are equal, at twice
// the depth.
TEST(DetailEffects, AReflectorGlaresOnlyAheadOfTheCarAndNearIt) {
  struct Case {
    float distance, facing, z;
  };
  for (const Case& c : {Case{0, 1, 20}, Case{30, 1, 10}, Case{60, 1, 0}, Case{90, 1, 0}, Case{10, 0.5f, 0},
                        Case{30, 0.75f, 5}, Case{10, -1, 0}}) {
    const Vec3 scale = Reflectors::GlareScale(c.distance, c.facing);
    EXPECT_NEAR(scale.z, c.z, 1e-4f) << c.distance << " " << c.facing;
    EXPECT_NEAR(scale.x, 2 * c.z, 1e-4f);
    EXPECT_EQ(scale.x, scale.y);
  }
}

class Motion : public SceneTest {};

TEST_F(Motion, ASurfaceBlendsTowardItsMotionLookAsTheOwnCarSpeedsUpAndEveryoneWearingItBlends) {
  MaterialPtr road = Material::Lit(Color(0.2f, 0.2f, 0.2f));
  MaterialPtr streaks = Material::Lit(Color(1, 1, 1));
  streaks->textureScale = {1, 9};
  Node& marking = Node::Create("Marking");
  marking.Add<MeshRenderer>(nullptr, road);
  SolidToMotion& blend = marking.Add<SolidToMotion>();
  blend.motionLook = streaks;
  Node& other = Node::Create("Other marking");
  other.Add<MeshRenderer>(nullptr, road);
  RunFrames(2);
  EXPECT_EQ(road->color, Color(0.2f, 0.2f, 0.2f)) << "no car yet: solid";

  // A car that is only read: it never wakes.
  Resources::Register<VKT_Settings>("VKTAssets/VKT_Settings", [] { return std::make_shared<VKT_Settings>(); });
  Node& car = Node::Create("Car");
  car.SetActive(false);
  VKT_CarControllerV3& controller = car.Add<VKT_CarControllerV3>();
  CarDashboard& hud = Node::Create("hud").Add<CarDashboard>();
  // The blend finds the speed through the dashboard's car, so nothing moves until this is set.
  hud.PlayerController = controller;
  RunFrames(1);
  // The last speed drops from 160 to 0 and must give back the solid look exactly. Each blend
  // therefore has to start from the first colour and scale, not from the values the frame before
  // left in the material.
  for (const float speed : {50.f, 100.f, 160.f, 0.f}) {
    controller.speed = speed;
    RunFrames(1);
    const float t = std::min(speed / 100, 1.f);
    EXPECT_NEAR(blend.Blend(), t, 1e-5f) << speed;
    EXPECT_NEAR(road->color.r, 0.2f + 0.8f * t, 1e-5f) << speed;
    EXPECT_NEAR(road->textureScale.y, 1 + 8 * t, 1e-4f) << speed;
  }
  // The blend writes into the shared material itself. Giving its own node a copy would leave the
  // second marking, which has no blend of its own, looking solid.
  EXPECT_EQ(other.Get<MeshRenderer>().materials.front(), road) << "one material for both";
}

TEST_F(Motion, TheShaderSwitchLeavesCarsAndDronesTheirOwnLookAndSharesOneCloneAMaterial) {
  MaterialPtr shiny = Material::Lit(Color(0.5f, 0.5f, 0.5f));
  shiny->shading = Material::Shading::Glossy;
  shiny->name = "Shop front";
  // Only read: neither the car nor the drone wakes.
  Resources::Register<VKT_Settings>("VKTAssets/VKT_Settings", [] { return std::make_shared<VKT_Settings>(); });
  Node& car = Node::Create("Car");
  car.SetActive(false);
  car.Add<VKT_CarControllerV3>();
  Node& drone = Node::Create("Drone");
  drone.SetActive(false);
  drone.Add<Drone_Controller>();
  Node& scenery = Node::Create("Scenery");
  AutoMobileShaderSwitch& shaders = scenery.Add<AutoMobileShaderSwitch>();
  // Each pair reads from the shading found to the shading that takes its place.
  shaders.replacements = {{Material::Shading::Glossy, Material::Shading::Lit}};
  MeshRenderer* const parts[] = {&scenery.AddChild("Front").Add<MeshRenderer>(nullptr, shiny),
                                 &scenery.AddChild("Back").Add<MeshRenderer>(nullptr, shiny),
                                 &car.AddChild("Body").Add<MeshRenderer>(nullptr, shiny),
                                 &drone.AddChild("Shell").Add<MeshRenderer>(nullptr, shiny)};
  shaders.SwitchShadersToLow();
  const MaterialPtr clone = parts[0]->materials.front();
  EXPECT_EQ(clone->shading, Material::Shading::Lit);
  EXPECT_EQ(clone->name, "Shop front (Clone)");
  // Both scenery parts wore the same material, so they must share the same clone, not two equal
  // ones.
  EXPECT_EQ(parts[1]->materials.front(), clone);
  // Comparing pointers also shows that the switch worked on a copy: had it changed the original in
  // place, the car and the drone would have turned Lit along with the scenery.
  EXPECT_EQ(parts[2]->materials.front(), shiny) << "the car";
  EXPECT_EQ(parts[3]->materials.front(), shiny) << "the drone";
  EXPECT_TRUE(shaders.wasLow);
}

}  // namespace
}  // namespace tavix
