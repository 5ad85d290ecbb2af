// The own car's style scoring, on a real car: drifting, rolling in the air and the two-wheel stunt, which other
// players' copies perform too.
#include "car_fixture.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/records/encryption.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/scoring/car_scoring.h"
#include "game/vehicle/scoring/two_wheel_driving.h"
#include "game/world/world_marks.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

// Earns points with a simulated car and reads them from the dashboard's totals. The constructor
// builds the HUD by hand; SpawnScored then puts CarScoring on a new car and hands that car to the
// HUD. Tests drive by writing the gas, steer and brake inputs, or the body's velocity where a push
// is wanted, and wait with RunUntil, whose last argument is a time limit and not a fixed length.
// Coins are held encrypted, so they are compared through Coins().
class Scoring : public CarTest {
 protected:
  Scoring() {
    // Set before a car is spawned, so that each test's car is made under the drift preset.
    Settings().behaviorType = VKT_Settings::BehaviorType::Drift;
    // The ground ray sees the ground layer alone.
    for (const auto& box : Scene::FindAll<BoxCollider>()) box->node.SetLayer(world::FarCullingLayer);
    Node& holder = Node::Create("hud");
    hud = &holder.Add<CarDashboard>();
    const auto text = [&](const char* name) -> Ref<Text> {
      Node& node = holder.AddChild(name);
      node.Add<UiRect>();
      return node.Add<Text>();
    };
    const auto rect = [&](const char* name) -> Ref<UiRect> { return holder.AddChild(name).Add<UiRect>(); };
    hud->TotalDriftPointsText = text("TotalDriftPoints");
    hud->TotalFlipsText = text("TotalFlips");
    hud->TotalCoinsText = text("TotalCoins");
    hud->DriftPointsHolder = holder.AddChild("DriftPointsHolder");
    hud->DriftPoints = text("DriftPoints");
    hud->DriftMultiplier = text("DriftMultiplier");
    hud->CoinPoints = text("CoinPoints");
    hud->DriftCoin = rect("DriftCoin");
    hud->EventPointsHolder = holder.AddChild("EventPointsHolder");
    hud->EventPoints = text("EventPoints");
    hud->EventCoinPoints = text("EventCoinPoints");
    hud->EventIcon = rect("EventIcon");
    hud->EventCoin = rect("EventCoin");
  }

  // The scoring is added before the HUD is told of the car, and 1.5 s let the car settle on its
  // wheels. It can be called again once the last car is destroyed, and scoring then points at the
  // new one.
  CarScoring& SpawnScored() {
    Spawn("Chevrolet_Caprice_14");
    scoring = &car->node.Add<CarScoring>();
    hud->SetPlayerCar(car->node);
    RunSeconds(1.5f);
    return *scoring;
  }

  /// At speed, a hard right and then a hard left: the car rises onto its left wheels.
  void LiftLeftSide() {
    scoring->ToggleTwoWheels(true);
    car->gasInput = 1;
    // ASSERT returns from the function it stands in, so this helper has to stay void; a failure
    // here is recorded, but the calling test runs on.
    ASSERT_TRUE(RunUntil([&] { return car->speed > 70; }, 10));
    car->steerInput = 1;
    RunSeconds(0.3f);
    car->steerInput = -1;
    ASSERT_TRUE(RunUntil([&] { return lift().onLeftWheels; }, 1.5f));
    // Once the lift has begun the wheel is centred, and the time that follows lets the car rise
    // before the caller measures it.
    car->steerInput = 0;
    RunSeconds(1.5f);
  }

  TwoWheelDriving& lift() const { return car->node.Get<TwoWheelDriving>(); }

  int Coins() const { return Encryption::DecryptInt(hud->totals.coins); }

  CarDashboard* hud = nullptr;
  // Owned by the car's node; null until SpawnScored has run, and so in a test that spawns its car
  // without it.
  CarScoring* scoring = nullptr;
};

