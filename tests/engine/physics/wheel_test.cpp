/*
 * Drives a box-shaped car on four wheel colliders through the physics steps and compares its load,
 * slip, spin and speed with figures worked out by hand. Most tests start from a car that has stood
 * for two seconds, so its springs have settled before anything is measured. What has to be seen
 * inside a run is read by a lambda in hook->act, which is called ahead of the wheels and the
 * solver and so sees what the step before has left. These lambdas hold references to a test's
 * locals, so they must be cleared or replaced before those locals go.
 */
#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

using testing::FloatNear;

constexpr float CarMass = 1500;
// Has to agree with the gravity of the physics system, as the expected loads come from it: 1500 x
// 9.81 / 4 is about 3679 N on a wheel.
constexpr float Gravity = 9.81f;

struct Wheels : PhysicsTest {
  /// A box on four wheels whose tops of travel lie 0.5 m above the ground when it rests.
  struct Car {
    Rigidbody* body;
    WheelCollider* wheels[4];  ///< Front left, front right, rear left, rear right.

    void Each(const std::function<void(WheelCollider&)>& change) {
      for (WheelCollider* wheel : wheels) change(*wheel);
    }
    float ForwardSpeed() const { return Dot(body->velocity, body->node.Forward()); }
  };

  // The default height is 5 cm above the resting height of 0.5 m and within the wheels' full reach
  // of 0.3 + 0.35 = 0.65 m, so the car starts with its wheels touching the ground.
  Car MakeCar(Vec3 position = {0, 0.55f, 0}) {
    Node& root = Node::Create("car");
    root.SetPosition(position);
    auto& shell = root.Add<BoxCollider>();
    // The box begins 0.45 - 0.3 = 0.15 m above the root, so the wheels carry the car and the shell
    // stays clear of the ground.
    shell.center = {0, 0.45f, 0};
    shell.size = {1.8f, 0.6f, 4};
    Car car{&root.Add<Rigidbody>(), {}};
    car.body->mass = CarMass;
    car.body->angularDrag = 0.5f;
    const Vec3 places[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
      auto& wheel = root.AddChild(fmt::format("wheel {}", i), places[i]).Add<WheelCollider>();
      wheel.radius = 0.35f;
      wheel.suspensionDistance = 0.3f;
      wheel.mass = CarMass / 20;
      car.wheels[i] = &wheel;
    }
    return car;
  }

  /// Settled on flat ground.
  Car RestingCar() {
    Ground();
    Car car = MakeCar();
    RunSeconds(2);
    return car;
  }
};

TEST(FrictionCurve, RisesToItsExtremumThenFallsToItsAsymptote) {
  const WheelFrictionCurve usual{0.2f, 1, 0.5f, 0.75f, 1};
  // Its extremum lies past its asymptote's slip, so there is no slope between the two: 1.5 still
  // gives 1, and 1.51 drops straight to 0.75.
  const WheelFrictionCurve beyond{1.5f, 1, 0.8f, 0.75f, 5};
  struct Case {
    const WheelFrictionCurve& curve;
    float slip, value;
  };
  // The rise is curved, as half of the extremum's slip already gives 0.75 and not 0.5. The sign of
  // the slip makes no difference, and the stiffness of 5 is left out of the value, so callers
  // multiply by it themselves.
  for (const Case& test : {Case{usual, 0, 0}, Case{usual, 0.1f, 0.75f}, Case{usual, -0.1f, 0.75f}, Case{usual, 0.2f, 1},
                           Case{usual, 0.5f, 0.75f}, Case{usual, 3, 0.75f}, Case{beyond, 0.75f, 0.75f},
                           Case{beyond, 1.5f, 1}, Case{beyond, 1.51f, 0.75f}, Case{beyond, 9, 0.75f}}) {
    EXPECT_THAT(test.curve.Evaluate(test.slip), FloatNear(test.value, 1e-4f)) << test.slip;
  }
  EXPECT_GT(usual.Evaluate(0.3f), 0.75f);
  EXPECT_LT(usual.Evaluate(0.3f), 1);
}

