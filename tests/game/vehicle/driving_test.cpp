// Every car of the catalogue on flat asphalt, driven as a player would drive it.
#include <algorithm>
#include <cmath>

#include "car_fixture.h"
#include "content/cars/car_table.h"
#include "platform/resources.h"

namespace tavix {
namespace {

// Drives the non-police cars of the catalogue, one test instance per car, and adds a few checks on
// single cars. A test spawns its car, sets the pedals and the steering as plain inputs, lets
// frames run and then reads speed, pose and slide. Drive looks at a value after each frame, while
// RunUntil waits for a condition within a time limit. RollingAt40 and then MarkStart have to come
// before DriftShare, which counts its first 0.8 s from the marked start.
class EveryCar : public CarTest, public testing::WithParamInterface<std::string> {
 protected:
  EveryCar() { Settings().behaviorType = VKT_Settings::BehaviorType::Drift; }

  /// Runs frame by frame for that much game time, calling `each` after every frame.
  void Drive(float seconds, const std::function<void()>& each) {
    // The end is fixed before the first frame, so the last frame may run slightly past it.
    const float until = Time::Now() + seconds;
    while (Time::Now() < until) {
      RunFrames(1);
      each();
    }
  }

  /// A fresh car, settled and rolling straight ahead at 40 km/h.
  void RollingAt40() {
    // The car of an earlier call has to go before the next is spawned, or both would be on the
    // road; on a first call there is none.
    if (car) car->node.Root().DestroyNow();
    Spawn(GetParam());
    RunSeconds(1.5f);
    car->gasInput = 1;
    // A fatal assertion leaves only this helper, so the calling test still goes on; if the car
    // stays too slow, look at this failure first.
    ASSERT_TRUE(RunUntil([&] { return car->speed >= 40; }, 5));
  }

  /// Full gas and full lock for five seconds: the share of the time that the car slid, from 0.8 s on.
  float DriftShare() {
    car->gasInput = 1;
    car->steerInput = 1;
    int frames = 0, drifting = 0;
    float lowest = 1;
    Drive(5, [&] {
      // Taken before the early return, so tipping over counts in the first 0.8 s as well.
      lowest = std::min(lowest, Upright());
      if (Time::Now() < start_ + 0.8f) return;
      ++frames;
      // The comparison adds 0 or 1: the car's own flag is not enough, it must also slide by more
      // than 15 degrees.
      drifting += car->driftingNow && SlideAngle() > 15;
    });
    EXPECT_GT(lowest, 0.8f) << "stays on its wheels";
    // The cast keeps the fraction, so 200 sliding frames of 250 give 0.8 and not 0; the maximum
    // avoids a division by zero.
    return drifting / static_cast<float>(std::max(frames, 1));
  }

  void MarkStart() { start_ = Time::Now(); }