TEST_F(Scoring, ARealDriftCountsTwentyFiveASecondAndBanksAfterItEnds) {
  SpawnScored();
  ASSERT_TRUE(scoring->DriftPointsReady);
  car->gasInput = 1;
  ASSERT_TRUE(RunUntil([&] { return car->speed > 40; }, 6));
  car->steerInput = 1;
  int driftingFrames = 0;
  for (int frame = 0; frame < 30 * 5; ++frame) {
    RunFrames(1);
    driftingFrames += car->driftingNow;
  }
  ASSERT_GT(driftingFrames, 60) << "the car drifts";
  const float points = scoring->drift.points;
  // At 30 frames a second each drifting frame is worth 25 / 30 of a point, so 90 of them make 75.
  EXPECT_NEAR(points, driftingFrames * 25.f / 30, 1);
  car->gasInput = car->steerInput = 0;
  car->brakeInput = 1;
  // Banking is waited for twice, first to begin and then to end. It is false before it starts, so
  // waiting for the end alone would pass at once.
  ASSERT_TRUE(RunUntil([&] { return scoring->drift.banking; }, 6));
  ASSERT_TRUE(RunUntil([&] { return !scoring->drift.banking; }, 4));
  // At least, not exactly: the slide may still earn after points was read, until the car has
  // slowed.
  EXPECT_GE(hud->totals.driftPoints, static_cast<int>(points));
  // A coin for every ten points, the rest dropped: 87 points make 8 coins.
  EXPECT_EQ(Coins(), hud->totals.driftPoints / 10);
  EXPECT_EQ(hud->TotalDriftPointsText->text, std::to_string(hud->totals.driftPoints));
  EXPECT_EQ(scoring->drift.points, 0);
}

TEST_F(Scoring, ACarPushedAboutWithNobodyDrivingOrBarelyMovingScoresNothing) {
  struct Case {
    bool driver;
    float sideways;  ///< m/s, kept up while it is pushed
  };
  for (const Case& c : {Case{false, 4}, Case{true, 1}}) {
    SpawnScored();
    NetworkedCar& networked = car->node.FindOrAdd<NetworkedCar>();
    RunFrames(1);
    networked.inCar = c.driver;
    int slidingFrames = 0;
    for (int frame = 0; frame < 30 * 3; ++frame) {
      // Written again before every frame, as the tyres' grip would soon use up the sideways speed.
      car->rigid->velocity = car->node.Right() * c.sideways;
      RunFrames(1);
      slidingFrames += car->driftingNow;
    }
    // Without a real slide, in more than 30 of the 90 frames, a score of zero would show nothing.
    ASSERT_GT(slidingFrames, 30) << "the tyres slide";
    EXPECT_EQ(scoring->drift.points, 0) << "driver " << c.driver << " at " << c.sideways;
    // Time enough for a banking to happen, so the totals are checked and not just the running
    // points.
    RunSeconds(3);
    EXPECT_EQ(hud->totals.driftPoints, 0);
    EXPECT_EQ(Coins(), 0);
    car->node.Root().Destroy();
    RunFrames(1);
  }
}

TEST_F(Scoring, ARollInTheAirPaysItsFlipsOnLanding) {
  SpawnScored();
  // Armed as a ramp's lip would arm it: high enough that the ground ray no longer sees the ground.
  car->rigid->velocity = {0, 26, 8};
  car->gasInput = 1;
  car->steerInput = 1;
  ASSERT_TRUE(RunUntil([&] { return !scoring->IsTouchingGround; }, 1));
  // Switched on by hand only after the ray has lost the ground. The scoring switches it off on
  // landing, which is what the next wait looks for.
  scoring->UseAirControl = true;
  ASSERT_TRUE(RunUntil([&] { return !scoring->UseAirControl; }, 8)) << "lands";
  EXPECT_GE(hud->totals.flips, 1);
  // The physics decides how many flips there are, so the pay is worked out from the count; the
  // rate itself depends on that count too.
  EXPECT_EQ(Coins(), hud->totals.flips * FlipCoinRate(hud->totals.flips));
  EXPECT_EQ(car->downForce, 25);
}

