// The proving ground as a player drives it: keys and the on-screen controls, drift and drive mode, and what a script
// reads of the own car.
#include <gmock/gmock.h>

#include "game/vehicle/parts/car_light.h"
#include "game/vehicle/test_drive/test_drive.h"
#include "platform/records.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

// Drives one car on the proving ground by keys, by pedals and by the steering wheel on the screen,
// and compares its live state with what the player did. The fixture loads the scene and hands out
// the player's own car, whose fields the first three tests read between lines of script. The last
// test starts a separate game instead and sees the car only through the JSON that its script
// prints.
class Driving : public Journey {
 protected:
  // The wait gives the scene time to set up the car and let it settle on its wheels. The check is
  // an EXPECT because a fatal assertion can't be used in a function that returns a value.
  VKT_CarControllerV3& OnTheGround() {
    Start("TestDrive");
    game->Wait(1.5f);
    const Ref<VKT_CarControllerV3> car = TestDrive::OwnCar();
    EXPECT_TRUE(car);
    return *car;
  }
};

TEST_F(Driving, TheKeysDriveTheCarSidewaysAndStraightAgain) {
  VKT_CarControllerV3& car = OnTheGround();
  EXPECT_TRUE(car.engineRunning);
  EXPECT_NEAR(car.node.Position().y, 0, 0.08f) << "on its wheels on the ground";
  EXPECT_LT(car.speed, 0.5f);
  const Ref<CarLight> lamps = car.node.FindInChildren<CarLight>();
  ASSERT_TRUE(lamps);
  EXPECT_TRUE(lamps->lightsOn) << "the proving ground lies under a night sky";
  for (const Ref<Node>& beam : lamps->projectors) EXPECT_TRUE(beam->IsActive());

  Play("keydown Up\nwait 3");
  EXPECT_GT(car.speed, 60);
  EXPECT_GT(car.currentGear, 0);
  // The steering joins after a second of coasting, with the throttle pressed again, and the car
  // still has the speed it needs to slide.
  Play("keyup Up\nwait 1\nkeydown Up\nkeydown Left\nwait 1.5");
  EXPECT_TRUE(car.driftingNow);
  EXPECT_LT(car.steerInput, -0.9f) << "left, at full lock";
  Play("keyup Left\nkeyup Up\nwait 3");
  EXPECT_FALSE(car.driftingNow);
  // The key stays down across the stop and the 2.5 seconds after it, as the same pedal has to
  // brake first and then reverse.
  game->SetKey("Down", true);
  game->Until("the car stops", [&] { return car.speed < 1; }, 3);
  Play("wait 2.5");
  EXPECT_EQ(car.direction, -1) << "held on, the brake reverses";
  // The velocity along the car's nose gives the sign: below -2 it is really rolling backwards, not
  // just set to reverse.
  EXPECT_LT(Dot(car.rigid->velocity, car.node.Forward()), -2);
  Play("keyup Down\nkeydown Space\nwait 0.2");
  EXPECT_EQ(car.handbrakeInput, 1);
  Play("keyup Space\nwait 0.2");
  EXPECT_EQ(car.handbrakeInput, 0);
}

TEST_F(Driving, TheOnScreenPedalsDriveItAndLSwitchesDriveAndDrift) {
  VKT_CarControllerV3& car = OnTheGround();
  Play("hold gas\nwait 2");
  EXPECT_GT(car.speed, 30);
  Play("release gas\nhold brake");
  game->Until("the car stops", [&] { return car.speed < 1; }, 3);
  Play("release brake");

  EXPECT_FALSE(car.straight);
  Play("key L\nwait 0.2");
  EXPECT_TRUE(car.straight) << "drive mode";
  // The mode shows both on the car and in the shared settings, so each press of L is checked in
  // both places.
  EXPECT_EQ(VKT_Settings::Instance()->behaviorType, VKT_Settings::BehaviorType::Fun);
  Play("key L\nwait 0.2");
  EXPECT_FALSE(car.straight);
  EXPECT_EQ(VKT_Settings::Instance()->behaviorType, VKT_Settings::BehaviorType::Drift);
}

TEST_F(Driving, TheSteeringWheelTurnsWithTheFingerAndLetsGoWhenItLifts) {
  VKT_CarControllerV3& car = OnTheGround();
  Ref<VKT_MobileButtons> buttons = Scene::Find<VKT_MobileButtons>();
  ASSERT_TRUE(buttons);
  // Choice 2 puts the wheel on the screen; the test goes back to 0 at its end.
  buttons->ChangeController(2);
  Play("wait 0.2");
  const VKT_UISteeringWheelController& wheel = *buttons->steeringWheel;
  ASSERT_TRUE(wheel.node.IsActive());
  EXPECT_FALSE(buttons->leftButton->node.IsActive()) << "the wheel stands in for the buttons";

  // A touch that lifts without a drag lets go too.
  Play("hold wheel\nwait 0.1");
  EXPECT_TRUE(wheel.isSteeringWheelPressed());
  Play("release wheel\nwait 0.1");
  EXPECT_FALSE(wheel.isSteeringWheelPressed());

  // Dragged up and round to the right, and let go: it springs back 20 degrees a frame.
  Play("drag wheel 90 -60");
  EXPECT_FALSE(wheel.isSteeringWheelPressed());
  // This has to be read right after the release, while the wheel is still on its way back.
  EXPECT_GT(wheel.steeringWheelAngle, 20) << "turned right";
  EXPECT_GT(car.steerInput, 0.05f);
  Play("wait 1");
  EXPECT_EQ(wheel.input, 0) << "back to the middle";
  buttons->ChangeController(0);
}

TEST_F(Driving, AScriptReadsTheOwnCar) {
  // No game runs inside the test here, so the other one can have the data folder to itself.
  OtherGame other(dataFolder.Path(), {"--scene", "TestDrive"});
  other.Play("wait 1.5\nkeydown Up\nwait 2.5");
  const Json car = ParseJson(other.Print("car"));
  ASSERT_TRUE(car.is_object()) << car;
  EXPECT_GT(car["speed"].get<double>(), 40);
  // The gear comes as text, and which of these it reads depends on the moment the script asks.
  EXPECT_THAT(car["gear"].get<std::string>(), testing::AnyOf("2", "3", "N"));
  EXPECT_EQ(car["drifting"], false);
  EXPECT_GT(car["position"]["z"].get<double>(), 140);
  other.Finish();
}

}  // namespace
}  // namespace tavix
