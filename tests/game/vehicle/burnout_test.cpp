// A burnout on the spot, and the tyre-blowing map's bursts and fix.
#include <cmath>

#include "car_fixture.h"
#include "game/vehicle/network/car_burnout.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"
#include "platform/trail.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

class Burnout : public CarTest {
 protected:
  // Makes the car and gives it 1.5 seconds to come to rest on its wheels. The player's part, when
  // asked for, goes on before the burnout.
  CarBurnout& Prepare(bool player = false) {
    Spawn("Toyota_Camry");
    if (player) car->node.Add<NetworkedCar>();
    burnout = &car->node.Add<CarBurnout>();
    RunSeconds(1.5f);
    return *burnout;
  }

  /// Gas and handbrake held, as the controls hold them, for that long.
  void Hold(float seconds, float gas = 1, float handbrake = 1) {
    // The inputs are written again before each frame, and the last ones stay in place when this
    // returns.
    const float until = Time::Now() + seconds;
    while (Time::Now() < until) {
      car->gasInput = gas;
      // The car and the burnout each keep a handbrake input, so both get the value.
      car->handbrakeInput = burnout->handbrakeInput = handbrake;
      // The own car takes its handbrake from the on-screen controls.
      if (const Ref<NetworkedCar> own = car->node.Find<NetworkedCar>()) own->handbrakeInput = handbrake;
      RunFrames(1);
    }
  }

  CarBurnout* burnout = nullptr;

  float Radius(int wheel) const { return car->allWheelColliders.at(wheel)->Physics().radius; }
};

TEST_F(Burnout, GasAndHandbrakeAtAStandstillRevTheEngineOnTheSpotAndLettingGoFreesTheCar) {
  CarBurnout& burnout = Prepare();
  const Vec3 start = car->node.Position();
  Hold(1.5f);
  EXPECT_TRUE(burnout.burningRubber && car->burningRubber);
  EXPECT_GT(car->engineRPM, car->maxEngineRPM * 0.95f);
  EXPECT_LT(Distance(car->node.Position(), start), 0.05f);
  EXPECT_GT(burnout.extraTemp, 8.f);

  Hold(3, 1, 0);
  EXPECT_FALSE(burnout.burningRubber || car->burningRubber);
  // A freeze left on the body would hold the car back with the gas down.
  EXPECT_EQ(car->rigid->constraints, FreezeNone);
  EXPECT_GT(car->speed, 10.f);
}

TEST_F(Burnout, TheTyresSpinWithHardlyAnyGripInABurnoutAndTheBurstRimsSparkOnlyThen) {
  CarBurnout& burnout = Prepare();
  // The burnout and the car each carry this switch, so both are set.
  burnout.tafjeerMap = car->tafjeerMap = true;
  // Bursts the tyres directly, with no heating, so that the rims are there before the first check.
  burnout.TafjeerBlowTires(CarBurnout::RearLeft);
  burnout.TafjeerBlowTires(CarBurnout::RearRight);
  struct Bounds {
    float min, max;
  };
  const auto check = [&](Bounds bounds, bool sparking, const char* when) {
    for (const Ref<VKT_WheelCollider>& wheel : car->allWheelColliders) {
      EXPECT_EQ(wheel->minForwardStiffness, bounds.min) << when;
      EXPECT_EQ(wheel->minSidewaysStiffness, bounds.min) << when;
      EXPECT_EQ(wheel->maxForwardStiffness, bounds.max) << when;
      EXPECT_EQ(wheel->maxSidewaysStiffness, bounds.max) << when;
      // What the physics wheel grips with: the burnout's last word, after the wheel's own rule.
      EXPECT_EQ(wheel->Physics().forwardFriction.stiffness == 0.02f, sparking) << when;
      EXPECT_EQ(wheel->Physics().sidewaysFriction.stiffness == 0.02f, sparking) << when;
    }
    for (const Ref<ParticleSystem>& sparks : {burnout.RLWheelSparks, burnout.RRWheelSparks}) {
      ASSERT_TRUE(sparks);
      EXPECT_EQ(sparks->emitting, sparking) << when;
      EXPECT_EQ(Length(sparks->extraVelocity) > 0, sparking) << when;
    }
    EXPECT_EQ(burnout.RLWheelSparksVelocity && burnout.RRWheelSparksVelocity, sparking) << when;
  };
  RunFrames(1);
  // The bounds start at 0.75 and 1, fall to 0.01 and 0.02 while burning, and have to come back
  // afterwards.
  check({0.75f, 1}, false, "before");
  Hold(0.5f);
  check({0.01f, 0.02f}, true, "burning");
  Hold(1, 1, 0);
  // The car has to be moving here, or the missing sparks could be put down to standing still.
  ASSERT_GT(car->speed, 10.f) << "rolling on its rims";
  check({0.75f, 1}, false, "after");
}