TEST_F(Scoring, WithoutFullSteerOrGasNothingRollsOrCounts) {
  SpawnScored();
  car->rigid->velocity = {0, 20, 8};
  // Just short of full lock, and the gas stays at 0, so neither input that the roll needs is
  // there.
  car->steerInput = 0.9f;
  ASSERT_TRUE(RunUntil([&] { return !scoring->IsTouchingGround; }, 1));
  scoring->UseAirControl = true;
  ASSERT_TRUE(RunUntil([&] { return !scoring->UseAirControl; }, 8));
  EXPECT_EQ(hud->totals.flips, 0);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(Scoring, AFlickLiftsOneSideAndComingDownRestoresEachTyre) {
  SpawnScored();
  const float radius = car->FrontLeftWheelCollider->Physics().radius;
  LiftLeftSide();
  // The left side is raised by its tyres growing, here to more than twice their radius, which is
  // why coming down has to give each tyre its old size back.
  EXPECT_GT(car->FrontLeftWheelCollider->Physics().radius, radius * 2);
  // The car's right pointing below the horizon means it leans to the right; -0.05 is about 3
  // degrees.
  EXPECT_LT(Dot(car->node.Right(), Axis::Up), -0.05f) << "the left side stands higher";
  scoring->ToggleTwoWheels(false);
  // It comes down once it has finished rising.
  ASSERT_TRUE(RunUntil([&] { return !lift().onLeftWheels; }, 10));
  EXPECT_FLOAT_EQ(car->FrontLeftWheelCollider->Physics().radius, radius);
  EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->Physics().radius, radius);
}

TEST_F(Scoring, AnotherPlayersCopyRisesByItsOwnSpeedAndSteeringOnceTheStreamSwitchesTheModeOn) {
  Spawn("Chevrolet_Caprice_14");
  // A copy has the stunt and no scoring: the owner's stream switches the mode, the copied inputs do the rest.
  TwoWheelDriving& copy = car->node.Add<TwoWheelDriving>();
  RunSeconds(1);
  copy.useTwoWheels = true;
  // The same flick as in LiftLeftSide, which cannot be used here as it works through scoring.
  car->gasInput = 1;
  ASSERT_TRUE(RunUntil([&] { return car->speed > 70; }, 10));
  car->steerInput = 1;
  RunSeconds(0.3f);
  car->steerInput = -1;
  EXPECT_TRUE(RunUntil([&] { return copy.onLeftWheels; }, 1.5f));
}

TEST_F(Scoring, ATyreThatBurstWhileUpComesDownOnItsRim) {
  SpawnScored();
  // The HUD gives the own car its burnout and tyres.
  CarBurnout& tyres = car->node.Get<CarBurnout>();
  const float radius = car->FrontLeftWheelCollider->Physics().radius;
  LiftLeftSide();
  // Burst while the left tyres are still enlarged, so coming down has to treat the two
  // differently: the front one gets its full radius back, the rear one ends below 0.9 of it but
  // above zero.
  tyres.blownTires.push_back(CarBurnout::RearLeft);
  tyres.TafjeerBlowTires(CarBurnout::RearLeft);
  scoring->ToggleTwoWheels(false);
  ASSERT_TRUE(RunUntil([&] { return !lift().onLeftWheels; }, 10));
  EXPECT_FLOAT_EQ(car->FrontLeftWheelCollider->Physics().radius, radius);
  const float rim = car->RearLeftWheelCollider->Physics().radius;
  EXPECT_LT(rim, radius * 0.9f);
  EXPECT_GT(rim, 0.f);
}

}  // namespace
}  // namespace tavix
