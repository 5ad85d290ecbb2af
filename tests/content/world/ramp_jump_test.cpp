// A real car driven at each real map ramp: it leaves the lip beyond the ground ray's reach, rolls and is paid on
// landing.
#include "content/cars/car_template.h"
#include "content/sounds/sounds.h"
#include "content/world/maps.h"
#include "engine/physics/physics_system.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "game/vehicle/scoring/style_score.h"
#include "game/world/world_marks.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class RampJump : public SceneTest, public testing::WithParamInterface<const char*> {
 protected:
  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
};

TEST_P(RampJump, ARealCarOffEveryRampRollsAndIsPaid) {
  content::RegisterSounds();
  content::RegisterCars();
  content::RegisterMaps();
  ASSERT_TRUE(Scene::Load(GetParam()));
  ASSERT_TRUE(RunUntil([] { return Scene::Name() == GetParam(); }));
  const Ref<Node> ramps = Scene::FindNode(world::Ramps);
  ASSERT_TRUE(ramps && ramps->ChildCount() > 0);
  ASSERT_TRUE(CarDashboard::Instance);
  CarDashboard& hud = *CarDashboard::Instance;
  for (const Ref<Node>& ramp : ramps->Children()) {
    SCOPED_TRACE(testing::Message() << "the ramp at " << ramp->Position().x << ", " << ramp->Position().z);
    // A run-up of 120 m straight at the ramp's foot.
    const Vec3 start = ramp->Position() - ramp->Forward() * 120.f + Vec3(0, 0.6f, 0);
    const Template made = Resources::LoadTemplate("Cars/Chevrolet_Caprice_14");
    ASSERT_TRUE(made);
    const Ref<Node> car = made.Create(nullptr, [&](Node& root) {
      root.SetPose(start, ramp->Rotation());
      root.Add<CarScoring>();
    });
    car->Get<CarBuilder>().SetupCar(CarSaveData::GetDefaultCar("Chevrolet_Caprice_14").ToJson(), 0, false, false,
                                    GameType::OPEN_WORLD, false);
    hud.SetPlayerCar(*car);
    const Ref<VKT_CarControllerV3> controller = car->FindInChildren<VKT_CarControllerV3>();
    const Ref<CarScoring> scoring = car->FindInChildren<CarScoring>();
    ASSERT_TRUE(controller && scoring);
    // The test holds the pedal itself: the on-screen controls would write theirs over it each frame.
    if (const Ref<VKT_MobileButtons> buttons = Scene::Find<VKT_MobileButtons>(Search::All))
      buttons->PlayerCar = nullptr;
    RunSeconds(1);
    const int flipsBefore = hud.totals.flips;

    controller->gasInput = 1;
    ASSERT_TRUE(RunUntil([&] { return scoring->UseAirControl; }, 15)) << "the car leaves the ramp's lip";
    EXPECT_FALSE(scoring->IsTouchingGround) << "the lip is beyond the ground ray";
    EXPECT_GT(car->Position().y, ramp->Position().y + world::GroundRayLength);
    // Full steer in the air rolls the car.
    controller->steerInput = 1;
    ASSERT_TRUE(RunUntil([&] { return !scoring->UseAirControl; }, 10)) << "lands";
    EXPECT_GE(hud.totals.flips - flipsBefore, 1) << "the roll in the air pays";
    car->Destroy();
    RunFrames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, RampJump, testing::Values("OpenWorld", "Airport", "Desert"));

}  // namespace
}  // namespace tavix