TEST_F(Burnout, ARollingCarDoesNotBurn) {
  CarBurnout& burnout = Prepare();
  Hold(2, 1, 0);
  ASSERT_GT(car->speed, 5.f);
  // Only a tenth of a second of handbrake, so that the car is still rolling when the flag is read.
  Hold(0.1f);
  EXPECT_FALSE(burnout.burningRubber);
}

TEST_F(Burnout, HotRearTyresBurstOntoTheirRimsOnceEachAndAFixMakesThemWhole) {
  CarBurnout& burnout = Prepare();
  burnout.tafjeerMap = car->tafjeerMap = true;
  const float whole = Radius(CarBurnout::RearLeft);
  // The heat is written straight into the wheels and the burnout, so no driving is needed to reach
  // a burst.
  car->allWheelColliders[CarBurnout::RearLeft]->wheelTemparature = 150;
  car->allWheelColliders[CarBurnout::RearRight]->wheelTemparature = 150;
  burnout.extraTemp = 50;
  RunFrames(2);
  // Two frames have passed since the heating, yet each wheel is listed once, left before right.
  EXPECT_EQ(burnout.blownTires, (std::vector<int>{CarBurnout::RearLeft, CarBurnout::RearRight}));
  EXPECT_TRUE(burnout.needFix);
  EXPECT_LT(Radius(CarBurnout::RearLeft), whole * 0.9f);
  EXPECT_FALSE(car->allWheelColliders[CarBurnout::RearRight]->useSkidMarks);
  // Each rim throws sparks from below its wheel and draws a trail; standing still, the sparks hold back.
  for (const Ref<ParticleSystem>& sparks : {burnout.RLWheelSparks, burnout.RRWheelSparks}) {
    ASSERT_TRUE(sparks && sparks->node.IsActive());
    EXPECT_FALSE(sparks->emitting);
  }
  ASSERT_TRUE(burnout.RLWheelTrail && burnout.RRWheelTrail);
  EXPECT_LT(burnout.RLWheelSparks->node.Position().y, car->RearLeftWheelCollider->node.Position().y - 0.1f);

  burnout.FixTires();
  EXPECT_FALSE(burnout.needFix);
  EXPECT_TRUE(burnout.blownTires.empty());
  // The fix goes back to the radius measured before the burst. It clears the heat too, which would
  // otherwise be there to burst the tyres again.
  EXPECT_FLOAT_EQ(Radius(CarBurnout::RearLeft), whole);
  EXPECT_EQ(car->allWheelColliders[CarBurnout::RearLeft]->wheelTemparature, 0);
  EXPECT_EQ(burnout.extraTemp, 0);
  // The effects are switched off and not destroyed, so these references still hold.
  EXPECT_FALSE(burnout.RLWheelSparks->node.IsActive() || burnout.RRWheelTrail->node.IsActive());
}

TEST_F(Burnout, RimsSmokeFromNoWheelAndAFixSmokesOnlyFromTheDrivenOnes) {
  CarBurnout& burnout = Prepare(true);
  NetworkedCar& player = car->node.Get<NetworkedCar>();
  burnout.tafjeerMap = car->tafjeerMap = true;
  const auto smoking = [&] {
    // One flag for each wheel, in the order of the wheel list: two front, then two rear.
    std::vector<bool> on;
    for (const auto& wheel : car->allWheelColliders) on.push_back(wheel->UseParticle);
    return on;
  };
  // Every player's car drives on its rear wheels outside a burnout.
  const std::vector<bool> driven{false, false, true, true};
  ASSERT_EQ(smoking(), driven);
  // One hot tyre is enough: a single rim stops the smoke of all four wheels.
  car->allWheelColliders[CarBurnout::RearLeft]->wheelTemparature = 250;
  RunFrames(2);
  ASSERT_TRUE(burnout.needFix);
  // Asking for smoke by drive type must not bring it back while a rim is left.
  player.UseParticlesLOD(VKT_CarControllerV3::WheelType::BIASED);
  EXPECT_EQ(smoking(), std::vector<bool>(4, false));

  burnout.FixTires();
  // There is no second call for the particles: the fix alone brings the rear smoke back.
  EXPECT_EQ(smoking(), driven);
}

}  // namespace
}  // namespace tavix