  float start_ = 0;
};

TEST_P(EveryCar, SetsItsOwnPerformanceWithinTheGaragesBars) {
  Spawn(GetParam());
  EXPECT_GE(car->maxspeed, 250);
  EXPECT_LE(car->maxspeed, 480);
  // Revs times torque stands for power: 9000 rpm with 3000 N·m gives 27e6, the lower end.
  EXPECT_GE(car->maxEngineRPM * car->engineTorque, 27e6f);
  EXPECT_LE(car->maxEngineRPM * car->engineTorque, 54e6f);
  EXPECT_GE(car->nitrosCapacity, 80);
  EXPECT_LE(car->nitrosCapacity, 200);
  EXPECT_EQ(car->node.tag, "Player");
  const auto tagged = car->node.FindAllInChildren<Collider>();
  ASSERT_EQ(tagged.size(), 1u) << "one collider, besides the wheels' rays";
  EXPECT_EQ(tagged.front()->node.tag, "Player");
  ASSERT_GE(car->allWheelColliders.size(), 4u);
  EXPECT_LT(car->FrontLeftWheelCollider->node.LocalPosition().x, 0);
  EXPECT_GT(car->FrontLeftWheelCollider->node.LocalPosition().z, car->RearLeftWheelCollider->node.LocalPosition().z);
  EXPECT_GT(car->RearRightWheelCollider->node.LocalPosition().x, 0);
}

TEST_P(EveryCar, RestsRunsPast160StopsStraightAndReverses) {
  Spawn(GetParam());
  RunSeconds(2);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_NEAR(car->node.Position().y, 0, 0.05f) << "sits on its wheels";
  EXPECT_GT(Upright(), 0.995f);

  car->gasInput = 1;
  float widest = 0;
  EXPECT_TRUE(RunUntil(
      [&] {
        // The condition doubles as a probe: it records the sideways offset on each check before it
        // compares the speed.
        widest = std::max(widest, std::abs(car->node.Position().x));
        return car->speed > 160;
      },
      20))
      << "reached only " << car->speed;
  EXPECT_LT(widest, 1.5f) << "straight ahead";

  car->gasInput = 0;
  car->brakeInput = 1;
  // Heading and offset are read as braking starts, so what the run-up added is not blamed on the
  // brakes.
  const float yaw = car->node.EulerAngles().y;
  const float x = car->node.Position().x;
  EXPECT_TRUE(RunUntil([&] { return car->speed < 1; }, 8));
  // DeltaAngle takes the short way round: from 359 to 2 degrees is 3, not 357.
  EXPECT_LT(std::abs(DeltaAngle(yaw, car->node.EulerAngles().y)), 5) << "stops straight";
  EXPECT_LT(std::abs(car->node.Position().x - x), 1.5f);

  // Held on, the brake becomes reverse.
  EXPECT_TRUE(RunUntil([&] { return ForwardSpeed() < -8; }, 6));
  EXPECT_EQ(car->direction, -1);
  // In reverse the gas pedal brakes, and once the car stands the gearbox is back in first.
  car->brakeInput = 0;
  car->gasInput = 1;
  EXPECT_TRUE(RunUntil([&] { return car->direction == 1 && ForwardSpeed() > 5; }, 6));
}

TEST_P(EveryCar, StaysUprightAtFullLock) {
  Spawn(GetParam());
  RunSeconds(1.5f);
  car->gasInput = 1;
  car->steerInput = 1;
  float lowest = 1;
  Drive(10, [&] { lowest = std::min(lowest, Upright()); });
  EXPECT_GT(lowest, 0.8f);
  EXPECT_GT(car->speed, 10) << "and keeps going round";
}

TEST_P(EveryCar, DriftsInDriftModeAndStraightensWhenLetGo) {
  RollingAt40();
  MarkStart();
  EXPECT_GT(DriftShare(), 0.8f);

  car->steerInput = 0;
  car->gasInput = 0;
  EXPECT_TRUE(RunUntil([&] { return !car->driftingNow && SlideAngle() < 8; }, 3)) << "still at " << SlideAngle();
}

TEST_P(EveryCar, HoldsTheRoadInDriveMode) {
  RollingAt40();
  car->DriveDriftSwitch(true);
  MarkStart();
  EXPECT_LT(DriftShare(), 0.1f);
  // The mode lives in the settings and not in the car, so it is put back for whatever runs next.
  Settings().behaviorType = VKT_Settings::BehaviorType::Drift;
}

// The component's own torque of 3000 N·m is weak for its top speed of 220 km/h: the car gets into its top gear and on
// past the police's limit of 150, but the air holds it well short of 220. A template sets its own torque.
TEST_F(CarTest, TheComponentsOwnPerformanceStaysShortOfItsTopSpeed) {
  Settings().behaviorType = VKT_Settings::BehaviorType::Drift;
  Node& holder = Node::Create("spawn");
  holder.SetPosition({0, 0, -1390});
  const Ref<Node> root = Resources::LoadTemplate("Cars/Toyota_Camry").Create(holder, [](Node& built) {
    VKT_CarControllerV3& defaults = built.Get<VKT_CarControllerV3>();
    defaults.engineTorque = 3000;
    defaults.maxspeed = 220;
    defaults.maxEngineRPM = 7000;
  });
  car = &root->Get<VKT_CarControllerV3>();
  RunSeconds(1.5f);
  car->gasInput = 1;
  float fastest = 0;
  // Ends after 40 s or near z = 1300, looked at once a second; at 200 km/h a car covers about 56 m
  // between two looks.
  for (int second = 0; second < 40 && car->node.Position().z < 1300; ++second) {
    RunSeconds(1);
    fastest = std::max(fastest, car->speed);
  }
  EXPECT_EQ(car->currentGear, car->totalGears - 1);
  EXPECT_GT(fastest, 150);
  EXPECT_LT(fastest, 200);
}

TEST_F(CarTest, PoliceCarsAreTaggedPolice) {
  for (const content::CarSpec& spec : content::AllCars()) {
    if (!spec.IsPolice()) continue;
    Spawn(spec.name, {spec.name.size() * 10.f, 0, 0});
    EXPECT_EQ(car->node.tag, "Police") << spec.name;
    // The root says Police but the collider's node says Player, so the answer depends on which of
    // the two is asked.
    EXPECT_EQ(car->node.FindInChildren<Collider>()->node.tag, "Player");
  }
}

TEST_F(CarTest, AFarPoliceCarIsItsLightMeshAndKeepsItsGlows) {
  const content::CarSpec& spec = *std::ranges::find_if(content::AllCars(), &content::CarSpec::IsPolice);
  Spawn(spec.name);
  RunFrames(3);
  const Ref<Node> far = car->chassis->FindChild("Far/Mesh");
  ASSERT_TRUE(far);
  const Vec3 at = car->node.Position();
  for (const Ref<MeshRenderer>& renderer : car->node.FindAllInChildren<MeshRenderer>(Search::All)) {
    if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
    const bool light = renderer->node.IsWithin(*far);
    const bool glows = std::ranges::any_of(renderer->materials, [](const MaterialPtr& material) {
      return material && material->blend == Material::Blend::Additive;
    });
    const std::string& name = renderer->node.name;
    EXPECT_EQ(renderer->IsShownFrom(at + Vec3{0, 2, 12}, 1), !light) << name;
    // At 300 m the light mesh replaces the body, but additive materials stay visible at both
    // distances.
    EXPECT_EQ(renderer->IsShownFrom(at + Vec3{0, 2, 300}, 1), light || glows) << name;
  }
}

std::vector<std::string> CatalogueCars() {
  std::vector<std::string> names;
  for (const content::CarSpec& car : content::AllCars()) {
    if (!car.IsPolice()) names.push_back(car.name);
  }
  return names;
}

// The car's name becomes the test's suffix, so catalogue names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryCar, testing::ValuesIn(CatalogueCars()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tavix
