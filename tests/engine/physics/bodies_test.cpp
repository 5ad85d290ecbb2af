/*
 * Checks how forces, drag, gravity, constraints, mass centres and interpolation move a rigid body,
 * by stepping the simulation and comparing its velocity and pose with hand-worked values. Most of
 * the control runs through hook->act, which is called in each step before the solver: what it
 * reads is the result of the step before, and what it writes or queues shows up in the next call.
 * Tests that change a field between runs clear or keep that callback on purpose, since it goes on
 * acting until it is replaced.
 */
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace tavix {
namespace {

using testing::FloatNear;

struct Bodies : PhysicsTest {};

TEST_F(Bodies, QueuedForcesAreAddedAfterTheScriptsOwnVelocityWrites) {
  Rigidbody& body = Crate("drone", {0, 10, 0});
  body.useGravity = false;
  std::vector<Vec3> seen;
  hook->act = [&](int step) {
    // Recorded before anything is written, so seen[0] is the starting velocity and seen[n] is what
    // step n - 1 left behind.
    seen.push_back(body.velocity);
    // Steps 0 to 2 queue forces and step 3 does not, so seen[4] must equal seen[3]; a force
    // applied twice would show there.
    if (step >= 3) return;
    // Queued first, written after: the write must not wipe the queued change.
    body.AddForce({0, 1, 0}, ForceMode::VelocityChange);
    body.AddForce({0, 0, 50}, ForceMode::Force);  // 50 N on 1 kg for one step: +1 m/s.
    body.velocity = {5, 0, 0};
    EXPECT_EQ(body.velocity, Vec3(5, 0, 0)) << "a write acts at once";
  };
  RunSteps(5);
  ASSERT_GE(seen.size(), 5u);
  for (int step = 1; step <= 3; ++step) {
    EXPECT_THAT(seen[step].x, FloatNear(5, 1e-4f));
    EXPECT_THAT(seen[step].y, FloatNear(1, 1e-4f));
    EXPECT_THAT(seen[step].z, FloatNear(1, 1e-4f));
  }
  EXPECT_EQ(seen[4], seen[3]) << "nothing more was queued";
}

TEST_F(Bodies, ImpulsesAndTorquesFollowTheirModes) {
  Rigidbody& body = Crate("crate", {0, 10, 0}, 4);
  body.useGravity = false;
  // Angular drag would pull the spin below the 1 rad/s expected at the end.
  body.angularDrag = 0;
  hook->act = [&](int step) {
    if (step == 0) {
      // An impulse is divided by the mass, 8 / 4 = 2 m/s. The acceleration ignores the mass and
      // acts for one step, 2 * Time::Step, and the velocity change is taken as it is.
      body.AddForce({8, 0, 0}, ForceMode::Impulse);
      body.AddForce({0, 2, 0}, ForceMode::Acceleration);
      body.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    }
  };
  RunSteps(2);
  EXPECT_THAT(body.velocity.x, FloatNear(2, 1e-4f));
  EXPECT_THAT(body.velocity.y, FloatNear(2 * Time::Step, 1e-4f));
  EXPECT_THAT(body.angularVelocity.y, FloatNear(1, 1e-4f));
}

TEST_F(Bodies, DragScalesVelocityByOneLessDragTimesTheStep) {
  Rigidbody& body = Crate("puck", {0, 10, 0});
  body.useGravity = false;
  body.drag = 2;
  body.angularDrag = 5;
  // Set far above the spin of 4, so that no speed limit interferes and drag alone slows it.
  body.maxAngularVelocity = 100;
  std::vector<std::pair<Vec3, Vec3>> seen;
  hook->act = [&](int step) {
    if (step == 0) {
      body.velocity = {10, 0, 0};
      body.angularVelocity = {0, 4, 0};
    }
    // Recorded after the write, so seen[0] holds the starting speeds. With a step of 0.02 s,
    // seen[1] is 10 * (1 - 0.04) = 9.6 and 4 * (1 - 0.1) = 3.6.
    seen.emplace_back(body.velocity, body.angularVelocity);
  };
  RunSteps(12);
  for (int step = 1; step <= 10; ++step) {
    EXPECT_THAT(seen[step].first.x, FloatNear(10 * std::pow(1 - 2 * Time::Step, step), 1e-3f)) << step;
    EXPECT_THAT(seen[step].second.y, FloatNear(4 * std::pow(1 - 5 * Time::Step, step), 1e-3f)) << step;
  }
}

TEST_F(Bodies, FallsWithGravityAndAPoseWriteKeepsTheVelocity) {
  Rigidbody& body = Crate("stone", {0, 100, 0});
  RunSeconds(1);
  const float speed = body.velocity.y;
  // The tolerance leaves room for one step of gravity, 9.81 * 0.02 = 0.196.
  EXPECT_THAT(speed, FloatNear(-9.81f * Time::Now(), 0.2f));
  EXPECT_LT(body.node.Position().y, 96);

  body.node.SetPosition({3, 200, 0});
  EXPECT_EQ(body.node.Position(), Vec3(3, 200, 0));
  const int before = hook->steps;
  RunSteps(1);
  // The steps that really ran are counted, so the expected gain in speed holds even if more than
  // one was taken.
  const int ran = hook->steps - before;
  EXPECT_NEAR(body.velocity.y, speed - 9.81f * Time::Step * ran, 1e-3f);
  EXPECT_GT(body.node.Position().y, 199);
  EXPECT_LT(body.node.Position().y, 200);
  EXPECT_NEAR(body.node.Position().x, 3, 1e-4f);

  body.useGravity = false;
  const Vec3 still = body.velocity;
  RunSteps(3);
  EXPECT_NEAR(body.velocity.y, still.y, 1e-4f) << "gravity switches off at run time";
}

TEST_F(Bodies, FreezesKinematicAndGravitySwitchAtRunTime) {
  Rigidbody& body = Crate("block", {0, 10, 0});
  body.constraints = FreezePositionY | FreezeRotation;
  // Pushing one metre above the origin also twists the block, so the rotation freeze has a torque
  // to hold back while x stays free to move.
  hook->act = [&](int) { body.AddForceAtPosition({1, 0, 0}, body.node.Position() + Vec3(0, 1, 0)); };
  RunSeconds(0.5f);
  EXPECT_NEAR(body.node.Position().y, 10, 1e-4f);
  EXPECT_GT(body.node.Position().x, 0.05f);
  EXPECT_LT(Angle(body.node.Rotation(), Quat{}), 0.01f);

  hook->act = nullptr;
  body.constraints = FreezeNone;
  body.isKinematic = true;
  const Vec3 held = body.node.Position();
  RunSeconds(0.5f);
  EXPECT_EQ(body.node.Position(), held) << "a kinematic body stays where it is put";
  body.node.SetPosition({0, 20, 0});
  RunSeconds(0.1f);
  EXPECT_EQ(body.node.Position(), Vec3(0, 20, 0));

  EXPECT_EQ(body.velocity, Vec3{}) << "a kinematic body is at rest";
  body.isKinematic = false;
  // Half a second of falling covers about 1.2 m, from 20 to below 19.
  RunSeconds(0.5f);
  EXPECT_LT(body.node.Position().y, 19);
}

TEST_F(Bodies, RewritingTheCentreOfMassLeavesTheMotionAsItWas) {
  Rigidbody& body = Crate("car", {0, 10, 0}, 1500, {2, 1, 4});
  body.useGravity = false;
  body.angularDrag = 0;
  RunSteps(1);
  EXPECT_NEAR(Length(body.CenterOfMass()), 0, 1e-5f) << "the middle of the colliders";

  body.velocity = {0, 0, 10};
  body.angularVelocity = {0, 1, 0};
  const Vec3 nodePointVelocity = body.GetPointVelocity(body.node.Position());
  // The centre is rewritten in each step, so setting the same value again must not disturb the
  // motion either. `velocity` belongs to the centre of mass: moving that centre by (0, -0.5, 1)
  // under a spin of (0, 1, 0) adds their cross product, (1, 0, 0), and so the node's origin keeps
  // its (0, 0, 10).
  hook->act = [&](int) { body.SetCenterOfMass({0, -0.5f, 1}); };
  RunSteps(1);
  EXPECT_NEAR(Distance(body.GetPointVelocity(body.node.Position()), nodePointVelocity), 0, 0.05f)
      << "the node's origin moves on as it did";
  EXPECT_EQ(body.CenterOfMass(), Vec3(0, -0.5f, 1));
  EXPECT_NEAR(Distance(body.WorldCenterOfMass(), body.node.PointToWorld({0, -0.5f, 1})), 0, 1e-4f);

  // It now turns about the new centre, which keeps its own straight course.
  const Vec3 center = body.WorldCenterOfMass();
  const Vec3 centerVelocity = body.velocity;
  RunSteps(25);
  const float seconds = Time::Step * 25;
  EXPECT_NEAR(Distance(body.WorldCenterOfMass(), center + centerVelocity * seconds), 0, 0.3f);
}

TEST_F(Bodies, CollidersAddedBelowABodyLaterBecomePartOfIt) {
  Rigidbody& body = Crate("truck", {0, 10, 0}, 10, {2, 1, 2});
  body.useGravity = false;
  RunSteps(1);
  Node& trailer = body.node.AddChild("trailer", {0, 0, -3});
  trailer.Add<BoxCollider>().size = {2, 1, 4};
  RunSteps(1);
  const auto hit = Physics::Raycast({0, 10, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node.name, "trailer");
  EXPECT_EQ(hit->rigidbody, &body);
  // The truck's box has a volume of 4 at z = 0 and the trailer's 8 at z = -3, which puts the
  // centre at -24 / 12 = -2.
  EXPECT_LT(body.CenterOfMass().z, -1) << "the centre of the volumes moved back";

  trailer.SetParent(nullptr);
  RunSteps(1);
  EXPECT_FALSE(Physics::Raycast({0, 10, -10}, {0, 0, 1})->rigidbody) << "unhooked, it is scenery";
  EXPECT_NEAR(body.CenterOfMass().z, 0, 1e-4f);
}

TEST_F(Bodies, InterpolatedBodiesAreDrawnBetweenTheirLastTwoSteps) {
  Rigidbody& body = Crate("glider", {0, 10, 0});
  body.useGravity = false;
  body.interpolation = Interpolation::Interpolate;
  std::vector<float> inStep;
  hook->act = [&](int step) {
    if (step == 0) body.velocity = {10, 0, 0};
    inStep.push_back(body.node.Position().x);
  };
  RunFrames(3);
  // Each step sees the pose the solver left; between frames the node lags by part of a step.
  for (std::size_t i = 1; i < inStep.size(); ++i) EXPECT_NEAR(inStep[i] - inStep[i - 1], 10 * Time::Step, 1e-3f);
  const float shown = body.node.Position().x;
  // The last recorded pose was read before its step was solved, so the solver's newest pose is one
  // step further, 10 * Time::Step. The drawn pose may trail that by up to one step.
  const float last = inStep.back() + 10 * Time::Step;
  EXPECT_LE(shown, last + 1e-4f);
  EXPECT_GE(shown, last - 10 * Time::Step - 1e-4f);
}

}  // namespace
}  // namespace tavix
