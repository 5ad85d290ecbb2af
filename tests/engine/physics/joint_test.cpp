#include "platform/joint.h"

#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace tavix {
namespace {

struct Joints : PhysicsTest {
  /// A heavy frame in the air, kept from turning as a car is by its wheels, with a body of 1 kg hung on it, its centre
  /// 1 m above the point, on drives of 200 and 5.
  Joints() {
    frame = &Crate("frame", {0, 10, 0}, 1500, {2, 1, 4});
    frame->useGravity = false;
    frame->constraints = FreezeRotation;
    Node& hung = frame->node.AddChild("hung");
    joint = &hung.Add<ConfigurableJoint>();
    joint->connectedBody = Ref<Rigidbody>(*frame);
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Limited;
    joint->lowAngularXLimit = -50;
    joint->highAngularXLimit = 50;
    joint->angularYLimit = 50;
    joint->angularZLimit = 5;
    joint->angularXDrive = joint->angularYZDrive = {200, 5};
    joint->centerOfMass = {0, 1, 0};
    joint->angularDrag = 11;
  }

  /// Pushes the frame with a steady acceleration along its own axes, then lets it run at that pace.
  void Accelerate(Vec3 acceleration, float seconds) {
    hook->act = [&, acceleration](int) { frame->velocity += frame->node.DirectionToWorld(acceleration) * Time::Step; };
    RunSteps(static_cast<int>(seconds / Time::Step));
    hook->act = nullptr;
  }

  Rigidbody* frame = nullptr;
  ConfigurableJoint* joint = nullptr;
};

TEST_F(Joints, TheHungBodyLeansBackUnderPowerForwardUnderBrakesAndOutOfATurnWithinItsLimits) {
  struct Case {
    const char* what;
    Vec3 acceleration;  ///< m/s², in the frame's axes.
    Vec3 angles;        ///< Degrees, settled.
  };
  // Gravity is off: the lean is m a d / k radians, 1 x 5 x 1 / 200.
  const float lean = Degrees(5.f / 200);
  for (const Case& c : {
           Case{"under power", {0, 0, 5}, {-lean, 0, 0}},
           Case{"under brakes", {0, 0, -5}, {lean, 0, 0}},
           Case{"out of a turn to the right", {5, 0, 0}, {0, 0, lean}},
           Case{"no further than its roll limit", {40, 0, 0}, {0, 0, 5}},
       }) {
    frame->velocity = {};
    frame->node.SetRotation({});
    joint->SetEnabled(false);
    joint->SetEnabled(true);
    EXPECT_EQ(joint->Angles(), Vec3{}) << c.what << ": switched on again, it hangs straight";
    Accelerate(c.acceleration, 2);
    EXPECT_THAT(joint->Angles().x, testing::FloatNear(c.angles.x, 0.05f)) << c.what;
    EXPECT_THAT(joint->Angles().y, testing::FloatNear(c.angles.y, 0.05f)) << c.what;
    EXPECT_THAT(joint->Angles().z, testing::FloatNear(c.angles.z, 0.05f)) << c.what;
    const Quat shown = Inverse(frame->node.Rotation()) * joint->node.Rotation();
    EXPECT_NEAR(Distance(shown * Vec3{0, 1, 0},
                         AngleAxis(c.angles.x, {1, 0, 0}) * AngleAxis(c.angles.z, {0, 0, 1}) * Vec3{0, 1, 0}),
                0, 1e-3f)
        << c.what;
    RunSteps(50);
    EXPECT_LT(Length(joint->Angles()), 0.05f) << c.what << ": upright again once the push ends";
  }
}

TEST_F(Joints, ItSettlesWithinABounceAndALockedAxisNeverTurns) {
  joint->angularZMotion = JointMotion::Locked;
  Accelerate({0, 0, -10}, 0.3f);
  float peak = 0, rebound = 0;
  for (int step = 0; step < 75; ++step) {
    RunSteps(1);
    peak = std::max(peak, joint->Angles().x);
    rebound = std::min(rebound, joint->Angles().x);
  }
  EXPECT_GT(peak, 1) << "it swung forward as the brakes let go";
  EXPECT_GT(rebound, -peak * 0.3f) << "and swung back by less than a third of that";
  EXPECT_LT(std::abs(joint->Angles().x), 0.05f) << "at rest within 1.5 s";
  Accelerate({30, 0, 0}, 0.5f);
  EXPECT_EQ(joint->Angles().z, 0);
}

TEST_F(Joints, TheFrameCarriesTheHungBodysWeight) {
  frame->useGravity = true;
  frame->mass = 1;
  // 1 kg of frame and 1 kg hung on it weigh as 2 kg: held up by 1 kg's worth, the pair sinks at half of g.
  hook->act = [&](int) { frame->AddForce(-Physics::Gravity() * frame->mass); };
  RunSteps(50);
  EXPECT_NEAR(frame->velocity.y, -9.81f / 2, 0.3f);
}

}  // namespace
}  // namespace tavix