TEST_F(Wheels, ACarRestsStillUnderItsLoadHalfwayDownItsTravel) {
  Car car = RestingCar();
  RunSeconds(1);
  EXPECT_LT(Length(car.body->velocity), 0.01f);
  EXPECT_LT(Length(car.body->angularVelocity), 0.01f);
  car.Each([](WheelCollider& wheel) {
    EXPECT_TRUE(wheel.IsGrounded());
    // The root rests at 0.5 m and the radius is 0.35 m, which leaves 0.15 m, half of the 0.3 m of
    // travel.
    EXPECT_NEAR(wheel.SuspensionLength(), 0.15f, 0.01f);
    const WheelHit hit = wheel.GroundHit();
    EXPECT_NEAR(hit.force, CarMass * Gravity / 4, CarMass * Gravity / 4 * 0.03f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_EQ(hit.collider->node.name, "ground");
    EXPECT_NEAR(wheel.Rpm(), 0, 1);
  });
  EXPECT_NEAR(car.body->node.Position().y, 0.5f, 0.01f);
}

TEST_F(Wheels, TheBumpStopHoldsAHardLandingAndTheDownForce) {
  Ground();
  // The wheels first touch at a height of 0.65 m, after a fall of 2.35 m, at nearly 6.8 m/s.
  Car car = MakeCar({0, 3, 0});
  float shortest = Infinity;
  hook->act = [&](int) {
    for (const WheelCollider* wheel : car.wheels) {
      // This is the travel left above flat ground at height 0, worked out from the node. It goes
      // below zero when the car sinks past its full travel, and the check allows 5 cm of that.
      if (wheel->IsGrounded()) shortest = std::min(shortest, wheel->node.Position().y - wheel->radius);
    }
  };
  RunSeconds(2);
  EXPECT_GT(shortest, -0.05f) << "the top of travel stays above the ground";
  EXPECT_LT(Length(car.body->velocity), 0.05f);

  // The down force the game presses a fast car with.
  shortest = Infinity;
  hook->act = [&](int) {
    // The force lasts for one step, so it is given anew in each. With the weight it makes about
    // 3.4 times the resting load, which already takes up half of the travel.
    car.body->AddForce({0, -9000 * 4, 0});
    for (const WheelCollider* wheel : car.wheels) shortest = std::min(shortest, wheel->SuspensionLength());
  };
  RunSeconds(1);
  EXPECT_LT(shortest, 0.02f);
  EXPECT_GT(car.body->node.Position().y, 0.33f);
  EXPECT_LT(Length(car.body->velocity), 0.05f);
}

TEST_F(Wheels, MotorTorqueDrivesTheCarForwardWithLittleSlip) {
  Car car = RestingCar();
  car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 1000;
  RunSeconds(2);
  EXPECT_GT(car.ForwardSpeed(), 5);
  EXPECT_LT(std::abs(car.body->velocity.x), 0.05f);
  const WheelCollider& driven = *car.wheels[2];
  EXPECT_GT(driven.GroundHit().forwardSlip, 0);
  EXPECT_LT(driven.GroundHit().forwardSlip, 0.3f);
  // Turns per minute become metres per second at the rim. A driven tyre has to run a little faster
  // than the ground to push, hence the bounds of 1 and 1.3 times the car's speed.
  const float rimSpeed = driven.Rpm() * 2 * Pi / 60 * driven.radius;
  EXPECT_GT(rimSpeed, car.ForwardSpeed());
  EXPECT_LT(rimSpeed, car.ForwardSpeed() * 1.3f);
  EXPECT_GT(car.wheels[0]->Rpm(), 0) << "the front wheels roll along";

  car.Each([](WheelCollider& wheel) { wheel.motorTorque = -1000; });
  RunSeconds(4);
  EXPECT_LT(car.ForwardSpeed(), -1) << "and backwards";
}

TEST_F(Wheels, ABrakeStopsTheWheelAndHoldsItWithoutTurningItBack) {
  Car car = RestingCar();
  car.Each([](WheelCollider& wheel) { wheel.motorTorque = 600; });
  RunSeconds(3);
  ASSERT_GT(car.ForwardSpeed(), 8);
  car.Each([](WheelCollider& wheel) {
    wheel.motorTorque = 0;
    wheel.brakeTorque = 5000;
  });
  float slowest = Infinity, lowestRpm = Infinity;
  hook->act = [&](int) {
    // Where the tyres touch: the body itself rocks back a little as it stops pitching.
    for (const WheelCollider* wheel : car.wheels) {
      const Vec3 patch = car.body->GetPointVelocity(wheel->GroundHit().point);
      slowest = std::min(slowest, Dot(patch, car.body->node.Forward()));
    }
    lowestRpm = std::min(lowestRpm, car.wheels[0]->Rpm());
  };
  // The exact comparison with zero is meant: the brake has to bring the spin to zero and hold it
  // there, not swing about it. A locked wheel on a moving car then slips at close to -1.
  EXPECT_TRUE(RunUntil([&] { return car.wheels[0]->Rpm() == 0; }, 1)) << "locked at once";
  EXPECT_LT(car.wheels[0]->GroundHit().forwardSlip, -0.9f) << "and sliding";
  EXPECT_TRUE(RunUntil([&] { return car.ForwardSpeed() < 0.02f; }, 5));
  RunSeconds(1);
  EXPECT_GE(slowest, -0.03f) << "never reverses";
  EXPECT_GE(lowestRpm, 0);
  EXPECT_LT(std::abs(car.ForwardSpeed()), 0.02f);
  car.Each([](const WheelCollider& wheel) { EXPECT_EQ(wheel.Rpm(), 0); });
}

TEST_F(Wheels, SlidingSidewaysGivesALateralForceThatFollowsTheCurve) {
  Car car = RestingCar();
  const WheelFrictionCurve& curve = car.wheels[0]->sidewaysFriction;
  for (const float slide : {0.3f, 0.5f, 1.f, 2.f}) {
    float before = 0, after = 0;
    WheelHit hit;
    const int start = hook->steps;
    // The hook is passed the number of steps already run, so the first call gets `start`. The
    // slide is set there, before the wheels act, and the next call reads the speed and the hit
    // that this one step produced.
    hook->act = [&](int step) {
      if (step == start) {
        car.body->velocity = {slide, 0, 0};
        car.body->angularVelocity = {};
      } else if (step == start + 1) {
        before = slide;
        after = car.body->velocity.x;
        hit = car.wheels[0]->GroundHit();
      }
    };
    RunSteps(3);
    EXPECT_NEAR(hit.sidewaysSlip, slide, 0.02f) << "sliding to the right is a positive slip";
    // The tyres' force is curve x stiffness x mass x g, and dividing by the mass for the loss of
    // speed in one step cancels the mass.
    const float expected = curve.Evaluate(slide) * curve.stiffness * Gravity * Time::Step;
    EXPECT_NEAR(before - after, expected, expected * 0.06f) << slide;
    hook->act = nullptr;
    car.body->velocity = {};
    RunSeconds(1);
  }
}

TEST_F(Wheels, StiffTyresLaunchAndCornerWithoutShaking) {
  // The grip the game gives its cars in drive mode: five times the load, with the extremum past the asymptote. Such
  // a car keeps its centre of mass low, below where the tyres push.
  Car car = RestingCar();
  car.body->SetCenterOfMass({0, 0.2f, 0});
  car.Each([](WheelCollider& wheel) {
    // Both the extremum and the asymptote have the value 2, so the grip stays level past the peak.
    wheel.forwardFriction = {1.5f, 2, 2, 2, 5};
    wheel.sidewaysFriction = {1.9f, 2, 2, 2, 5};
    wheel.forceAppPointDistance = 0.75f;
  });
  car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 2500;
  float highest = 0;
  hook->act = [&](int) { highest = std::max(highest, car.body->node.Position().y); };
  RunSeconds(3);
  EXPECT_GT(car.ForwardSpeed() * 3.6f, 60);
  // The car rests at 0.5 m, which leaves it 10 cm to rise as it pulls away.
  EXPECT_LT(highest, 0.6f) << "no hopping";
  EXPECT_LT(Angle(car.body->node.Rotation(), Quat{}), 3);

  car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 15;
  RunSeconds(2);
  const Vec3 up = car.body->node.Up();
  // An up axis of 0.95 allows a lean of about 18 degrees.
  EXPECT_GT(up.y, 0.95f) << "still on its wheels";
  EXPECT_GT(Length(car.body->angularVelocity), 0.3f) << "and turning";
  EXPECT_TRUE(IsFinite(car.body->velocity));
}

TEST_F(Wheels, WheelsSpinAndSmokeOnABodyThatCannotMove) {
  for (const bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic);
    Car car = RestingCar();
    if (kinematic) {
      car.body->isKinematic = true;
    } else {
      car.body->constraints = FreezeAll;
    }
    const Vec3 held = car.body->node.Position();
    car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 800;
    RunSeconds(1);
    EXPECT_GT(car.wheels[2]->Rpm(), 300);
    EXPECT_GT(car.wheels[2]->GroundHit().forwardSlip, 0.9f);
    EXPECT_NEAR(car.wheels[0]->Rpm(), 0, 1) << "an undriven wheel stays put";
    EXPECT_NEAR(Distance(car.body->node.Position(), held), 0, 1e-3f);
    // The next round builds its car in the same place, so this one has to be gone at once.
    car.body->node.DestroyNow();
  }
}

TEST_F(Wheels, TheWheelComesAfterTheComponentsThatDriveIt) {
  Car car = RestingCar();
  car.body->constraints = FreezeAll;
  const int start = hook->steps;
  float seenNextStep = 0;
  hook->act = [&](int step) {
    if (step == start) car.wheels[3]->motorTorque = 300;
    if (step == start + 1) seenNextStep = car.wheels[3]->Rpm();
  };
  RunSteps(3);
  EXPECT_GT(seenNextStep, 0) << "the torque written in a step turns the wheel in that step";
}

}  // namespace
}  // namespace tavix
